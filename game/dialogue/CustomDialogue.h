#pragma once
// The reaction service: one-off lines an NPC says to single events (taps, gifts, checkpoints,
// pets, defeats, the postbox, seasonal gifts), picked from the reaction tables on this object.
// Reactions never touch the game variables: their conditions test a small table of integer
// switches, which each asking operation fills just before it walks its table. The switches are
// written once at creation and never cleared, so a switch keeps whatever was written last.
//
// The statement language of the tables' condition column is its own, apart from the dialogue
// script: "switch operator value" statements joined by ",", all of which must hold. Statements
// split on runs of blanks; the value is a decimal integer compared strictly. A malformed
// statement (fewer than three parts, a value that is no integer) or an unknown switch fails with
// one error line; an unknown operator fails quietly.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/dialogue/Dialogue.h"
#include "game/frame/Singleton.h"

class CustomDialogueDB;
class DeliveryDialogueDB;
class DeliveryPostDialogueDB;
class DefeatedDialogueDB;
class ValentineDialogueDB;
class HollowsEveDialogueDB;
class WintertideDialogueDB;
class PetDialogueDB;

class CustomDialogue : public Singleton<CustomDialogue> {
  public:
    enum class CustomType { NORMAL = 0, GIFT = 1, RECEIVE = 2, CHECKPOINT = 3, ANGRY = 4 };
    enum class DialogueType {
        NONE = 0,
        CUSTOM = 1,
        DELIVERY = 2,
        POST_DELIVERY = 3,
        DEFEATED = 4,
        VALENTINE = 5,
        HALLOWEEN = 6,
        CHRISTMAS = 7,
        PET = 8
    };

    std::map<std::string, std::int32_t, std::less<>> customSwitch;
    engine::Ref<CustomDialogueDB> customDialogueDB;
    engine::Ref<DeliveryDialogueDB> deliveryDialogueDB;
    engine::Ref<DeliveryPostDialogueDB> deliveryPostDialogueDB;
    engine::Ref<DefeatedDialogueDB> defeatedDialogueDB;
    engine::Ref<ValentineDialogueDB> valentineDialogueDB;
    engine::Ref<HollowsEveDialogueDB> hollowsEveDialogueDB;
    engine::Ref<WintertideDialogueDB> wintertideDialogueDB;
    engine::Ref<PetDialogueDB> petDialogueDB;
    DialogueType dialogueType = DialogueType::NONE;

    CustomDialogue();
    std::string_view typeName() const override { return "CustomDialogue"; }
    /// Finds the tables on this object.
    void Awake() override;

    /// Whether a condition text holds: empty holds, else every statement in order.
    bool CheckVars(std::string_view fullStatement) const;
    /// Whether one "switch operator value" statement holds.
    bool Compare(std::string_view statement) const;
    void ResetDialogueType() { dialogueType = DialogueType::NONE; }

    // ---- asking for a reaction (true: a line was shown) ----
    /// An NPC's reaction of a kind ("normal", "gift", "receive", "checkpoint", "angry").
    bool CheckDialogue(std::string_view target, std::string_view type, int reaction = -1, int tier = 1,
                       bool checkTier = true, int postCheckpoint = -1);
    /// The postbox line after a delivery; the target only names the speaker.
    bool CheckDeliveryDialogue(std::string_view target, bool deliveryCompleted, std::string_view type = "");
    bool CheckDefeatedDialogue(std::string_view target, int world);
    bool CheckValentineDialogue(std::string_view target, int reaction, int unlocked);
    bool CheckHalloweenDialogue(std::string_view target, int reaction, int unlocked);
    bool CheckChristmasDialogue(std::string_view target, int reaction, int unlocked);
    bool CheckPetDialogue(std::string_view target, int tier, int like, int unlocked);
    /// Opens one named row of the table of the reaction shown last (deliveries' table when none).
    bool OpenDialogueByID(std::string_view dialogueID, std::string_view target);
    /// The one-choice line for a row, its speaker resolved through the NPC catalogue.
    DialoguePtr CreateCustomDialogue(std::string_view name, std::string_view body, std::string_view rawChoice,
                                     std::string_view bodyId) const;
    bool HasDeliveryRow(std::string_view dialogueID) const;
    bool HasDateableRow(std::string_view dialogueID) const;
    bool HasDefeatedRow(std::string_view dialogueID) const;
    /// The fifteen switches at their start values, and no table shown yet.
    void ResetVariables();

  private:
    /// Shows a row of a table: the random group's draw, the speaker, the line.
    template <class Table>
    bool ShowRow(const Table& table, std::size_t position, DialogueType type, std::string_view target);
    /// The NPC id of the target's save record, else the target itself.
    static std::string Speaker(std::string_view target);
};
