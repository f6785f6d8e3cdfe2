#include "game/divisions/DivisionAddOns.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueList.h"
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

bool Open(const char* popupName) {
    PopupManager* popups = CachedObject::POPUP_MANAGER();
    if (!popups) {
        engine::Log::Warningf("Division: no popup manager to open {}", popupName);
        return false;
    }
    return popups->OpenPopup(popupName) != nullptr;
}
}  // namespace

bool DivisionAddOn::DivisionUnlocked() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot && slot->StageIsComplete(kDivisionRoute, kUnlockStages);
}

bool DivisionAddOn::DivisionJoined() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot && slot->divisionID >= 0;
}

void DivisionAddOn::ToIdle() {
    if (NPCController* marked = NPCController::interactedNPC(); marked && marked == npcComp())
        NPCController::setInteractedNPC(nullptr);
    NPCAddOn::ToIdle();
    DialogueList::setDialogueRunning(false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
}

bool DivisionOverall::Interact() {
    if (DivisionUnlocked())
        engine::Log::Warning("Division desk: the division server's player exchange is not available");
    ToIdle();
    return false;
}

bool DivisionQuest::Interact() {
    if (DivisionUnlocked() && DivisionJoined() && Open("Division Quest")) return true;
    ToIdle();
    return false;
}

bool DivisionMerchant::Interact() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (world && world->worldID == "headquarters_lobby" && DivisionUnlocked() && DivisionJoined()) {
        Global::useIAPShop = true;
        Global::eventShopName.clear();
        if (Open("Division Shop")) return true;
    }
    ToIdle();
    return false;
}

void DivisionMerchant::ToIdle() {
    DivisionAddOn::ToIdle();
    Global::eventShopName.clear();
}
