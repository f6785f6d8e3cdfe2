/*
 * Draws one shop row into its cell and carries its purchase from the click to the reward.
 * UpdateThis keeps the row in activeItemCraft, and a click leads to Trade, which either settles at
 * once through the inventory or asks the store and leaves the rest to IAPPurchaseComplete. Settled
 * attempts go on to TradingComplete, which books and saves them. When gems are short, a gem pack
 * is bought first, and TradingComplete then calls Trade again for the row itself. That detour is
 * remembered in tradingResult, insufficientFlow and tempIAPItemCraft, so these must be set before
 * the store is called.
 */
#include "game/items/UIPremiumShopSlot.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPremiumShopController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/BaseIapController.h"
#include "game/services/QMobileNativeMessage.h"

namespace {
constexpr const char* kNoStoreIdWarning =
    "UIShopDetail.AlternateGemPurchaseMethod():: Store ID is empty. Consult developer.";

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
std::string Thousands(int value) {
    return invariant::FormatNumber(value, "N0");
}
}  // namespace

// Looks the store id up among the server settings, where the value may be a string or an integer.
// A missing id gives no badge silently, while a value of another type is logged, because text then
// stays empty.
std::optional<int> UIPremiumShopSlot::DiscountPercent(std::string_view storeId) {
    InitController* init = InitController::Instance();
    if (!init || storeId.empty() || !init->gameSettings.is_object()) return std::nullopt;
    auto it = init->gameSettings.find(std::string(storeId));
    if (it == init->gameSettings.end()) return std::nullopt;
    std::string text;
    if (it->is_string())
        text = it->get<std::string>();
    else if (it->is_number_integer())
        text = std::to_string(it->get<std::int64_t>());
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "15" gives 15, but "15%" stops at the percent sign and is
    // refused, as is a number too large for an int. "-5" does parse; UpdateThis hides the badge
    // for it by testing for more than 0.
    if (text.empty() || ec != std::errc{} || ptr != end) {
        engine::Log::Warningf("Premium shop: the discount of {} is not a whole number; no badge", storeId);
        return std::nullopt;
    }
    return value;
}

void UIPremiumShopSlot::UpdateThis(const ItemData::CraftPtr& entry) {
    if (!entry) return;
    activeItemCraft = entry;
    const std::optional<int> discount = DiscountPercent(entry->storeId);
    const bool badge = discount && *discount > 0;
    Show(discountBackground.get(), badge);
    if (badge) SetText(discountLabel.get(), "-" + std::to_string(*discount) + "%");

    engine::Text* price = priceLabel.get();
    if (entry->storeId.empty()) {
        // The price is the quantity of the first requirement, or 0 when the row has none. It is
        // kept in totalGemsNeeded, which the question, the balance checks and the payment read
        // later, so a row must be drawn here before it is traded.
        std::vector<ItemData::CraftReq> reqs = entry->GetCraftReqByGroupID("", false, 0);
        totalGemsNeeded = reqs.empty() ? 0 : reqs.front().quantity;
        SetText(price, std::to_string(totalGemsNeeded));
        if (price) {
            engine::Vector3 at = price->transform()->localPosition();
            // Moves the price left while the button icon is shown. The store branch below sets x
            // back to 0, since the same cell may be redrawn with the other kind of row.
            at.x = -30.0f;
            price->transform()->setLocalPosition(at);
        }
        SetText(quantity.get(), Thousands(UIPremiumShopController::ConvertCoinQuantity(entry->quantity)));
        Show(buttonIcon.get(), true);
        isGem = true;
        return;
    }
    std::optional<Quillora::InAppPurchases::Product> product =
        BaseIapController::ListedProduct(entry->storeId);
    if (product) {
        SetText(price, product->metadata.localizedPriceString);
        if (price) {
            engine::Vector3 at = price->transform()->localPosition();
            at.x = 0.0f;
            price->transform()->setLocalPosition(at);
        }
        if (auto* b = purchaseButton.get()) b->setInteractable(true);
    } else {
        // Without a listed product there is no localized price to show, so the button stays off
        // until a later UpdateThis finds one.
        if (auto* b = purchaseButton.get()) b->setInteractable(false);
        SetText(price, "\u2219 \u2219 \u2219");
    }
    Show(buttonIcon.get(), false);
    SetText(quantity.get(), Thousands(entry->quantity));
    isGem = false;
}

void UIPremiumShopSlot::OnClick() {
    if (!activeItemCraft) return;
    if (!activeItemCraft->storeId.empty()) {
        Trade(false);
        return;
    }
    LocalizationManager* lm = Lm();
    const std::string coins =
        Thousands(UIPremiumShopController::ConvertCoinQuantity(activeItemCraft->quantity));
    // The answer comes later, when the cell may be gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<UIPremiumShopSlot> self(this);
    QMobileNativeDialog(
        "purchase_confirm_gems_to_coins",
        lm ? lm->GetLocalText("purchase_confirm_gems_to_coins_msg", {std::to_string(totalGemsNeeded), coins})
           : std::string("purchase_confirm_gems_to_coins_msg"),
        "btn_yes", "btn_no", [self] {
            if (UIPremiumShopSlot* s = self.get()) s->ConfirmBuyYesGold();
        });
}

// Goes by the catalogue name, not the id: the match is case-sensitive and may sit anywhere in the
// name, so renaming an item can change how Trade charges for it.
bool UIPremiumShopSlot::IsCoin() const {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!catalogue || !activeItemCraft) return false;
    ItemData::ItemPtr item = catalogue->GetItem(activeItemCraft->itemId);
    return item && item->name.find("Coin") != std::string::npos;
}

void UIPremiumShopSlot::ShowNotEnoughGems() {
    engine::Ref<UIPremiumShopSlot> self(this);
    QMobileNativeDialog("not_enuf_gems", "not_enuf_gems_msg", "btn_yes", "btn_no", [self] {
        if (UIPremiumShopSlot* s = self.get()) s->AlternateGemPurchaseYesMethod();
    });
}

// Starts an attempt from a clean state, so nothing of an earlier top-up carries over. The early
// returns below, for a missing service, a question to the player or a store purchase, skip
// TradingComplete; a store purchase reaches it through IAPPurchaseComplete.
void UIPremiumShopSlot::Trade(bool useGem) {
    insufficientFlow = false;
    tradingResult = TradingResult{};
    tradingResult.useGem = useGem;
    const ItemData::CraftPtr row = activeItemCraft;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InventoryController* inventory = INVENTORY();
    if (!row || !slot || !inventory) return;

    if (BaseIapController::IsStoreProduct(row->storeId)) {
        BaseIapController* store = BaseIapController::Instance();
        if (!store) {
            engine::Log::Warning("Premium shop: no purchase service; the store row cannot be bought");
            return;
        }
        tradingResult.isIAP = true;
        // Removing before adding keeps a repeated click from registering the cell twice, which
        // would handle one answer two times. The listener is in place before PurchaseItem, so even
        // an immediate answer is heard.
        store->OnPurchaseComplete.RemoveListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
        store->OnPurchaseComplete.AddListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
        store->PurchaseItem(row->storeId);
        return;
    }
    UIPremiumShopController* shop = UIPremiumShopController::Instance();
    bool traded = false;
    if (row->isTreasure) {
        // A balance equal to the price is enough: 50 gems against 50 leaves 0 and passes, 49
        // leaves -1 and brings up the question.
        if (slot->gem - totalGemsNeeded < 0) {
            ShowNotEnoughGems();
            return;
        }
        const UIPremiumShopController::TreasureStorage* roll =
            shop ? shop->GetTreasureStorage(row->itemId) : nullptr;
        // A copy of the list, because ReinitTreasureStorage below replaces the roll of this box
        // while loots is still what was handed over.
        InventoryController::Stacks loots = roll ? roll->itemList : InventoryController::Stacks{};
        traded = inventory->TreasureTrade(row, loots, useGem, totalGemsNeeded);
        if (traded) {
            slot->gemUseHistory.at(4) += totalGemsNeeded;
            for (const auto& loot : loots)
                if (loot) loot->fromTB = true;
            if (shop) {
                // Must be filled before TradingComplete runs, as PurchasedItem then shows the
                // reveal from it.
                shop->lastGivenRoll_ = loots;
                shop->ReinitTreasureStorage(row->itemId);
            }
        }
    } else {
        const bool coin = IsCoin();
        // Only a row that is neither paid in gems nor a coin item is checked against its own
        // requirements; the other cases compare the gem balance with totalGemsNeeded.
        if (!useGem && !coin) {
            if (!inventory->CanTrade(row->GetCraftReqByGroupID("", false, 0))) {
                engine::Ref<UIPremiumShopSlot> self(this);
                QMobileNativeDialog(
                    "not_enuf_gold",
                    Lm() ? Lm()->GetLocalText("not_enuf_gold_msg", {std::to_string(totalGemsNeeded)})
                         : std::string("not_enuf_gold_msg"),
                    "btn_yes", "btn_no", [self] {
                        if (UIPremiumShopSlot* s = self.get()) s->AlternatePurchaseYesMethod();
                    });
                return;
            }
        } else if (slot->gem - totalGemsNeeded < 0) {
            ShowNotEnoughGems();
            return;
        }
        // -1 stands for no gem price. With useGem the amount is converted for the player's tier,
        // matching the figure drawn in the cell and shown in the question; otherwise the row's own
        // quantity is passed.
        const int gems = useGem || coin ? totalGemsNeeded : -1;
        const int amount =
            useGem ? UIPremiumShopController::ConvertCoinQuantity(row->quantity) : row->quantity;
        traded = inventory->Trade(row, useGem, false, gems, amount);
        if (useGem && traded) slot->gemUseHistory.at(3) += totalGemsNeeded;
    }
    tradingResult.success = traded;
    TradingComplete(tradingResult);
}

void UIPremiumShopSlot::AddHistory(int index, int amount) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Only the eight cell positions have a counter.
    if (!slot || index < 0 || static_cast<std::size_t>(index) >= slot->purchaseHistory.size()) return;
    slot->purchaseHistory[static_cast<std::size_t>(index)] += amount;
}

void UIPremiumShopSlot::TradingComplete(TradingResult result) {
    engine::Log::Infof("isiap: {}, use gem: {}, success: {}, insuff flow: {}", result.isIAP, result.useGem,
                       result.success, result.insufficientFlow);
    MainController* main = MAIN_GAME();
    UIPremiumShopController* shop = UIPremiumShopController::Instance();
    const ItemData::CraftPtr row = activeItemCraft;
    // A failed attempt skips the booking and goes straight to the save.
    if (result.success && row) {
        if (main) main->PlayAudio("ui_merchant_trade", true);
        // The pack has arrived, so the row the player wanted is paid now. Trade clears
        // insufficientFlow and tradingResult first, which keeps this branch from being entered
        // again for the same pack.
        if (result.isIAP && result.insufficientFlow) {
            Trade(true);
            return;
        }
        if (result.isIAP) {
            if (shop) shop->PurchasedItem(row, -1);
            AddHistory(slotIndex, row->quantity);
        } else if (result.useGem) {
            const int q = UIPremiumShopController::ConvertCoinQuantity(row->quantity);
            if (shop) shop->PurchasedItem(row, q);
            // Coins are counted in whole thousands, by integer division: 12500 adds 12. The
            // conversion repeats the one in Trade so that the reveal and the counter agree with
            // the amount traded.
            AddHistory(slotIndex, q / 1000);
        } else {
            if (shop) shop->PurchasedItem(row, -1);
            AddHistory(slotIndex, isGem ? row->quantity : row->quantity / 1000);
        }
    }
    if (main) main->SaveGame(false, false);
}

void UIPremiumShopSlot::IAPPurchaseComplete(const PurchaseResult& result) {
    // A restore re-announces a purchase paid for before: it was granted then; keep waiting.
    if (result.isReplay) return;
    // During a top-up the answer belongs to the pack, not to the row in the cell, so the pack's id
    // takes precedence.
    const std::string expected = tempIAPItemCraft  ? tempIAPItemCraft->storeId
                                 : activeItemCraft ? activeItemCraft->storeId
                                                   : std::string();
    // Another purchase's answer is not this cell's to grant.
    if (result.product && result.product->definition.id != expected) return;
    // Unsubscribes only after the two checks above, so a replay or a foreign answer leaves the
    // cell still waiting for its own.
    BaseIapController* store = BaseIapController::Instance();
    if (store) store->OnPurchaseComplete.RemoveListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
    if (IsUnnamedSuccess(result, "Premium shop")) {
        tempIAPItemCraft.reset();
        insufficientFlow = false;
        return;
    }
    tradingResult.success = result.isSucess;
    InventoryController* inventory = INVENTORY();
    if (result.isSucess) {
        if (tempIAPItemCraft) {
            // A reference into the pack, so the pack may be released only after its last use.
            const std::string& id = tempIAPItemCraft->storeId;
            if (insufficientFlow && !id.empty()) {
                const char last = id.back();
                // The pack usually sits in another cell, whose position is taken from the last
                // digit of its id: '3' gives index 2. An id ending in '0', '9' or a letter is not
                // counted.
                if (last >= '1' && last <= '8') AddHistory(last - '1', tempIAPItemCraft->quantity);
            }
            if (inventory) inventory->Trade(tempIAPItemCraft, false, true, -1, -1);
            tempIAPItemCraft.reset();
        } else if (inventory && activeItemCraft) {
            inventory->Trade(activeItemCraft, false, true, -1, -1);
        }
        if (result.product) {
            engine::Log::Info("IAP Success");
            QMobileNativeMessage("purchase_success", "purchase_success_msg", "btn_ok");
        }
    } else {
        tradingResult.message = std::string(PurchaseFailureReasonName(result.failedReason));
        engine::Log::Infof("IAP Failed: {}", tradingResult.message);
        if (store) store->ShowErrorMessage(result.failedReason);
        // The pack was not bought: nothing of this top-up may be granted later.
        tempIAPItemCraft.reset();
    }
    // Copied before the flag is cleared, so TradingComplete still learns that this was a top-up.
    // After a success the flag stays set until Trade resets it.
    tradingResult.insufficientFlow = insufficientFlow;
    if (!result.isSucess) insufficientFlow = false;
    TradingComplete(tradingResult);
}

// Runs Trade from the top, so the gem balance is checked there and a shortage leads on to the gem
// pack question.
void UIPremiumShopSlot::AlternatePurchaseYesMethod() {
    insufficientGemFlow = true;
    Trade(true);
}

void UIPremiumShopSlot::AlternateGemPurchaseYesMethod() {
    MainController* main = MAIN_GAME();
    // Asks for a pack by the full price, not the shortfall: with 60 gems held and a price of 80 it
    // passes 80, not 20.
    tempIAPItemCraft = main ? main->GetNeededStoreItem(totalGemsNeeded) : nullptr;
    BaseIapController* store = BaseIapController::Instance();
    if (!tempIAPItemCraft || tempIAPItemCraft->storeId.empty() || !store) {
        // The same warning covers three cases: no pack was found, the pack has no store id, or
        // there is no purchase service.
        engine::Log::Warning(kNoStoreIdWarning);
        tempIAPItemCraft.reset();
        return;
    }
    // TradingComplete returns to the row only when both flags are set, so they are set before the
    // purchase starts.
    tradingResult.isIAP = true;
    insufficientFlow = true;
    store->OnPurchaseComplete.RemoveListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
    store->OnPurchaseComplete.AddListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
    store->PurchaseItem(tempIAPItemCraft->storeId);
}

// The store may outlive the cell and its listener list refers to this object, so a late answer
// must not find it there.
void UIPremiumShopSlot::OnDestroy() {
    if (BaseIapController* store = BaseIapController::Instance())
        store->OnPurchaseComplete.RemoveListener(this, &UIPremiumShopSlot::IAPPurchaseComplete);
}
