#pragma once
// The product configuration handed to the purchase controller at start-up: for each product the
// id the game uses, its type and its store-specific id per platform, in registration order. The
// shipped configuration is the setting "store.products".
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/services/IapControllerState.h"
#include "game/services/PurchaseResult.h"

/// The store-specific id of a product on one platform.
struct IapIdInfo {
    DevicePlatform platform = DevicePlatform::UNSET;
    std::string itemId;
};

namespace Quillora::InAppPurchases {

/// A product has no store id for the asked platform.
class IapIdInfoNotFoundException : public std::runtime_error {
  public:
    IapIdInfoNotFoundException() : std::runtime_error("") {}
    explicit IapIdInfoNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quillora::InAppPurchases

struct InAppPurchaseItemInfo {
    std::string id;
    std::vector<IapIdInfo> iapIdInfos;
    std::string title;
    std::string description;
    Quillora::InAppPurchases::ProductType iapType = Quillora::InAppPurchases::ProductType::Consumable;

    /// The store id this build sells the product under (the ANDROID entry).
    std::string StoreSpecificId() const;
    /// The store id on `platform`: EDITOR and ANDROID have one; any other platform raises
    /// NotImplementedException. A missing entry raises IapIdInfoNotFoundException.
    std::string StoreSpecificId(DevicePlatform platform) const;
    /// The first entry of the platform; raises IapIdInfoNotFoundException when there is none.
    const IapIdInfo& GetIapInfo(DevicePlatform _platform) const;
};

namespace Quillora::InAppPurchases {

struct InAppPurchaseItemConfig {
    std::vector<InAppPurchaseItemInfo> infos;

    /// The configuration in the setting "store.products": a list of {"id", "type", "title",
    /// "description", "ids": {platform name: store id}}. A malformed entry is skipped with one
    /// log line.
    static InAppPurchaseItemConfig FromJson(const engine::OrderedJson& list);
    static InAppPurchaseItemConfig FromSettings();
};

}  // namespace Quillora::InAppPurchases
