/*
 * Installs a new cloud-save handler on every start and arranges its release at runtime reset.
 */
#include "game/playerdata/CloudSaveManager.h"

#include "engine/core/Runtime.h"
#include "game/playerdata/OrvexMobileProGoogleSavedGameHandler.h"

namespace Quillora::CloudSaves {

std::shared_ptr<ICloudSaveHandler> CloudSaveManager::cloudSaveHandler;

void CloudSaveManager::Init() {
    // A static initialiser runs once, so repeated Init calls add no second reset callback.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { cloudSaveHandler.reset(); });
        return true;
    }();
    (void)registered;
    cloudSaveHandler = std::make_shared<OrvexMobileProGoogleSavedGameHandler>();
    cloudSaveHandler->Init();
}

}  // namespace Quillora::CloudSaves
