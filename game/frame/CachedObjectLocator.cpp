// The static accessors of the service locator, one per owner class that exists so far.
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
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
