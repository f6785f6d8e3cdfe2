// The gem top-up every gem payment outside the premium shop's cells goes through.
#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/BaseIapController.h"
#include "game/services/QMobileNativeMessage.h"

namespace {
constexpr const char* kNoStoreIdWarning =
    "UIShopDetail.AlternateGemPurchaseMethod():: Store ID is empty. Consult developer.";

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

// Returns true when the slot covers the amount; nothing is deducted here. Otherwise it opens a
// dialog and returns false at once, and the outcome arrives later through GemFlowCallback. With 30
// gems and an amount of 50 the difference is -20, so the dialog opens. A missing slot is treated
// like too few gems.
bool MainController::CheckEnoughGem(int amount) {
    Global::tempGemNeeded = amount;
    std::shared_ptr<SaveSlot> slot = saveSlot();
    if (slot && slot->gem - amount >= 0) return true;
    engine::Ref<MainController> self(this);
    QMobileNativeDialog(
        "not_enuf_gems", "not_enuf_gems_msg", "btn_yes", "btn_no",
        [self] {
            if (MainController* m = self.get()) m->AlternateGemPurchaseYesMethod();
        },
        [self] {
            if (MainController* m = self.get()) m->AlternateGemPurchaseNoMethod();
        });
    return false;
}

// Reads the needed amount before resetting it to -1, since the pack is chosen by it.
void MainController::AlternateGemPurchaseYesMethod() {
    std::shared_ptr<ItemData::ItemCraft> pack = GetNeededStoreItem(Global::tempGemNeeded);
    Global::tempGemNeeded = -1;
    BaseIapController* store = BaseIapController::Instance();
    if (!pack || pack->storeId.empty() || !store) {
        engine::Log::Warning(kNoStoreIdWarning);
        Global::tempIAPItemCraft.reset();
        // Nothing will be bought: release the screens that wait, so none pays later unasked.
        GemFlowCallback.Invoke(false);
        return;
    }
    // Stored before the purchase starts, because IAPPurchaseComplete takes the pack to grant from
    // here and compares its store id with the result.
    Global::tempIAPItemCraft = pack;
    // Removing first keeps a single registration when an earlier attempt is still waiting, so one
    // result is not handled twice.
    store->OnPurchaseComplete.RemoveListener(this, &MainController::IAPPurchaseComplete);
    store->OnPurchaseComplete.AddListener(this, &MainController::IAPPurchaseComplete);
    store->PurchaseItem(pack->storeId);
}

void MainController::AlternateGemPurchaseNoMethod() {
    Global::tempGemNeeded = -1;
    Global::tempIAPItemCraft.reset();
    GemFlowCallback.Invoke(false);
}

// Takes the first row that is large enough, in list order, not the smallest or cheapest. With
// packs of 100, 500 and 1000 in that order, a need of 300 gives the 500 pack. A row counts as gems
// when its item's name contains "gem" in any letter case.
std::shared_ptr<ItemData::ItemCraft> MainController::GetNeededStoreItem(int amount) {
    std::shared_ptr<ItemData> catalogue = CachedObject::ITEM_DATA();
    if (!catalogue) return nullptr;
    for (const auto& row : GetShopList(true)) {
        if (!row) continue;
        ItemData::ItemPtr item = catalogue->GetItem(row->itemId);
        if (item && Lower(item->name).find("gem") != std::string::npos && row->quantity >= amount) return row;
    }
    return nullptr;
}

// A missing catalogue or shop gives an empty list, which GetNeededStoreItem turns into null.
std::vector<std::shared_ptr<ItemData::ItemCraft>> MainController::GetShopList(bool iapShop) {
    std::shared_ptr<ItemData> catalogue = CachedObject::ITEM_DATA();
    if (!catalogue) return {};
    GameData::WorldPtr world = CurrentWorld();
    ItemData::ShopPtr shop = catalogue->GetShopByWorld(world ? world->worldID : std::string(), iapShop);
    if (!shop) return {};
    return shop->GenerateRandomItems(*catalogue, CachedObject::INVENTORY(), true);
}

// The early returns come before the listener is removed, so results that belong elsewhere leave
// this top-up waiting. Once a result is accepted, the listener goes first and each remaining path
// clears the pack and reports through GemFlowCallback. The id comparison needs both a product and
// a pending pack; a result lacking either passes on to the checks below.
void MainController::IAPPurchaseComplete(const PurchaseResult& result) {
    // A restore re-announces a purchase paid for before: it was granted then; keep waiting.
    if (result.isReplay) return;
    // Another screen's purchase is not ours to grant; keep waiting for our own product.
    if (result.product && Global::tempIAPItemCraft &&
        result.product->definition.id != Global::tempIAPItemCraft->storeId)
        return;
    if (BaseIapController* store = BaseIapController::Instance())
        store->OnPurchaseComplete.RemoveListener(this, &MainController::IAPPurchaseComplete);
    if (IsUnnamedSuccess(result, "Gem top-up")) {
        Global::tempIAPItemCraft.reset();
        // Nothing was bought: release the screens that wait, so none pays later unasked.
        GemFlowCallback.Invoke(false);
        return;
    }
    if (result.isSucess) {
        // The local pointer keeps the pack alive during the trade, even if the global one is reset
        // meanwhile.
        if (std::shared_ptr<ItemData::ItemCraft> pack = Global::tempIAPItemCraft) {
            if (InventoryController* inventory = CachedObject::INVENTORY())
                inventory->Trade(pack, false, true, -1, -1);
        }
        engine::Log::Info("IAP Success");
        QMobileNativeMessage("purchase_success", "purchase_success_msg", "btn_ok");
    } else {
        engine::Log::Infof("IAP Failed: {}", PurchaseFailureReasonName(result.failedReason));
        if (BaseIapController* store = BaseIapController::Instance())
            store->ShowErrorMessage(result.failedReason);
    }
    // Cleared either way: a failed pack must not be granted by the next success.
    Global::tempIAPItemCraft.reset();
    // Reported last, after the pending pack is cleared. A listener that starts another top-up from
    // this call would otherwise have its new pack wiped.
    GemFlowCallback.Invoke(result.isSucess);
}
