#include "game/items/BundleController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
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
