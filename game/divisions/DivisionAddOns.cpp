/*
 * Runs the talk with the three division NPCs, from the click to the moment the town is playable
 * again. The quest board and the shop decide at once: a popup opens or ToIdle ends the talk. The
 * desk needs the server, so CheckPlayer sends a request, OnCompleteGetPlayerInfo stores the reply
 * in info_ and updates the save slot, and a delayed Route picks the screen from the slot's ids and
 * reward. When a request is refused or fails, or a screen cannot be opened, RestoreTown ends the
 * desk's talk.
 */
#include "game/divisions/DivisionAddOns.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/divisions/UIDivisionDonation.h"
#include "game/divisions/UIDivisionReward.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
constexpr const char* kDivisionRoute = "Rovu Ruvoduz";
constexpr int kUnlockStages = 5;

// A missing manager and an unregistered popup both come back as null, so callers have one failure
// to test.
engine::GameObject* OpenPanel(const char* popupName) {
    PopupManager* popups = CachedObject::POPUP_MANAGER();
    if (!popups) {
        engine::Log::Warningf("Division: no popup manager to open {}", popupName);
        return nullptr;
    }
    try {
        return popups->OpenPopup(popupName);
    } catch (const PopupNotFoundException& e) {
        // A screen this build does not carry: the caller gives the town back.
        engine::Log::Warningf("Division: {}", e.what());
        return nullptr;
    }
}

bool Open(const char* popupName) {
    return OpenPanel(popupName) != nullptr;
}

/// The screen of an opened popup (its own object first, then the scene's one).
template <class Screen>
Screen* ScreenOf(engine::GameObject* panel) {
    // With a null panel this still tries the scene's instance, so a screen can be returned
    // although no popup opened. Callers therefore test the panel as well as the screen.
    Screen* screen = panel ? panel->GetComponentInChildren<Screen>(true) : nullptr;
    return screen ? screen : Screen::Instance();
}
}  // namespace

bool DivisionAddOn::DivisionUnlocked() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Without a save slot the division counts as locked.
    return slot && slot->StageIsComplete(kDivisionRoute, kUnlockStages);
}

bool DivisionAddOn::DivisionJoined() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Zero is a valid division id; only negative ids mean that none is joined.
    return slot && slot->divisionID >= 0;
}

void DivisionAddOn::ToIdle() {
    // The mark is cleared only when it points at this add-on's own NPC, so ending this talk does
    // not drop an interaction that belongs to another one.
    if (NPCController* marked = NPCController::interactedNPC(); marked && marked == npcComp())
        NPCController::setInteractedNPC(nullptr);
    NPCAddOn::ToIdle();
    DialogueList::setDialogueRunning(false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
}

// True means the exchange has begun, not that a screen is open. From then on the callbacks must
// end the talk, because the caller has already been told that it was taken up.
bool DivisionOverall::Interact() {
    if (DivisionUnlocked()) {
        CheckPlayer();
        return true;
    }
    ToIdle();
    return false;
}

void DivisionOverall::CheckPlayer() {
    DivisionController* client = DivisionController::Instance();
    if (!client) {
        engine::Log::Warning("Division desk: no division client in the scene");
        RestoreTown();
        return;
    }
    // The answer reaches this request's callbacks only, never another screen's.
    client->GetPlayerInfo({engine::Ref<engine::Object>(this),
                           [this](ServerResult result) { OnCompleteGetPlayerInfo(std::move(result)); },
                           [this](std::string text) { OnErrorGetInfo(std::move(text)); }});
}

void DivisionOverall::Unsubscribe() {
    if (DivisionController* client = DivisionController::Instance()) {
        client->onError.RemoveListener(this, &DivisionOverall::OnErrorGetInfo);
        client->onComplete.RemoveListener(this, &DivisionOverall::OnCompleteGetPlayerInfo);
    }
}

// The full way out for the desk, used once CheckPlayer has begun: it also closes the HUD's popup
// state and lets the townspeople talk again, which ToIdle alone does not do.
void DivisionOverall::RestoreTown() {
    if (UIVillageController* hud = UIVillageController::Instance()) hud->LastPopupClosed();
    if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
    ToIdle();
}

void DivisionOverall::OnCompleteGetPlayerInfo(ServerResult result) {
    Unsubscribe();
    // Zero is treated as a refusal too; only a positive value carries on to the routing.
    if (result.success <= 0) {
        if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result);
        RestoreTown();
        return;
    }
    PlayerInfo info;
    const engine::JsonReply& body = result.result;
    if (body.Has("info")) {
        info.hasInfo = true;
        info.player = body["info"];
        ServerReplyReader values("Division player info reply");
        info.divisionPlayerId = values.Int(info.player, "spid", -1);
        info.divisionId = values.Int(info.player, "did", -1);
        const std::optional<int> reward = values.Int(info.player, "r");
        if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) {
            // A reply without a readable "r" stores -1. Route opens the reward screen only for
            // values above 0, so -1 and 0 both mean that nothing is pending.
            slot->divisionReward = reward.value_or(-1);
            // A negative id from the server replaces the saved one; a valid one is copied only
            // when the donation screen opens.
            if (info.divisionPlayerId < 0) slot->divisionPlayerID = info.divisionPlayerId;
            // With 3 saved, a reply of -1 makes the slot -1 and Route opens the selection. A reply
            // of 4 leaves 3 in the slot until Route reaches the donation branch.
            if (info.divisionId < 0) slot->divisionID = info.divisionId;
        }
        if (DialogueHandler* dialogue = DialogueHandler::Find())
            dialogue->dialogueData.SetVarValue("old_player", "0", false);
    }
    info.itemData = body["items"];
    info.divisionData = body["division"];
    info.divisionRewards = body["rewards"];
    info.divisionTimestamp = body["timestamp"];
    // Kept in the member because the delayed call below carries no data of its own; Route picks it
    // up from there.
    info_ = std::move(info);
    engine::Tweens::DelayedCall(
        this, 0.3f, [this] { Route(); }, true);
}

void DivisionOverall::OnErrorGetInfo(std::string text) {
    Unsubscribe();
    if (Global::showLog) engine::Log::Infof("on error division: {}", text);
    if (DivisionController* client = DivisionController::Instance()) client->ShowErrorMessage(text, "");
    RestoreTown();
}

void DivisionOverall::Route() {
    // Route consumes the stored reply. If two answers arrive within the delay, the first call
    // takes the newer reply and the second finds nothing and stops here.
    if (!info_) return;
    const PlayerInfo info = std::move(*info_);
    info_.reset();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    // The screen owns the rest of the talk; without it the town is given back at once.
    if (slot->divisionPlayerID < 0 || slot->divisionID < 0) {
        if (!Open("Division Selection")) RestoreTown();
    } else if (slot->divisionReward > 0) {
        engine::GameObject* panel = OpenPanel("Division Reward");
        UIDivisionReward* screen = ScreenOf<UIDivisionReward>(panel);
        if (!panel || !screen) {
            RestoreTown();
            return;
        }
        screen->PopulateDivision(info.divisionData);
        screen->PopulateReward(info.divisionRewards);
        screen->PopulatePlayerInfo(info.player);
        screen->SortDivisionLogo();
    } else {
        // A reply without the player's record keeps the saved ids rather than clearing them.
        if (info.hasInfo) {
            // Copied before the popup is opened, so the slot has the server's ids even when the
            // screen turns out to be missing.
            slot->divisionPlayerID = info.divisionPlayerId;
            slot->divisionID = info.divisionId;
        }
        engine::GameObject* panel = OpenPanel("Division Donation");
        UIDivisionDonation* screen = ScreenOf<UIDivisionDonation>(panel);
        if (!panel || !screen) {
            RestoreTown();
            return;
        }
        screen->PopulatePlayerInfo(info.player);
        screen->PopulateDivision(info.divisionData, true);
        screen->PopulateItems(info.itemData);
        screen->PopulateTimestamp(info.divisionTimestamp);
        // Comes after the four Populate calls, when the screen has been given the player,
        // division, items and timestamp of this reply.
        screen->InitData();
        screen->SortDivisionLogo(true);
    }
}

bool DivisionQuest::Interact() {
    // The tests run from left to right, so the popup is not opened unless both conditions hold. A
    // popup that fails to open ends the talk just like a locked division.
    if (DivisionUnlocked() && DivisionJoined() && Open("Division Quest")) return true;
    ToIdle();
    return false;
}

bool DivisionMerchant::Interact() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // Without a main controller or a current world the shop stays shut.
    if (world && world->worldID == "headquarters_lobby" && DivisionUnlocked() && DivisionJoined()) {
        // Both globals are set before the popup opens, so they are already in place for anything
        // that reads them while it does.
        Global::useIAPShop = true;
        Global::eventShopName.clear();
        if (Open("Division Shop")) return true;
    }
    ToIdle();
    return false;
}

void DivisionMerchant::ToIdle() {
    DivisionAddOn::ToIdle();
    // The shop name is cleared again at the end of the talk, whether the shop had opened or not.
    Global::eventShopName.clear();
}
