#pragma once
// The pet's service on its NPC figure: its tap plays one of the actions it has unlocked, its
// dialogue's close offers the adoption (gems, or coins with their gem value as the fallback) and
// the naming, and the town moves it along the street after the knight.
//
// Rules:
// - the confirmation's choice reaches the pet only while an offer is open: every path detaches
//   ChoiceSelected, and every attachment removes an earlier one first;
// - a payment spends only what the balance covers at that moment, after a top-up too; short, it
//   spends nothing and the confirmation keeps working;
// - the action bag draws on the engine's seeded generator, so a seeded run replays.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/records/NPC.h"
#include "game/services/GameAnalytic.h"
#include "game/town/NPCAddOn.h"

class Pet : public NPCAddOn {
  public:
    static constexpr const char* kGemId = "ITEM-26";
    static constexpr const char* kGemColour = "A938FF";
    static constexpr const char* kCoinColour = "EC9C00";

    /// The house the pet stands at; set by the town.
    int focusIndex = -1;
    /// The first skeleton among the pet's children and its renderer (found when created).
    engine::Ref<engine::SkeletonAnimation> skelAnim;
    engine::Ref<engine::SkeletonRenderer> skelAnimRenderer;
    /// The adoption price in gems (a coin price's gem value).
    int totalGemsNeeded = -1;
    /// Actions left to draw before the next shuffle, and the last one drawn.
    std::vector<std::string> stringList;
    std::string prevString;
    bool isMoving = false;
    bool isGem = false;
    /// The adoption price in its own currency.
    int costAmount = -1;
    std::unique_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_unique<Quillora::GameAnalytic::DummyGameAnalytic>();

    /// A walking pet refuses; an unadopted one only answers; an adopted one plays its next action.
    bool Interact() override;
    void ToIdle() override;
    /// After the pet's dialogue: the adoption offer, or the naming for an adopted pet never named.
    void AdoptCheck();
    /// The confirmation's answer: 1 pays, anything else declines.
    void ChoiceSelected(int choice);
    void PurchaseWithCoinButtonClicked();
    void PurchaseWithGemButtonClicked();
    /// Yes of the not-enough-coins dialog: pays with gems instead.
    void AlternateGemPurchaseYesMethod() { PurchaseWithGemButtonClicked(); }
    /// The gem top-up ended: bought, the pet is paid for; otherwise the confirmation works again.
    void PurchaseGemFlowCallback(bool result);
    /// Pays amount (gems or coins) and adopts; short of the balance nothing happens.
    void PurchasePet(int amount, bool isGem);
    /// Marks the pet adopted and opens the name entry 0.4 s later.
    void ShowPetNamingPanel(const std::shared_ptr<NPC::Save>& npcSave);
    /// Walks (tween) or puts the pet at xpos; the walk ends 150 right of it.
    void Walk(float xpos, bool tween, float speed);
    /// Places the pet at once beside the section starting at pos, on the side it comes from.
    void Teleport(float pos);
    void SetFacing(bool isRight);
    /// The next action from a shuffled bag: each plays once before any repeats, never twice in a row.
    std::string ShuffleAction(const std::vector<std::string>& random);

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "Pet"; }

    ENGINE_FIELDS(Pet, ENGINE_FIELD_TRANSIENT(focusIndex))

  private:
    /// The pet's save looked up by the object's name, fresh each time.
    std::shared_ptr<NPC::Save> LookUpSave();
    engine::SkeletonAnimation* Skeleton();
    void AttachChoice();
    void DetachChoice();
    void DetachGemFlow();
    void SendAdoptEvent();
};
