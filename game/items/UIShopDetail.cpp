/*
 * Shows one shop entry, takes payment for it and reports the purchase back to the shop. Open
 * stores the entry and Setup works out its price and buttons, so both must run before a tap
 * handler. The tap handlers lead to Trade, which either settles at once or hands over to the store
 * and returns; the store's answer then arrives in IAPPurchaseComplete. Both routes end in
 * TradingComplete, which acts on success only. When gems run short, insufficientFlow,
 * tempIAPItemCraft and pendingStoreId_ carry the detour through a gem pack, and TradingComplete
 * then starts Trade again for the entry itself.
 */
#include "game/items/UIShopDetail.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UIShopController.h"
#include "game/items/UIShopSlot.h"
#include "game/playerdata/RingHistory.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/BaseIapController.h"
#include "game/services/QMobileNativeMessage.h"

namespace {
// Setup compares the id of a lone requirement with this one to recognise an entry priced in gems
// alone.
constexpr const char* kGemId = "ITEM-26";

// Falls back to the id itself when there is no localization manager, so a label shows the raw key
// instead of staying blank.
std::string Local(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : id;
}

}  // namespace

// Built anew on each call from the entry's current group, so Setup and Trade both see the present
// rows. Without a save the tier counts as 0, and without an entry the list is empty.
std::vector<ItemData::CraftReq> UIShopDetail::Requirements() const {
    if (!activeItemCraft) return {};
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return activeItemCraft->GetCraftReqByGroupID(
        activeItemCraft->currentGroupId, activeItemCraft->scaleWithTier, slot ? slot->MaxItemTier() : 0);
}

// Decided by the catalogue name containing "Coin", case included, so renaming an item can change
// how it is sold. Setup hides the gem button for such an item, and Trade checks its price against
// the gem balance even when useGem is false.
bool UIShopDetail::IsCoinPack() const {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item =
        catalogue && activeItemCraft ? catalogue->GetItem(activeItemCraft->itemId) : nullptr;
    return item && item->name.find("Coin") != std::string::npos;
}

void UIShopDetail::Open(const ItemData::CraftPtr& item) {
    if (!item) {
        engine::Log::Warning("Item is null, cannot open Item Display UI");
        return;
    }
    activeItemCraft = item;
    Setup();
    ScHelper::FindAndLocalizedTexts(this);
}

// Runs on opening and again after a completed purchase, so it first drops any gem pack detour left
// from before. Without an entry it stops there and leaves the widgets as they were.
void UIShopDetail::Setup() {
    tempIAPItemCraft.reset();
    insufficientFlow = false;
    reqGemOnly = false;
    if (!activeItemCraft) return;
    const std::vector<ItemData::CraftReq> reqs = Requirements();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(activeItemCraft->itemId) : nullptr;
    // Only a box entry is looked up among the treasures. The cell prefers a plain item over the
    // box, while the title prefers the box's specialID; a plain entry "ITEM-206" gets the text key
    // "ITEM-206_title".
    ItemData::ShopPtr box = activeItemCraft->isTreasure && catalogue
                                ? catalogue->GetTreasureByID(activeItemCraft->itemId)
                                : nullptr;
    if (UIInventorySlot* cell = itemSlot.get()) {
        cell->EmptyThis();
        if (item)
            cell->UpdateThis(*item, 0, CachedObjectTag::SHOP_SLOT);
        else if (box)
            cell->UpdateThis(*box, 0, CachedObjectTag::SHOP_SLOT);
    }
    if (engine::Text* title = itemTitle.get())
        title->setText(Local((box ? box->specialID : activeItemCraft->itemId) + "_title"));
    if (engine::Text* price = priceLabel.get()) price->setText(UIShopSlot::PriceText(reqs));
    hasIAP = false;
    for (const auto& r : reqs)
        if (r.type == ItemData::CraftReq::Type::IAP) hasIAP = true;
    // True only for exactly one row with the gem id; gems together with another requirement count
    // as a mixed price and keep the trade button.
    reqGemOnly = reqs.size() == 1 && reqs[0].itemId == kGemId;
    InventoryController* inventory = INVENTORY();
    // The rows are valued through the inventory in the IAP shop or for a gem-only entry;
    // otherwise, or with no inventory, the entry's own gemValue is used. The result is what the
    // button shows, what Trade tests the balance against and what a box is charged.
    totalGemsNeeded = (Global::useIAPShop || reqGemOnly) && inventory
                          ? inventory->GetTotalGemValue(reqs, true)
                          : activeItemCraft->gemValue;
    if (engine::Text* label = btnGemAmountLabel.get()) label->setText(std::to_string(totalGemsNeeded));
    engine::Button* gem = btnDiamond.get();
    engine::Button* trade = btnTrade.get();
    if (gem) gem->setInteractable(true);
    if (trade) trade->setInteractable(inventory && inventory->CanTrade(reqs));
    // The ban on gems is tested first, so it wins even over a gem-only price.
    if (activeItemCraft->cannotBuyWithGem) {
        if (gem) gem->gameObject()->SetActive(false);
    } else if (reqGemOnly) {
        if (trade) trade->gameObject()->SetActive(false);
        if (gem) gem->gameObject()->SetActive(true);
    } else {
        if (trade) trade->gameObject()->SetActive(true);
        // A price with a store row, or a coin pack, leaves the trade button as the only way to
        // pay.
        if (gem) gem->gameObject()->SetActive(!hasIAP && !IsCoinPack());
    }
}

// The name comes from the title label, so Setup must have filled it. The answer comes through a
// callback, which holds a Ref and checks it, so a screen that has gone by then is not touched.
void UIShopDetail::AskPayWithGems() {
    const std::string name = Misc::UppercaseFirst(itemTitle.get() ? itemTitle->text() : std::string());
    LocalizationManager* lm = Lm();
    engine::Ref<UIShopDetail> self(this);
    QMobileNativeDialog(
        "purchase_with_gems",
        lm ? lm->GetLocalText("purchase_with_gems_msg", {name, std::to_string(totalGemsNeeded)})
           : std::string("purchase_with_gems_msg"),
        "btn_yes", "btn_no", [self] {
            if (UIShopDetail* d = self.get()) d->Trade(true);
        });
}

void UIShopDetail::OnBtn_Trade() {
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // In the IAP shop, or for a gem-only price, the trade button also means paying with gems and
    // asks first. The "headquarters_lobby" world is exempt and trades the requirements directly.
    if ((Global::useIAPShop || reqGemOnly) && !(world && world->worldID == "headquarters_lobby"))
        AskPayWithGems();
    else
        Trade(false);
}

void UIShopDetail::OnBtn_Diamond() {
    AskPayWithGems();
}

void UIShopDetail::ShowNotEnoughGems() {
    engine::Ref<UIShopDetail> self(this);
    QMobileNativeDialog("not_enuf_gems", "not_enuf_gems_msg", "btn_yes", "btn_no", [self] {
        if (UIShopDetail* d = self.get()) d->AlternateGemPurchaseMethod();
    });
}

// Starts from a fresh tradingResult, so nothing from an earlier attempt leaks into this one. An
// early return, for a dialog or for the store, leaves success unset and skips TradingComplete.
void UIShopDetail::Trade(bool useGem) {
    insufficientFlow = false;
    tradingResult = TradingResult{};
    tradingResult.useGem = useGem;
    const ItemData::CraftPtr entry = activeItemCraft;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InventoryController* inventory = INVENTORY();
    if (!entry || !slot || !inventory) return;

    // A store product is paid for outside the game, so useGem and the requirements play no part,
    // and nothing is granted until the store reports back.
    if (BaseIapController::IsStoreProduct(entry->storeId)) {
        BaseIapController* store = BaseIapController::Instance();
        if (!store) {
            engine::Log::Warning("Shop: no purchase service; the store entry cannot be bought");
            return;
        }
        tradingResult.isIAP = true;
        // Noted before PurchaseItem because IAPPurchaseComplete compares the result with it.
        // Removing the listener before adding it keeps a second tap from handling one result
        // twice.
        pendingStoreId_ = entry->storeId;
        store->OnPurchaseComplete.RemoveListener(this, &UIShopDetail::IAPPurchaseComplete);
        store->OnPurchaseComplete.AddListener(this, &UIShopDetail::IAPPurchaseComplete);
        store->PurchaseItem(entry->storeId);
        return;
    }
    const std::vector<ItemData::CraftReq> reqs = Requirements();
    UIShopController* shop = currentShop.get();
    // Yes repeats the purchase with gems, which then goes through the gem balance check like any
    // other gem payment.
    auto notEnoughGold = [this] {
        engine::Ref<UIShopDetail> self(this);
        QMobileNativeDialog("not_enuf_gold",
                            Lm() ? Lm()->GetLocalText("not_enuf_gold_msg", {std::to_string(totalGemsNeeded)})
                                 : std::string("not_enuf_gold_msg"),
                            "btn_yes", "btn_no", [self] {
                                if (UIShopDetail* d = self.get()) d->Trade(true);
                            });
    };
    if (entry->isTreasure) {
        if (Global::showLog) engine::Log::Infof("is treasureee! {}", totalGemsNeeded);
        // A balance equal to the price is enough: 50 gems against 50 leaves 0 and passes, while 49
        // leaves -1 and opens the gem pack offer.
        if (useGem && slot->gem - totalGemsNeeded < 0) {
            ShowNotEnoughGems();
            return;
        }
        // Coins are checked before the trade, which would otherwise give the box unpaid.
        if (!useGem && !inventory->CanTrade(reqs)) {
            notEnoughGold();
            return;
        }
        // The loot is copied from the contents the shop rolled in advance, so the box yields what
        // was revealed and a later reroll cannot alter it. With no shop or no stored contents the
        // list stays empty.
        InventoryController::Stacks loots;
        if (const UIShopController::TreasureStorage* stored =
                shop ? shop->GetTreasureStorage(entry->itemId) : nullptr)
            for (const auto& s : stored->itemList) loots.push_back(std::make_shared<ItemData::SimpleItem>(s));
        // Charged what the screen shows, not the rows' own gem value.
        tradingResult.success = inventory->TreasureTrade(entry, loots, useGem, useGem ? totalGemsNeeded : -1);
        if (tradingResult.success && useGem)
            slot->CountGemUse(SaveSlot::GemUseLocation::TREASURE, totalGemsNeeded);
    } else {
        const bool coinPack = IsCoinPack();
        if (!useGem && !inventory->CanTrade(reqs) && !coinPack) {
            notEnoughGold();
            return;
        }
        // A coin pack skips the requirement check above and must pass this one instead, whichever
        // button was used.
        if ((useGem || coinPack) && slot->gem - totalGemsNeeded < 0) {
            ShowNotEnoughGems();
            return;
        }
        tradingResult.success = inventory->Trade(entry, useGem, false, totalGemsNeeded, -1);
        if (tradingResult.success && useGem)
            slot->CountGemUse(RingHistory::ShopGemUse(entry->itemId), totalGemsNeeded);
        // This item also counts as a bundle purchase, however it was paid for.
        if (tradingResult.success && entry->itemId == "ITEM-206")
            if (BundleController* bundles = BundleController::Instance())
                bundles->PurchaseBundle("alacrity_bundle");
    }
    TradingComplete(tradingResult);
}

// Asks for a pack by the full price, not by the shortfall: with 30 gems and a price of 80 it
// passes 80. Setting both insufficientFlow and isIAP is what later makes TradingComplete go on to
// buy the entry.
void UIShopDetail::AlternateGemPurchaseMethod() {
    MainController* main = MAIN_GAME();
    tempIAPItemCraft = main ? main->GetNeededStoreItem(totalGemsNeeded) : nullptr;
    BaseIapController* store = BaseIapController::Instance();
    if (!tempIAPItemCraft || tempIAPItemCraft->storeId.empty() || !store) {
        engine::Log::Warning(
            "UIShopDetail.AlternateGemPurchaseMethod():: Store ID is empty. Consult developer.");
        tempIAPItemCraft.reset();
        return;
    }
    insufficientFlow = true;
    tradingResult.isIAP = true;
    pendingStoreId_ = tempIAPItemCraft->storeId;
    store->OnPurchaseComplete.RemoveListener(this, &UIShopDetail::IAPPurchaseComplete);
    store->OnPurchaseComplete.AddListener(this, &UIShopDetail::IAPPurchaseComplete);
    store->PurchaseItem(tempIAPItemCraft->storeId);
}

void UIShopDetail::IAPPurchaseComplete(const PurchaseResult& result) {
    // A restore re-announces a purchase paid for before: it was granted then; keep waiting.
    if (result.isReplay) return;
    // Someone else's purchase: keep waiting for ours.
    if (result.product && result.product->definition.id != pendingStoreId_) return;
    BaseIapController* store = BaseIapController::Instance();
    // One request takes one result, so the listener goes as soon as ours has arrived. A result
    // that carries no product passes the id test above and is taken as ours.
    if (store) store->OnPurchaseComplete.RemoveListener(this, &UIShopDetail::IAPPurchaseComplete);
    pendingStoreId_.clear();
    // A result caught here ends the attempt: nothing is granted and TradingComplete is not called.
    if (IsUnnamedSuccess(result, "Shop detail")) {
        tempIAPItemCraft.reset();
        insufficientFlow = false;
        return;
    }
    tradingResult.success = result.isSucess;
    if (result.isSucess) {
        // During the detour the pack is granted here, not the entry; the entry follows when
        // TradingComplete calls Trade(true).
        ItemData::CraftPtr product =
            insufficientFlow && tempIAPItemCraft ? tempIAPItemCraft : activeItemCraft;
        if (InventoryController* inventory = INVENTORY(); inventory && product)
            inventory->Trade(product, false, true, -1, -1);
        tempIAPItemCraft.reset();
        if (Global::showLog) engine::Log::Info("IAP Success");
        QMobileNativeMessage("purchase_success", "purchase_success_msg", "btn_ok");
    } else {
        tradingResult.message = std::string(PurchaseFailureReasonName(result.failedReason));
        if (Global::showLog) engine::Log::Infof("IAP Failed: {}", tradingResult.message);
        if (store) store->ShowErrorMessage(result.failedReason);
        // Nothing pending survives a failure, so a later success cannot buy twice.
        tempIAPItemCraft.reset();
        insufficientFlow = false;
    }
    // On success the flag must still be set at this point, since TradingComplete reads the copy;
    // Trade clears the member when it runs again.
    tradingResult.insufficientFlow = insufficientFlow;
    TradingComplete(tradingResult);
}

// Takes its result by value, because the nested Trade(true) overwrites the tradingResult member. A
// failure returns before any sound, save or navigation, so the screen stays open.
void UIShopDetail::TradingComplete(TradingResult result) {
    MainController* main = MAIN_GAME();
    UIShopController* shop = currentShop.get();
    if (!result.success) return;
    if (main) main->PlayAudio("ui_merchant_trade", true);
    // The pack has been paid for and its gems granted, so the entry is now bought with gems. That
    // run starts with insufficientFlow false, so its own completion takes the normal path below
    // instead of looping.
    if (result.isIAP && result.insufficientFlow) {
        Trade(true);
        return;
    }
    if (!result.isIAP && !result.useGem) {
        Setup();
        if (main) main->SaveGame(false, false);
        if (shop) shop->PurchasedItem(activeItemCraft);
        // Cancels the earlier timer so that only the latest purchase counts: bought at 0 s and
        // again at 1 s, the tooltip hides at 3 s and not at 2 s.
        engine::Tweens::Kill(kTooltipDelay);
        engine::Ref<UIShopDetail> self(this);
        engine::Tweens::DelayedCall(this, 2.0f, [self] {
            if (UIShopDetail* d = self.get()) d->KillTooltip();
        }).SetId(kTooltipDelay);
        OnBtn_Back(true);
        return;
    }
    Setup();
    if (main) main->SaveGame(false, false);
    if (shop) {
        // The purchase is booked before the cells are rebuilt, so they are drawn from the updated
        // stock.
        shop->PurchasedItem(activeItemCraft);
        shop->Setup();
    }
    OnBtn_Back(true);
}

void UIShopDetail::OnBtn_Back(bool fromSuccess) {
    PopupManager* popups = PopupManager::Instance();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item =
        catalogue && activeItemCraft ? catalogue->GetItemAll(activeItemCraft->itemId) : nullptr;
    // Only a successful purchase of armour that is not a potion leads to the equip view;
    // everything else returns to the previous popup.
    if (fromSuccess && item && item->isArmour() && !item->isPotion() && popups) {
        engine::GameObject* panel = nullptr;
        // A missing popup is logged and leaves panel null, so the lookup below falls back to the
        // existing display instance and the purchase still ends normally.
        try {
            panel = popups->OpenPopup("Item Display");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Shop: {}", e.what());
        }
        UIItemDisplay* display =
            panel ? panel->GetComponentInChildren<UIItemDisplay>(true) : UIItemDisplay::Instance();
        if (display)
            display->Open(std::make_shared<ItemData::SimpleItem>(item->Simple(1)), UIItemDisplay::Type::EQUIP,
                          CachedObjectTag::SHOP_SLOT);
        popups->HidePopup(gameObject());
        popups->ClearPopup("Shop Detail");
        return;
    }
    if (popups) popups->OpenPreviousPopup(true, false);
}

// Reached from the delayed call and from OnDisable; dropping the reference makes a second call do
// nothing.
void UIShopDetail::KillTooltip() {
    if (engine::GameObject* tip = tooltip.get()) tip->SetActive(false);
    tooltip = {};
}

void UIShopDetail::OnDisable() {
    tempIAPItemCraft.reset();
    insufficientFlow = false;
    KillTooltip();
}

// The store event holds a listener bound to this object, so it must be removed before the object
// goes, or a late result would call into a destroyed screen.
void UIShopDetail::OnDestroy() {
    if (BaseIapController* store = BaseIapController::Instance())
        store->OnPurchaseComplete.RemoveListener(this, &UIShopDetail::IAPPurchaseComplete);
    Singleton<UIShopDetail>::OnDestroy();
}
