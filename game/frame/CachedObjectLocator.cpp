// The static accessors of the service locator, one per owner class that exists so far.
#include "game/frame/CachedObject.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBossPanel.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/MenuController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/UIStampController.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"
#include "game/town/UIVillageController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIMainProfile.h"
#include "game/presentation/UIMenuController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISetting.h"
#include "game/presentation/UISplash.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/town/VillageController.h"

// The bodies sit here because Instance() needs the complete owner class, while the header only
// declares the owners by name. Code that includes CachedObject.h is thus spared their headers. A
// new accessor needs a forward declaration there and the owner's include here.
MainController* CachedObject::MAIN_GAME() {
    return MainController::Instance();
}
// Three accessors below go through this one: the item catalogue, the quest catalogue and the
// dialogue handler. While it returns null, so do they.
InitController* CachedObject::INIT() {
    return InitController::Instance();
}
// Nothing is stored on the component here, unlike in the instance accessors: the singleton is
// asked again on each call. Test the result for null before using it.
PlayerController* CachedObject::PLAYER() {
    return PlayerController::Instance();
}
QuestHandler* CachedObject::QUEST_HANDLER() {
    return QuestHandler::Instance();
}
BattleController* CachedObject::BATTLE() {
    return BattleController::Instance();
}
InventoryController* CachedObject::INVENTORY() {
    return InventoryController::Instance();
}
std::shared_ptr<ItemData> CachedObject::ITEM_DATA() {
    InitController* init = INIT();
    // Null has two causes here: no start-up controller, or a controller that has not loaded the
    // catalogue yet. Callers cannot tell them apart from the result. A non-null result shares
    // ownership, so the catalogue stays alive while the caller holds it.
    return init ? init->curItemData() : nullptr;
}
std::shared_ptr<QuestData> CachedObject::QUEST_DATA() {
    InitController* init = INIT();
    // The controller is fetched once into a local, so the null test and the call use the same
    // pointer.
    return init ? init->curQuestData() : nullptr;
}
DialogueHandler* CachedObject::DIALOGUE_HANDLER() {
    InitController* init = INIT();
    // This is a plain pointer, not a shared one like the catalogues above, so holding it does not
    // keep the handler alive. Fetch it again rather than storing it across frames.
    return init ? init->dialogueHandler() : nullptr;
}
UIBattleController* CachedObject::UI_BATTLE() {
    return UIBattleController::Instance();
}
UIVillageController* CachedObject::UI_VILLAGE() {
    return UIVillageController::Instance();
}
UIBossPanel* CachedObject::UI_BOSS() {
    return UIBossPanel::Instance();
}
UIStampController* CachedObject::UI_STAMP() {
    return UIStampController::Instance();
}
UIQuestLoading* CachedObject::UI_QUEST_LOADING() {
    return UIQuestLoading::Instance();
}
VillageController* CachedObject::VILLAGE() {
    return VillageController::Instance();
}
CameraManager* CachedObject::CAMERA_MANAGER() {
    return CameraManager::Instance();
}
PopupManager* CachedObject::POPUP_MANAGER() {
    return PopupManager::Instance();
}
UIConfirmation* CachedObject::UI_CONFIRMATION() {
    return UIConfirmation::Instance();
}
UISetting* CachedObject::UI_SETTING() {
    return UISetting::Instance();
}
MenuController* CachedObject::MENU() {
    return MenuController::Instance();
}
UIMenuController* CachedObject::UI_MENU() {
    return UIMenuController::Instance();
}
UISplash* CachedObject::UI_SPLASH() {
    return UISplash::Instance();
}
UIMainProfile* CachedObject::UI_MAIN_PROFILE() {
    return UIMainProfile::Instance();
}
UIPlayerName* CachedObject::UI_PLAYER_NAME() {
    return UIPlayerName::Instance();
}
UIGameController* CachedObject::UI_GAME() {
    return UIGameController::Instance();
}
