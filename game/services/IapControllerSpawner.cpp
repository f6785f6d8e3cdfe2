/*
 * Chooses the component that handles purchases for the run. Awake leaves an existing controller
 * alone; otherwise it fills an empty framework key and an empty product list from the settings,
 * then calls Init. Init attaches the matching controller to a new object that outlives scene loads
 * and passes it the configuration.
 */
#include "game/services/IapControllerSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/NotImplementedException.h"
#include "game/services/DummyIapController.h"
#include "game/services/StoreIapController.h"

ENGINE_FIELDS_DEFINE(IapControllerSpawner, ENGINE_FIELD(inAppPurchaseFramework))

void IapControllerSpawner::Awake() {
    if (BaseIapController::Instance()) {
        // Start-up ran again (SplashScene reloaded): the controller kept across loads serves on.
        return;
    }
    // With the key empty in the scene and in the settings, Init finds no match and throws, so the
    // run goes on without a controller.
    if (inAppPurchaseFramework.empty())
        inAppPurchaseFramework = engine::Settings::Get().GetString("store.framework", "");
    if (config.infos.empty()) config = Quillora::InAppPurchases::InAppPurchaseItemConfig::FromSettings();
    try {
        Init();
    } catch (const NotImplementedException& e) {
        // A content fault: the game runs on without a store, and says why once.
        engine::Log::Errorf("Store purchases are off: {}", e.what());
    }
}

void IapControllerSpawner::Init() {
    BaseIapController* controller = nullptr;
    if (inAppPurchaseFramework == STORE_FRAMEWORK) {
        auto* go = engine::GameObject::Create("StoreIapController");
        controller = go->AddComponent<StoreIapController>();
        engine::DontDestroyOnLoad(go);
    } else if (inAppPurchaseFramework == DUMMY_FRAMEWORK) {
        auto* go = engine::GameObject::Create("dummy_iap");
        controller = go->AddComponent<DummyIapController>();
        engine::DontDestroyOnLoad(go);
    } else {
        throw NotImplementedException(LocalizationManager::FormatComposite(
            "", "Not implemented for framework {0}", {inAppPurchaseFramework}));
    }
    // The pointer is set here: both matching branches assign it and the last one throws.
    controller->Construct(config);
}
