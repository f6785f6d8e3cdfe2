// The town controller's answers about its people: which indicator bubbles apply, the gift and pet
// timers the conversation screen asks about, idle healing and showing the NPCs.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/Dateable.h"
#include "game/town/GameIdle.h"
#include "game/town/NPCAddOn.h"
#include "game/town/NPCController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
using Type = UIIndicatorController::IndicatorType;

// The target is wrapped in an engine reference and may be null: the road sign's request passes
// none.
UIIndicatorController::IndicatorInfo Info(bool show, bool addToQueue, NPCController* target) {
    UIIndicatorController::IndicatorInfo info;
    info.show = show;
    info.addToQueue = addToQueue;
    info.target = engine::Ref<NPCController>(target);
    return info;
}

// Also false while no main controller exists, so callers leave early in that case instead of
// touching the town.
bool InVillage() {
    MainController* main = MainController::Instance();
    return main && main->CurState() == MainController::State::VILLAGE;
}

// A null world matches no id. A negated call is therefore true for a null world, so a caller that
// negates it has to test the pointer first.
bool WorldIs(const GameData::WorldPtr& world, std::string_view id) {
    return world && world->worldID == id;
}

}  // namespace

// ---------------------------------------------------------------- indicators

void VillageController::InitIndicators() {
    // The bubbles are requested before ReOrder and InitIndicator run, so those two steps follow
    // the fresh requests.
    CheckUpgradeIndicator();
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance()) {
        bubbles->ReOrder();
        bubbles->InitIndicator();
    }
}

void VillageController::CheckUpgradeIndicator() {
    // Both flags are refreshed even when there is no bubble controller. Without an inventory they
    // keep their last values, and the tests below use those.
    if (InventoryController* inventory = InventoryController::Instance()) {
        hasItemToUpgrade = inventory->HasItemToUpgrade();
        hasItemToUpgradePotion = inventory->HasItemToUpgradePotion();
    }
    UIIndicatorController* bubbles = UIIndicatorController::Instance();
    if (!bubbles) return;
    NPCController* smith = blacksmithNpc.get();
    // An NPC whose transform has no parent gets no request, even when there is something to
    // upgrade. The alchemist is held to the same test.
    if (hasItemToUpgrade && smith && smith->transform()->parent())
        bubbles->ShowIndicator(Type::BLACKSMITH, Info(true, transitionLoad, smith));
    NPCController* alchemist = alchemistNpc.get();
    if (hasItemToUpgradePotion && alchemist && alchemist->transform()->parent())
        bubbles->ShowIndicator(Type::ALCHEMIST, Info(true, transitionLoad, alchemist));
    CheckDateableGift();
    NPCController* merchant = travellingMerchantNpc.get();
    if (BundleController* bundles = BundleController::Instance(); bundles && merchant) {
        // The activated id may match no bundle, which gives null; an offer without items counts as
        // no offer.
        const BundleList* offer = bundles->GetBundleByID(bundles->statusWrapper.activatedBundleID);
        if (offer && !offer->bundleItems.empty())
            bubbles->ShowIndicator(Type::TRAVELLING_MERCHANT, Info(true, true, merchant));
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // curWorld is tested first because WorldIs is false for null, which would make both negations
    // true. The sign then needs a world outside the two headquarters and stage 5 of Floret Lane
    // complete.
    if (curWorld && !WorldIs(curWorld, "headquarters_lobby") && !WorldIs(curWorld, HEADQUARTERS_STR) &&
        slot && slot->StageIsComplete("Floret Lane", 5))
        bubbles->ShowIndicator(Type::ROAD_SIGN, Info(true, true, nullptr));
}

// Asks the gift and receive timers about each NPC that has a Dateable and merges the two answers
// into one bubble per character. The timers run with logging off, but they still write the due
// times into the dialogue box, as CheckTimer does for any caller.
void VillageController::CheckDateableGift() {
    UIIndicatorController* bubbles = UIIndicatorController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!bubbles) return;
    // Without a save slot this is false, which keeps magnolia's bubble off in pompon.
    const bool tutorialPassed = slot && slot->StageIsComplete(2, 0);
    for (NPCController* npc : NPCController::All()) {
        if (!npc->GetComponent<Dateable>()) continue;
        bool canGift = CheckCanGift(npc, false);
        bool canReceive = CheckCanReceive(npc, false);
        const std::string& id = npc->gameObject()->name();
        // These two override the timers: dahlia is silent throughout shello_bay, magnolia in
        // pompon just until the tutorial stage is complete.
        if ((id == "dahlia" && WorldIs(curWorld, "shello_bay")) ||
            (id == "magnolia" && WorldIs(curWorld, "pompon") && !tutorialPassed))
            canGift = canReceive = false;
        // Left unset on purpose of the chain below: an id outside the six leaves the loop pass by
        // continue before the value is read. A new dateable character needs its own branch here,
        // or it gets no bubble.
        Type type;
        if (id == "magnolia")
            type = Type::MAGNOLIA;
        else if (id == "fleur")
            type = Type::FLEUR;
        else if (id == "dahlia")
            type = Type::DAHLIA;
        else if (id == "camellia")
            type = Type::CAMELLIA;
        else if (id == "senna")
            type = Type::SENNA;
        else if (id == "asteria")
            type = Type::ASTERIA;
        else
            continue;
        // The call is made for a false result too, so the bubble controller also hears when
        // neither timer is due.
        bubbles->ShowIndicator(type, Info(canGift || canReceive, transitionLoad, npc));
    }
}

// Turns the bubbles on if nothing else has the player's attention. Each guard returns without
// hiding anything; switching bubbles off is left to HideAllIndicators.
void VillageController::ShowIndicators() {
    if (!InVillage()) return;
    UIVillageController* hud = UIVillageController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if ((hud && hud->goOut) || walkingTo != WalkingTo::NONE || transitionInProcess || !slot ||
        !slot->tut_upgrade)
        return;
    if (UILevelController* routes = UILevelController::Instance(); routes && routes->buttonSlotClicked)
        return;
    if (UIDialogueController* box = UIDialogueController::Instance(); box && box->enabled()) return;
    if (UITreasureController* treasure = UITreasureController::Instance(); treasure && treasure->enabled())
        return;
    if (WorldIs(curWorld, "headquarters_lobby")) return;
    // The focused room may hold no NPC, so null is let through; only one in the middle of an
    // interaction blocks the bubbles.
    if (NPCController* focused = GetNPC(currentFocusIndex);
        focused && focused->CurState() == NPCController::State::INTERACTED)
        return;
    if (DialogueList::DialogueRunning()) return;
    UIIndicatorController* bubbles = UIIndicatorController::Instance();
    if (!bubbles) return;
    bubbles->ShowIndicators(true);
    // The idle reward is asked about only when the slot has its offline bonus; otherwise the
    // feedback bubble is switched off by the same call.
    bubbles->ShowFeedbackIndicator(slot->offlineBonus && GameIdle::hasReward(),
                                   UIIndicatorController::ScreenPosition::RIGHT);
}

// Undoes both calls of ShowIndicators and has none of its guards, so it works in any state of the
// town.
void VillageController::HideAllIndicators() {
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance()) {
        bubbles->ShowIndicators(false);
        bubbles->ShowFeedbackIndicator(false, UIIndicatorController::ScreenPosition::RIGHT);
    }
}

// ---------------------------------------------------------------- timers

bool VillageController::CheckCanGift(NPCController* npc, bool log) {
    return CheckTimer(npc, log, 0);
}
bool VillageController::CheckCanReceive(NPCController* npc, bool log) {
    return CheckTimer(npc, log, 1);
}
bool VillageController::CheckCanFeed(NPCController* npc, bool log) {
    return CheckTimer(npc, log, 2);
}
bool VillageController::CheckCanGet(NPCController* npc, bool log) {
    return CheckTimer(npc, log, 3);
}

// Shared by the four checks above; which picks the stamp, the threshold in minutes and the
// dialogue box field. The answer is true when the rounded minutes since the stamp reach the
// threshold. With a threshold of 30, a stamp 29.5 minutes old rounds to 30 and is due; with 29,
// one 28.5 minutes old rounds to the even 28 and is not.
bool VillageController::CheckTimer(NPCController* npc, bool log, int which) {
    if (!npc) return false;
    InitController* init = InitController::Instance();
    const std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!chars || !slot) return false;
    const std::string& id = npc->gameObject()->name();
    const CharData::NPCPtr record = chars->GetNPCDataByPrefabID(id);
    const std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars.get(), id);
    // An NPC without a record or a save entry is refused here, before the rule that a missing
    // stamp means due can apply.
    if (!record || !save) return false;
    const std::string* stamp = nullptr;
    int threshold = 0;
    // A pointer to a member, so the switch can choose the field and one line further down can
    // write it for every kind.
    std::int64_t UIDialogueController::*field = nullptr;
    switch (which) {
        case 0:
            stamp = &save->lastGiftReceivedUnix;
            threshold = record->dateable.giftThreshold;
            field = &UIDialogueController::canGiftDateTime;
            break;
        case 1:
            // Receiving is the one kind with a condition besides time: the save must also allow
            // it, given the unlocked dateables and NPCs.
            if (!save->CanGift(*record, slot->unlockedDateables, slot->unlockedNPCs)) return false;
            stamp = &save->lastReceivedUnix;
            threshold = record->dateable.receiveThreshold;
            field = &UIDialogueController::canReceiveDateTime;
            break;
        case 2:
            stamp = &save->lastFoodReceivedUnix;
            threshold = record->petable.feedThreshold;
            field = &UIDialogueController::canFeedDateTime;
            break;
        // Takes 3 and any other value, so stamp and field are set on every path that leaves the
        // switch.
        default:
            stamp = &save->lastGetReceivedUnix;
            threshold = record->petable.getThreshold;
            field = &UIDialogueController::canGetDateTime;
            break;
    }
    // Returns before the due time is written, so the dialogue box keeps whatever it held.
    if (stamp->empty()) return true;
    // A stamp that does not read counts as never given, as an empty one does.
    const std::optional<std::int64_t> last = NPC::Save::ParseStamp(*stamp, id);
    if (!last) return true;
    // A damaged save may hold any stamp: the sums stop at the range's ends.
    const std::int64_t next = engine::SatAdd(*last, engine::SatMul<std::int64_t>(threshold, 60000));
    // The box has one field per kind, not per NPC: it holds the time for the NPC checked last. A
    // threshold of 30 puts it 30 * 60000 = 1800000 ms after the stamp.
    if (UIDialogueController* box = UIDialogueController::Instance()) box->*field = next;
    // Negative when the stamp lies ahead of the clock, so a positive threshold is then not reached
    // until the clock catches up.
    const double elapsed = static_cast<double>(engine::SatSub(engine::Clock::UtcNowMs(), *last)) / 60000.0;
    const double minutes = std::nearbyint(elapsed);  // the default rounding sends halves to even
    // Only kind 0 has its own label; the other three share the second one.
    if (log && Global::showLog)
        engine::Log::Infof("{} - {}: {} - Total time difference: {}/{}", id,
                           which == 0 ? "Last Gift Time" : "Last Receive Time", *stamp, minutes, threshold);
    return minutes >= static_cast<double>(threshold);
}

// ---------------------------------------------------------------- healing and figures

void VillageController::CalculateIdleHPRegen(bool checkFromMenu) {
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return;
    const std::int64_t spanMs = GameIdle::GetTimeSpan(checkFromMenu, false);
    // A clock set back gives a negative span: that heals nothing, it never hurts.
    if (spanMs <= 0) return;
    // Whole seconds only: a span of 1999 ms heals for one second, and one below 1000 ms heals
    // nothing.
    const std::int64_t seconds = spanMs / 1000;
    const auto& stats = knight->charStats();
    if (!stats) return;
    const double missing = static_cast<double>(stats->MAXHP()) - static_cast<double>(stats->HP());
    if (missing <= 0.0) return;
    const double regen = static_cast<double>(knight->RegenAmt());
    // Capped at what is missing: with 40 HP missing, 0.5 HP a second and 100 seconds, the product
    // is 50 and the knight gets 40.
    const double amount = std::min(missing, regen * static_cast<double>(seconds));
    if (Global::showLog)
        engine::Log::Infof("{} will regen {} HP with {} HP", seconds, amount, knight->RegenAmt());
    // Skips a zero amount, from a span under a second or no regeneration, and a negative one.
    if (amount > 0.0) knight->IncrementHP(static_cast<float>(amount));
}

// Switches the skeleton renderers, not the objects, so hidden NPCs stay active in the scene.
void VillageController::ShowNPC(bool show) {
    if (!InVillage()) return;
    for (const auto& ref : npcs) {
        NPCController* npc = ref.get();
        if (!npc) continue;
        // The pet is shown only by its own walk.
        InitController* init = InitController::Instance();
        // Without character data no record is found, and the NPC is then treated as not being a
        // pet.
        const std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
        const CharData::NPCPtr record =
            chars ? chars->GetNPCDataByPrefabID(npc->gameObject()->name()) : nullptr;
        // The skip holds for hiding as well as showing, so the renderers of invisible NPCs and
        // pets are left as they are.
        if (npc->isInvisible || (record && record->isPet)) continue;
        if (engine::SkeletonAnimation* skel = npc->SkelAnim())
            if (auto* renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>())
                renderer->setEnabled(show);
    }
}

// Resets the service add-ons of the focused room. The pet is looked up by type as well, so it is
// reached whatever room it belongs to.
void VillageController::MakeEverybodyTalkAgain() {
    for (NPCController* npc : NPCController::GetNPCsByRoomIndex(currentFocusIndex))
        if (NPCAddOn* service = npc->NpcAddOn()) service->BackToIdle();
    if (NPCController* pet = NPCController::GetNPCType("pet", false))
        if (NPCAddOn* service = pet->NpcAddOn()) service->BackToIdle();
}
