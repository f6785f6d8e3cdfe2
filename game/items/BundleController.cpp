#include "game/items/BundleController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"

const BundleList* BundleController::GetBundleByStoreID(std::string_view storeId) const {
    if (storeId.empty()) return nullptr;
    for (const BundleList& b : defaultSettings.bundleLists)
        if (b.iOSID == storeId || b.androidID == storeId) return &b;
    return nullptr;
}

const BundleList* BundleController::GetBundleByID(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const BundleList& b : defaultSettings.bundleLists)
        if (b.bundleID == id) return &b;
    return nullptr;
}

std::shared_ptr<BundleStatus> BundleController::GetBundleStatusByID(std::string_view id) {
    if (!id.empty())
        for (const auto& s : statusWrapper.bundleStatus)
            if (s && s->bundleID == id) return s;
    return std::make_shared<BundleStatus>();
}

void BundleController::PurchaseBundle(std::string_view id) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    if (status->bundleID.empty()) return;
    status->purchased = true;
    status->timeUnix = std::to_string(engine::Clock::UtcNowMs());
    const BundleList* bundle = GetBundleByID(id);
    status->value = bundle && !bundle->bundleItems.empty() ? bundle->bundleItems.front().baseAmount : -1;
}

void BundleController::AddBundleItem(std::string_view id) {
    engine::Log::Infof("add bundle item: {}", id);
    const BundleList* bundle = GetBundleByID(id);
    InitController* init = InitController::Instance();
    const ItemData* catalogue = init ? init->curItemData().get() : nullptr;
    InventoryController* inventory = InventoryController::Instance();
    if (!bundle) return;
    if (!catalogue || !inventory) {
        engine::Log::Errorf("Bundle {}: no item catalogue or inventory; nothing granted", id);
        return;
    }
    bool first = true;
    for (const BundleItem& line : bundle->bundleItems) {
        ItemData::ItemPtr item = catalogue->GetItemAllByName(line.id);
        if (!item) continue;
        engine::Log::Infof("adding item: {}: {}", item->name, item->id);
        engine::Log::Infof("quantity: {}", line.amount);
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(line.amount)), false, first);
        first = false;
    }
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    static constexpr const char* kRings[] = {"ITEM-206", "ITEM-208", "ITEM-209", "ITEM-210"};
    for (std::size_t i = 0; i < std::size(kRings) && i < slot->ringHistory.size(); ++i)
        slot->ringHistory[i] = inventory->GetItemInInventory(kRings[i]) ? 1 : 0;
}

void BundleController::Load() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) {
        engine::Log::Warning("Bundle offers: no save slot to load from");
        return;
    }
    if (slot->resetBundle) {
        slot->bundleSettings.clear();
        slot->resetBundle = false;
    }
    if (slot->bundleSettings.empty()) {
        InitStatus(true);
        return;
    }
    std::string error;
    if (!engine::FromJson(slot->bundleSettings, statusWrapper, &error))
        engine::Log::Errorf("Bundle offers: the saved status does not read ({}); kept what was read", error);
    InitStatus(false);
}

void BundleController::Save() {
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT())
        slot->bundleSettings = engine::ToJson(statusWrapper);
}

void BundleController::InitStatus(bool fromEmpty) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const std::int64_t now = engine::Clock::UtcNowMs();
    if (fromEmpty) {
        // Stamped a whole gap ago, so the first rotation may activate an offer at once.
        statusWrapper = BundleStatusWrapper{};
        statusWrapper.lastCheckedUnix =
            std::to_string(now - static_cast<std::int64_t>(defaultSettings.durationGap) * 60000);
    }
    if (statusWrapper.lastCheckedUnix.empty()) statusWrapper.lastCheckedUnix = std::to_string(now);
    if (slot && !slot->checkRefreshedBundle) {
        HandlePreviousPurchase();
        slot->checkRefreshedBundle = true;
    }
    // Statuses of offers that no longer exist keep their places and count towards the length.
    while (statusWrapper.bundleStatus.size() < defaultSettings.bundleLists.size()) {
        bool added = false;
        for (const BundleList& b : defaultSettings.bundleLists) {
            if (HasStatusWithName(b.bundleName)) continue;
            auto status = std::make_shared<BundleStatus>();
            status->bundleName = b.bundleName;
            status->bundleID = b.bundleID;
            statusWrapper.bundleStatus.push_back(std::move(status));
            added = true;
            break;
        }
        if (!added) break;  // every offer has a status; duplicate names cannot fill the rest
    }
    FixEmptyStatus();
}

void BundleController::HandlePreviousPurchase() {
    // Old saves kept nameless statuses in the order of their first two offers.
    auto adopt = [this](std::size_t index, std::string_view id) {
        if (statusWrapper.bundleStatus.size() <= index) return;
        const std::shared_ptr<BundleStatus>& status = statusWrapper.bundleStatus[index];
        const BundleList* def = GetBundleByID(id);
        if (!status || !def) return;
        if (status->bundleName.empty()) status->bundleName = def->bundleName;
        if (status->bundleID.empty()) status->bundleID = def->bundleID;
    };
    adopt(0, "alacrity_bundle");
    adopt(1, "bundle_shop_repeatable");
}

bool BundleController::HasStatusWithName(std::string_view name) const {
    for (const auto& s : statusWrapper.bundleStatus)
        if (s && s->bundleName == name) return true;
    return false;
}

void BundleController::FixEmptyStatus() {
    auto has = [this](std::string_view id) {
        for (const auto& s : statusWrapper.bundleStatus)
            if (s && s->bundleID == id) return true;
        return false;
    };
    if (!has("alacrity_bundle") || !has("bundle_shop") || !has("experience_bundle")) return;
    for (const auto& s : statusWrapper.bundleStatus) {
        if (!s || !s->bundleID.empty()) continue;
        s->bundleName = "Bundle Shop Repeatable";
        s->bundleID = "bundle_shop_repeatable";
        s->activatedTime = "";
        break;
    }
}

void BundleController::ResetBundleValue() {
    const std::int64_t now = engine::Clock::UtcNowMs();
    InventoryController* inventory = InventoryController::Instance();
    int level = 1;  // the charge multiplier carries over from one status to the next
    for (const auto& status : statusWrapper.bundleStatus) {
        if (!status || status->bundleID.empty()) continue;
        const BundleList* bundle = GetBundleByID(status->bundleID);
        if (!bundle || bundle->bundleItems.empty() || !status->purchased) continue;
        const BundleItem& first = bundle->bundleItems.front();
        if (inventory)
            if (auto stack = inventory->GetItem(first.id, false)) level = stack->itemLevel;
        if (status->time.empty() && status->timeUnix.empty()) continue;
        if (first.resetThreshold <= 0) {
            engine::Log::Warningf("Offer \"{}\" has no refill period", status->bundleID);
            continue;
        }
        std::int64_t start = now;
        if (status->timeUnix.empty()) {
            status->timeUnix = std::to_string(now);
        } else {
            try {
                std::size_t used = 0;
                start = std::stoll(status->timeUnix, &used);
                if (used != status->timeUnix.size()) throw std::invalid_argument("trailing text");
            } catch (const std::exception&) {
                engine::Log::Warningf("Offer \"{}\" has a bad refill stamp; stamping now", status->bundleID);
                status->timeUnix = std::to_string(now);
                start = now;
            }
        }
        const float period = static_cast<float>(first.resetThreshold);
        const float span = static_cast<float>(static_cast<double>(start - now) / 60000.0) + period;
        if (span > 0.0f) continue;
        const float k = std::fabs(period * std::floor(span / period));
        status->timeUnix =
            std::to_string(start + static_cast<std::int64_t>(static_cast<double>(k) * 60000.0));
        status->value = level * first.baseAmount;
    }
}

void BundleController::UseBundleItem(std::string_view id, int amount) {
    std::shared_ptr<BundleStatus> status = GetBundleStatusByID(id);
    if (status->bundleID.empty()) return;
    status->value += amount;
    if (MainController* main = MainController::Instance()) main->SaveGame(true, false);
}
