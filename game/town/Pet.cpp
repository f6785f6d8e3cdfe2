/*
 * Runs a town pet: tapping it, adopting it, naming it and moving it along the street. AdoptCheck
 * prices the offer and listens for the confirmation's choice; ChoiceSelected sends a yes to the
 * coin or gem path, and both end in PurchasePet, which checks the balance again, pays and opens
 * the naming. Coins that fall short lead to a gem payment, and gems that fall short wait for
 * GemFlowCallback. costAmount, totalGemsNeeded and isGem carry the offer between these callbacks,
 * so AdoptCheck has to fill them first. isMoving blocks taps and offers during a walk.
 */
#include "game/town/Pet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/OpenPopupOrWarn.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {

// Falls back to the text id itself when no localization manager exists, so callers still have
// something to show.
std::string Local(const std::string& id, const std::vector<std::string>& args = {}) {
    LocalizationManager* lm = CachedObject::Lm();
    if (!lm) return id;
    return args.empty() ? lm->GetLocalText(id) : lm->GetLocalText(id, args);
}

/// The pet's catalogue record by its object's name (prefab id, else catalogue name).
std::shared_ptr<const NPC> CatalogueRecord(const std::string& name) {
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    if (!chars) return nullptr;
    CharData::NPCPtr data = chars->GetNPCDataByPrefabID(name);
    if (!data) data = chars->GetNPCData(name);
    return data;
}

// The cast to unsigned char matters: std::tolower is undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void Pet::Awake() {
    // The figure is the first skeleton among the children; the pet's own object holds none.
    if (auto* skel = GetComponentInChildren<engine::SkeletonAnimation>(true)) {
        skelAnim = engine::Ref<engine::SkeletonAnimation>(skel);
        skelAnimRenderer = engine::Ref<engine::SkeletonRenderer>(
            skel->gameObject()->GetComponent<engine::SkeletonRenderer>());
    }
}

// Both listeners are registered with this pet as their target, so they must go before the object
// does.
void Pet::OnDestroy() {
    DetachChoice();
    DetachGemFlow();
}

// Prefers the child skeleton that Awake cached and falls back to the NPC figure's own; the result
// can still be null, so callers check it.
engine::SkeletonAnimation* Pet::Skeleton() {
    if (engine::SkeletonAnimation* skel = skelAnim.get()) return skel;
    NPCController* npc = npcComp();
    return npc ? npc->SkelAnim() : nullptr;
}

// Returns null without a save slot. A missing catalogue is passed on as null rather than ending
// the lookup here.
std::shared_ptr<NPC::Save> Pet::LookUpSave() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = InitController::Instance();
    if (!slot) return nullptr;
    return slot->GetNPCSave(init ? init->curCharData().get() : nullptr, gameObject()->name());
}

// ---------------------------------------------------------------- the tap

bool Pet::Interact() {
    if (isMoving) return false;
    std::shared_ptr<NPC::Save> save = LookUpSave();
    // Turns the figure back to its unmirrored side, since a walk to the right leaves it mirrored.
    // This happens before the adoption check, so an unadopted pet turns too.
    SetFacing(false);
    if (!save || !save->pet.isAdopted) return true;
    const std::string action = ShuffleAction(save->pet.unlockedActions);
    engine::SkeletonAnimation* skel = Skeleton();
    // An action can be unlocked in the save yet absent from this skeleton. Such a draw is logged
    // and the pet goes straight to idle, which also releases the interaction state that ToIdle
    // clears.
    if (action.empty() || !skel || !skel->state() || !skel->state()->HasAnimation(action)) {
        if (!action.empty())
            engine::Log::Warningf("Pet {}: no animation \"{}\"", gameObject()->name(), action);
        ToIdle();
        return true;
    }
    skel->state()->SetAnimation(0, action, false);
    // The delayed call holds a Ref instead of this, so a pet destroyed before the action ends is
    // skipped.
    engine::Ref<Pet> self(this);
    engine::Tweens::DelayedCall(
        this, skel->state()->GetDuration(action),
        [self] {
            if (Pet* pet = self.get()) pet->ToIdle();
        },
        false);
    return true;
}

// Draws from the back of stringList and refills it only once it is empty, so an action unlocked
// halfway through a bag joins at the next refill. With actions a, b and c, three taps play all
// three in shuffled order, and the fourth tap shuffles a new bag.
std::string Pet::ShuffleAction(const std::vector<std::string>& random) {
    if (random.empty()) return {};
    if (stringList.empty()) {
        stringList = random;
        Misc::Shuffle(stringList);
        // Reshuffles while the next draw would repeat the last one. A single action cannot avoid
        // repeating, so it skips the loop, and the cap of 10000 ends it when the entries are all
        // the same string.
        for (int i = 0; i < 10000 && stringList.size() > 1 && stringList.back() == prevString; ++i)
            Misc::Shuffle(stringList);
    }
    prevString = stringList.back();
    stringList.pop_back();
    return prevString;
}

void Pet::ToIdle() {
    NPCController* npc = npcComp();
    // Clears the shared interacted NPC only if it is this pet's figure, so a late ToIdle from a
    // delayed call cannot drop another figure's interaction.
    if (npc && NPCController::interactedNPC() == npc) NPCController::setInteractedNPC(nullptr);
    NPCAddOn::ToIdle();
    DialogueList::setDialogueRunning(false);
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
}

// ---------------------------------------------------------------- adoption

void Pet::AdoptCheck() {
    if (isMoving) return;
    std::shared_ptr<NPC::Save> save = LookUpSave();
    if (!save) return;
    if (save->pet.isAdopted) {
        // An adopted pet is never offered again; it only gets the name entry until nameEditted is
        // set.
        if (!save->pet.nameEditted) ShowPetNamingPanel(save);
        return;
    }
    OpenPopupOrWarn("Pet", "Confirmation");
    std::shared_ptr<const NPC> record = CatalogueRecord(gameObject()->name());
    // Without a catalogue record the price comes from a default Petable.
    const NPC::Petable petable = record ? record->petable : NPC::Petable{};
    const std::string costItem = petable.costItemId;
    costAmount = petable.costAmount;
    isGem = costItem == kGemId;
    // For a gem price both amounts are equal. For a coin price costAmount stays in coins, while
    // this holds the gem value charged if the coins fall short.
    totalGemsNeeded =
        isGem ? costAmount : InventoryController::GetItemGemValue(ItemData::SimpleItem(costItem, costAmount));
    if (UIConfirmation* screen = UIConfirmation::Instance()) {
        // The currency's text key is built from the item id: "ITEM-26" becomes "item-26_title".
        const std::string price = CachedObject::Lm()
                                      ? LocalizationManager::GetPluralTextWithAmt(
                                            static_cast<float>(costAmount), Lower(costItem) + "_title", false)
                                      : std::to_string(costAmount) + " " + Lower(costItem) + "_title";
        if (engine::Text* desc = screen->desc.get())
            desc->setText(Local("confirmation_adopt_pet", {isGem ? kGemColour : kCoinColour, price}));
    }
    AttachChoice();
}

void Pet::AttachChoice() {
    if (UIConfirmation* screen = UIConfirmation::Instance()) {
        // Removing first keeps a single registration when an offer is attached twice; a doubled
        // listener could answer one click twice.
        screen->choiceSelected.RemoveListener(this, &Pet::ChoiceSelected);
        screen->choiceSelected.AddListener(this, &Pet::ChoiceSelected);
    }
}

void Pet::DetachChoice() {
    if (UIConfirmation* screen = UIConfirmation::Instance())
        screen->choiceSelected.RemoveListener(this, &Pet::ChoiceSelected);
}

void Pet::DetachGemFlow() {
    if (MainController* main = MainController::Instance())
        main->GemFlowCallback.RemoveListener(this, &Pet::PurchaseGemFlowCallback);
}

void Pet::ChoiceSelected(int choice) {
    // Detached before anything else, so a second click cannot start a second payment while the
    // first is being handled.
    DetachChoice();
    if (choice == 1) {
        if (isGem)
            PurchaseWithGemButtonClicked();
        else
            PurchaseWithCoinButtonClicked();
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    ToIdle();
}

void Pet::PurchaseWithCoinButtonClicked() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Widened to 64 bits before subtracting, so the difference cannot overflow. With 300 coins and
    // a price of 500 it is -200, and the dialog offers totalGemsNeeded instead.
    if (slot && static_cast<std::int64_t>(slot->coin) - costAmount >= 0) {
        PurchasePet(costAmount, false);
        return;
    }
    engine::Ref<Pet> self(this);
    QMobileNativeDialog("not_enuf_gold", Local("not_enuf_gold_msg", {std::to_string(totalGemsNeeded)}),
                        "btn_yes", "btn_no", [self] {
                            if (Pet* pet = self.get()) pet->AlternateGemPurchaseYesMethod();
                        });
}

void Pet::PurchaseWithGemButtonClicked() {
    MainController* main = MainController::Instance();
    if (!main) return;
    // Also reached from the coin dialog, so it charges totalGemsNeeded and not costAmount, which
    // may be in coins.
    if (main->CheckEnoughGem(totalGemsNeeded)) {
        PurchasePet(totalGemsNeeded, true);
        return;
    }
    // The top-up question is open; its end (bought or not) comes back once.
    main->GemFlowCallback.RemoveListener(this, &Pet::PurchaseGemFlowCallback);
    main->GemFlowCallback.AddListener(this, &Pet::PurchaseGemFlowCallback);
}

void Pet::PurchaseGemFlowCallback(bool result) {
    // GemFlowCallback belongs to MainController, not to this offer. Staying attached would let a
    // later top-up buy the pet.
    DetachGemFlow();
    if (result)
        PurchasePet(totalGemsNeeded, true);
    else
        AttachChoice();
}

// Every payment ends here. The amount is checked against the balance of the currency named by gem,
// not by the isGem field, because a coin offer may be paid in gems.
void Pet::PurchasePet(int amount, bool gem) {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::int64_t balance = slot ? (gem ? slot->gem : slot->coin) : 0;
    // Whatever led here, a price the balance does not cover buys nothing.
    if (!main || !slot || amount < 0 || balance < amount) {
        engine::Log::Warningf("Pet adoption: {} {} needed, {} held; nothing spent", amount,
                              gem ? "gems" : "coins", balance);
        AttachChoice();
        return;
    }
    DetachChoice();
    SendAdoptEvent();
    if (gem) {
        main->AddGem(-amount, "");
        slot->CountGemUse(SaveSlot::GemUseLocation::PET, amount);
    } else {
        main->AddCoin(-amount);
    }
    ShowPetNamingPanel(LookUpSave());
}

void Pet::SendAdoptEvent() {
    if (!gameAnalytic) return;
    MainController* main = MainController::Instance();
    PlayerController* knight = PlayerController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    std::shared_ptr<const NPC> record = CatalogueRecord(gameObject()->name());
    const auto& stats = knight ? knight->charStats() : nullptr;
    gameAnalytic->SendEventHit("Pet", "Adopt - " + (record ? record->prefabID : gameObject()->name()),
                               std::to_string(world ? world->maxTier : 0) + "-" +
                                   (main ? main->GetLatestLevelName() : std::string()),
                               stats ? stats->LEVEL : 0);
}

// Also serves pets already adopted but not yet named, so it must not charge anything.
void Pet::ShowPetNamingPanel(const std::shared_ptr<NPC::Save>& npcSave) {
    if (!npcSave) {
        engine::Log::Warningf("Pet {}: no save to name", gameObject()->name());
        return;
    }
    npcSave->pet.isAdopted = true;
    // Left false until a name is entered, so closing the entry early makes AdoptCheck open it
    // again after the next dialogue.
    npcSave->pet.nameEditted = false;
    if (PopupManager* popups = PopupManager::Instance()) {
        // Read before HidePopup, because afterwards the confirmation is no longer the showing
        // popup and could not be identified.
        engine::GameObject* answered = popups->GetShowingPopup(false);
        popups->HidePopup();
        // The adoption's question is answered: leaving it queued would bring it back, stale, when
        // the name entry closes.
        if (answered && answered->GetComponentInChildren<UIConfirmation>(true)) try {
                popups->ClearPopup(answered);
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Pet {}: {}", gameObject()->name(), e.what());
            }
    }
    engine::Ref<Pet> self(this);
    engine::Tweens::DelayedCall(this, 0.4f, [self] {
        Pet* pet = self.get();
        if (!pet) return;
        OpenPopupOrWarn("Pet", "Player Name");
        if (UIPlayerName* entry = UIPlayerName::Instance()) {
            // Looked up again rather than captured, so the entry gets the save as it stands after
            // the delay. It is assigned before Setup so that it is already in place when Setup
            // runs.
            entry->npcSave = pet->LookUpSave();
            entry->Setup(UIPlayerName::KeyInType::PET);
        }
    });
}

// ---------------------------------------------------------------- moving

void Pet::Walk(float xpos, bool tween, float speed) {
    // Set before either branch: a direct placement clears it at once, a walk when its tween
    // completes.
    isMoving = true;
    NPCController* npc = npcComp();
    engine::SkeletonAnimation* skel = Skeleton();
    engine::SkeletonRenderer* renderer = skelAnimRenderer.get();
    if (!renderer && skel) renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>();
    // A hidden pet is shown by its first move, and its button becomes tappable again at the
    // figure's origin.
    if (renderer && !renderer->enabled()) {
        renderer->setEnabled(true);
        if (engine::Button* button = npc ? npc->npcButton.get() : nullptr) {
            button->setInteractable(true);
            button->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    if (!tween) {
        engine::Vector3 p = transform()->localPosition();
        p.x = xpos;
        transform()->setLocalPosition(p);
        isMoving = false;
        if (engine::Button* button = npc ? npc->npcButton.get() : nullptr)
            button->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        return;
    }
    if (skel && skel->state()) {
        skel->state()->setTimeScale(1.0f);
        skel->state()->SetAnimation(0, NPCController::DEFAULT_ANIM, false);
        skel->state()->AddAnimation(0, "walk", true, 0.0f);
    }
    // Arrival is offset from the requested point: xpos 300 gives a target of 450, and a pet
    // standing at 100 faces right for it.
    const float target = xpos + 150.0f;
    SetFacing(transform()->localPosition().x < target);
    // Ends an earlier tween on this transform, so two walks never pull x towards different
    // targets.
    engine::Tweens::KillTarget(transform());
    engine::Ref<Pet> self(this);
    // speed scales the duration, not the pace: 1 takes 2 s and 2 takes 4 s, whatever the distance.
    engine::Tweens::LocalMoveX(transform(), target, 2.0f * speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [self] {
            Pet* pet = self.get();
            if (!pet) return;
            if (engine::SkeletonAnimation* s = pet->Skeleton(); s && s->state())
                s->state()->AddAnimation(0, "idle" + std::to_string(engine::Random::Range(1, 4)), true, 0.0f);
            pet->isMoving = false;
        });
}

void Pet::Teleport(float pos) {
    InitController* init = InitController::Instance();
    const float w = init ? init->CurrentScreenSize().x : 1080.0f;
    engine::Vector3 p = transform()->localPosition();
    // For pos 1080 on a screen 1080 wide, a pet at 0 lands at 980, just left of the section, and
    // one at 3000 lands at 2260, just right of it.
    p.x = p.x < pos ? pos - 100.0f : w + pos + 100.0f;
    transform()->setLocalPosition(p);
}

void Pet::SetFacing(bool isRight) {
    engine::Vector3 s = transform()->localScale();
    // The art faces left at positive scale, so facing right mirrors x. The size 1.8 is fixed here
    // and replaces any other x scale.
    s.x = isRight ? -1.8f : 1.8f;
    transform()->setLocalScale(s);
}
