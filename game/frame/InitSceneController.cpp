/*
 * Runs the launch steps strictly in order, skipping a service or manager that is absent, and
 * leaves the jump to the splash scene to the device check if there is one.
 */
#include "game/frame/InitSceneController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/frame/BaseGameRequirementController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/services/GameServiceManager.h"

namespace {
void LoadSplash() {
    engine::Scenes().LoadScene("SplashScene");
}
}  // namespace

engine::Routine InitSceneController::Run() {
    if (auto* services = Quillora::GameServices::GameServiceManager::Instance()) co_await services->Init();
    // The root is passed so that the whole hierarchy above this object survives the scene change.
    engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    if (auto* lm = LocalizationManager::Instance()) co_await lm->LoadLanguage(ScHelper::GetDefaultLanguage());
    if (auto* check = BaseGameRequirementController::Instance()) {
        check->Init(LoadSplash);
    } else {
        engine::Log::Warning("No device requirement check in the first scene; the device passes");
        LoadSplash();
    }
}
