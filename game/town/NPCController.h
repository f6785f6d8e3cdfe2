#pragma once
// The component of every NPC figure, and the registry of all figures through which the town,
// the dialogues and the screens find an NPC by name, role or house. So far it carries the
// registry lookups, the figure's skeleton, its idle animation and its interaction state; the
// interaction cycle itself comes with the town's NPCs. A figure joins the registry when it is
// created; a destroyed figure is skipped by every lookup.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/EventHandlers.h"
#include "game/frame/CachedObject.h"
#include "game/town/NPC.h"

class NPCAddOn;

class NPCController : public CachedObject, public engine::IPointerClickHandler {
  public:
    enum class State : std::int32_t {
        IDLE = 0,
        INTERACTED = 1,
        WALK_AWAY = 2,
        WALK_TO_VILLAGE = 3,
        END = 4,
        NONE = 5
    };

    static constexpr const char* DEFAULT_ANIM = "default";

    int roomIndex = 0;
    /// Brought onto the route as a passer-by (not a checkpoint NPC).
    bool isPasserby = false;
    /// The figure's place in the town and its local position there.
    engine::Ref<engine::Transform> villageParent;
    engine::Vector3 villagePosInit{};
    /// The occupant stays hidden in the town.
    bool isInvisible = false;

    /// Makes the first registered figure matching name the NPC on the lane at the battle's spawn
    /// point (y -200); unless forced, refused while a checkpoint NPC is out, and the figure becomes
    /// it. None when no figure matches.
    static NPCController* Spawn(std::string_view name, bool forced);
    NPC::Anim idleAnim{"idle", 0, false};

    /// The first registered figure named npcName (or its id form); none when none.
    static NPCController* GetNPC(std::string_view npcName, bool skipIfEnabled);
    /// The first registered figure whose catalogue record has exactly this npcType; none when none.
    static NPCController* GetNPCType(std::string_view npcType, bool skipIfEnabled);
    /// Every registered figure of the house, in registry order.
    static std::vector<NPCController*> GetNPCsByRoomIndex(int index);
    /// Every live registered figure, in registry order.
    static std::vector<NPCController*> All() { return Live(false); }
    /// Destroys every registered figure's object and empties the registry.
    static void DestroyAll();
    /// Enables the figures of the current world's unlocked houses that are available.
    static void UnlockNPC();
    /// The NPC being talked to in town; none when nobody is.
    static NPCController* talkingNPC();
    static void setTalkingNPC(NPCController* npc);
    /// The NPC met on the current route; none when absent.
    static NPCController* battleNPC();
    static void setBattleNPC(NPCController* npc);

    /// The object's name, or its id form (blanks to underscores, lower case), equals name.
    bool NameEqualsTo(std::string_view name) const;
    /// The first skeleton among the figure's children, looked up once.
    engine::SkeletonAnimation* SkelAnim();
    /// The service add-on on the same object, looked up once.
    NPCAddOn* NpcAddOn();
    State CurState() const { return curState_; }
    void setCurState(State state) { curState_ = state; }

    void Awake() override;
    std::string_view typeName() const override { return "NPCController"; }

    // ---- talking (NPCController.cpp: the tap; NPCControllerBond.cpp: presents and reactions) ----
    /// The player's tap: a scripted town line first, else the NPC's own reaction; nothing while a
    /// conversation runs.
    void Interact();
    void OnPointerClick(engine::PointerEventData& e) override;
    /// What GiveGift handed over.
    struct GiftResult {
        bool found = false;
        bool isTreasure = false;
    };
    /// A dateable NPC hands over its gift for the current affection (a treasure box is rolled and
    /// put on the treasure screen).
    GiftResult GiveGift();
    /// The pet hands over its presents; they wait on the treasure screen.
    void PetGiveFood();
    /// Opens the NPC's reaction line of that kind; false when there is none.
    bool CheckForCustomMessage(std::string_view type, int reaction);

    ENGINE_FIELDS(NPCController, ENGINE_FIELD(roomIndex) ENGINE_FIELD(idleAnim))

  private:
    static std::vector<NPCController*> Live(bool skipIfEnabled);
    void OnConversationClosed(bool running);

    State curState_ = State::IDLE;
    bool tryGetSkelAnim_ = false;
    engine::Ref<engine::SkeletonAnimation> skelAnim_;
    bool tryGetAddOn_ = false;
    engine::Ref<NPCAddOn> addOn_;
};
