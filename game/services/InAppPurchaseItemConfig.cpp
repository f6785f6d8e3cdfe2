/*
 * Turns the product list of the settings into product records and answers which store id a product
 * has on a platform. FromSettings fetches the list and FromJson reads it entry by entry, using the
 * platform name table to turn the keys of "ids" into enum values. Later, StoreSpecificId checks
 * that the platform is supported and takes the id from the record through GetIapInfo. Bad
 * configuration is logged and tolerated while reading, whereas a failed lookup throws.
 */
#include "game/services/InAppPurchaseItemConfig.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/NotImplementedException.h"

namespace {
// Indexed by the enum's number, so the order must follow DevicePlatform: ANDROID is 1 and sits at
// index 1. A new platform needs its name at the matching index and a larger array size.
constexpr std::array<std::string_view, 8> kPlatformNames = {"UNSET", "ANDROID", "IOS",    "AMAZON",
                                                            "MAC",   "WIN",     "MOOLAH", "EDITOR"};

std::string StringField(const engine::OrderedJson& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string_view DevicePlatformName(DevicePlatform platform) {
    // A negative value turns into a huge index in this cast, so the one upper bound check below
    // catches it too.
    const auto i = static_cast<std::size_t>(platform);
    return i < kPlatformNames.size() ? kPlatformNames[i] : kPlatformNames[0];
}

DevicePlatform ParseDevicePlatform(std::string_view name) {
    for (std::size_t i = 0; i < kPlatformNames.size(); ++i)
        if (kPlatformNames[i] == name) return static_cast<DevicePlatform>(i);
    return DevicePlatform::UNSET;
}

DevicePlatform CurrentDevicePlatform() {
    return DevicePlatform::ANDROID;
}

const IapIdInfo& InAppPurchaseItemInfo::GetIapInfo(DevicePlatform _platform) const {
    // The returned reference points into iapIdInfos, so it holds only while the record lives and
    // that vector is not changed.
    for (const IapIdInfo& info : iapIdInfos)
        if (info.platform == _platform) return info;
    throw Quillora::InAppPurchases::IapIdInfoNotFoundException();
}

std::string InAppPurchaseItemInfo::StoreSpecificId() const {
    return StoreSpecificId(CurrentDevicePlatform());
}

std::string InAppPurchaseItemInfo::StoreSpecificId(DevicePlatform platform) const {
    // The platform is checked before the entries: IOS throws here even when the product has an IOS
    // id, while EDITOR passes and then needs an EDITOR entry of its own.
    if (platform != DevicePlatform::EDITOR && platform != DevicePlatform::ANDROID)
        throw NotImplementedException(LocalizationManager::FormatComposite(
            "", "Please setup for this platform as well:{0}", {std::string(DevicePlatformName(platform))}));
    return GetIapInfo(platform).itemId;
}

namespace Quillora::InAppPurchases {

InAppPurchaseItemConfig InAppPurchaseItemConfig::FromJson(const engine::OrderedJson& list) {
    InAppPurchaseItemConfig config;
    if (!list.is_array()) {
        engine::Log::Warning("Store products: the setting is not a list; no product is configured");
        return config;
    }
    for (const auto& entry : list) {
        InAppPurchaseItemInfo info;
        // An entry that is not an object gets an empty id, so it leaves by the same skip as an
        // object without one.
        info.id = entry.is_object() ? StringField(entry, "id") : std::string();
        if (info.id.empty()) {
            engine::Log::Warning("Store products: an entry without an id is skipped");
            continue;
        }
        const std::string type = StringField(entry, "type");
        // The default type is Consumable, so a missing type stays Consumable silently; a misspelt
        // one such as "consumable" does too, but with a warning.
        if (type == "NonConsumable")
            info.iapType = ProductType::NonConsumable;
        else if (type == "Subscription")
            info.iapType = ProductType::Subscription;
        else if (!type.empty() && type != "Consumable")
            engine::Log::Warningf("Store products: '{}' has the unknown type '{}'; read as Consumable",
                                  info.id, type);
        info.title = StringField(entry, "title");
        info.description = StringField(entry, "description");
        if (auto ids = entry.find("ids"); ids != entry.end() && ids->is_object()) {
            for (const auto& [name, value] : ids->items()) {
                const DevicePlatform platform = ParseDevicePlatform(name);
                // A bad pair costs the product only that platform. The product is still added, and
                // asking for the dropped id later raises IapIdInfoNotFoundException.
                if (platform == DevicePlatform::UNSET || !value.is_string()) {
                    engine::Log::Warningf("Store products: '{}' names the unknown platform '{}'; skipped",
                                          info.id, name);
                    continue;
                }
                info.iapIdInfos.push_back({platform, value.get<std::string>()});
            }
        }
        config.infos.push_back(std::move(info));
    }
    return config;
}

InAppPurchaseItemConfig InAppPurchaseItemConfig::FromSettings() {
    const engine::OrderedJson* list = engine::Settings::Get().Value("store.products");
    if (!list) return {};
    return FromJson(*list);
}

}  // namespace Quillora::InAppPurchases
