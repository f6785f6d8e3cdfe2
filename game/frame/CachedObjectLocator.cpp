// The static accessors of the service locator, one per owner class that exists so far.
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIMainProfile.h"
#include "game/presentation/UIMenuController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/presentation/UISplash.h"
#include "game/presentation/UISetting.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/town/VillageController.h"

MainController* CachedObject::MAIN_GAME() {
    return MainController::Instance();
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
