#pragma once
// Makes the run's purchase controller. It sits on the main scene's root beside the start-up
// controller, and runs Init when that root is created, so the controller exists before the
// start-up routine's store step starts it. The framework key and the product configuration come
// from the scene; where the scene leaves them empty, from the settings "store.framework" and
// "store.products".
#include <string>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/services/InAppPurchaseItemConfig.h"

class IapControllerSpawner : public Singleton<IapControllerSpawner> {
  public:
    /// The key that selects the store purchase service.
    static constexpr const char* STORE_FRAMEWORK = "store";
    static constexpr const char* DUMMY_FRAMEWORK = "dummy";

    std::string inAppPurchaseFramework;
    Quillora::InAppPurchases::InAppPurchaseItemConfig config;

    /// Makes the controller of `inAppPurchaseFramework`, kept across scene loads, and hands it
    /// the configuration. Any other key raises NotImplementedException.
    void Init();

    void Awake() override;
    std::string_view typeName() const override { return "IapControllerSpawner"; }
    ENGINE_FIELDS_DECLARE(IapControllerSpawner);
};
