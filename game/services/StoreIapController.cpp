/*
 * Connects the game's purchase interface to the platform store. Init registers the configured
 * products and the store answers through callbacks, which move currentState and raise the purchase
 * event. Buying, restoring and product lookups work only once OnInitialized has set Ready; before
 * that they report failure or return nothing. Results carry snapshots of store products, and the
 * owned-id preference links purchases to a later restore.
 */
#include "game/services/StoreIapController.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/frame/Global.h"

using engine::platform::Store;
using engine::platform::StoreInitFailure;
using engine::platform::StoreProduct;
using Quillora::InAppPurchases::Product;

// Copies field by field, so the record given to event handlers stays as it was even if the store's
// product changes later.
Product StoreIapController::Snapshot(const StoreProduct& p) {
    Product out;
    out.definition.id = p.definition.id;
    // A product without its own store id reports the game's id instead: id "gems" with an empty
    // store id gives "gems" in both fields.
    out.definition.storeSpecificId =
        p.definition.storeSpecificId.empty() ? p.definition.id : p.definition.storeSpecificId;
    out.definition.type = p.definition.type;
    out.definition.enabled = p.enabled;
    out.metadata.localizedPriceString = p.localizedPriceString;
    out.metadata.localizedTitle = p.localizedTitle;
    out.metadata.localizedDescription = p.localizedDescription;
    out.metadata.isoCurrencyCode = p.isoCurrencyCode;
    out.metadata.localizedPrice = p.localizedPrice;
    out.availableToPurchase = p.availableToPurchase;
    out.transactionID = p.transactionId;
    out.hasReceipt = p.hasReceipt;
    out.receipt = p.receipt;
    out.pendingTransaction = p.pendingTransaction;
    return out;
}

void StoreIapController::Init() {
    std::vector<engine::platform::StoreProductDefinition> products;
    for (const InAppPurchaseItemInfo& info : config.infos) {
        // The platform's store is the one this build plays; its id is the product's store id.
        std::string storeId;
        // The first entry for the current platform wins. An item with no such entry is still
        // registered, with an empty store id.
        for (const IapIdInfo& id : info.iapIdInfos)
            if (id.platform == CurrentDevicePlatform()) {
                storeId = id.itemId;
                break;
            }
        products.push_back({info.id, storeId, info.iapType});
    }
    // The callbacks can run after this controller is gone, so they hold a Ref instead of the raw
    // pointer and do nothing when it yields null.
    engine::Ref<StoreIapController> self(this);
    engine::platform::StoreListener listener;
    listener.onInitialized = [self] {
        if (StoreIapController* c = self.get()) c->OnInitialized();
    };
    listener.onInitializeFailed = [self](StoreInitFailure error) {
        if (StoreIapController* c = self.get()) c->OnInitializeFailed(error);
    };
    listener.onPurchase = [self](const StoreProduct& p) {
        if (StoreIapController* c = self.get()) c->ProcessPurchase(p);
    };
    listener.onPurchaseFailed = [self](const StoreProduct& p, PurchaseFailureReason reason) {
        if (StoreIapController* c = self.get()) c->OnPurchaseFailed(p, reason);
    };
    // The state is not changed here. Until one of the callbacks answers, PurchaseItem and
    // RestorePurchase take their not-ready paths.
    Store::Get().Initialize(std::move(products), engine::platform::Binding::To(this), std::move(listener));
}

void StoreIapController::OnInitialized() {
    m_Controller = true;
    // Owned ids "a" and "b" build "a;b;". The trailing separator does no harm, as ReadPurchasedIds
    // drops empty entries.
    std::string owned;
    for (const InAppPurchaseItemInfo& info : config.infos)
        for (const IapIdInfo& id : info.iapIdInfos)
            if (id.platform == DevicePlatform::ANDROID && IsItemAvailableToPurchase(id.itemId))
                owned += id.itemId + ";";
    // With nothing owned the stored preference is left as it is; otherwise the new list replaces
    // it whole.
    if (!owned.empty()) engine::PlayerPrefs::SetString(PURCHASED_IDS, owned);
    // Set last, so the owned-id list is already written when restores become possible.
    currentState = IapControllerState::Ready;
}

void StoreIapController::OnInitializeFailed(StoreInitFailure error) {
    switch (error) {
        case StoreInitFailure::PurchasingUnavailable:
            engine::Log::Info("Billing disabled!");
            break;
        case StoreInitFailure::NoProductsAvailable:
            engine::Log::Info("No products available for purchase!");
            break;
        case StoreInitFailure::AppNotKnown:
            engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
    // Applies to every failure reason, including a value the switch has no case for.
    currentState = IapControllerState::None;
    engine::Log::Info("Login IAP failed, retry again");
}

void StoreIapController::PurchaseItem(const std::string& productId) {
    if (currentState == IapControllerState::Ready) {
        Store::Get().InitiatePurchase(productId);
        return;
    }
    // A refusal travels through the same event as a real outcome, but with no product attached, so
    // handlers must not assume one.
    PurchaseResult result;
    result.isSucess = false;
    result.failedReason = PurchaseFailureReason::PurchasingUnavailable;
    OnPurchaseCompleteEventHandler(result);
}

void StoreIapController::ProcessPurchase(const StoreProduct& e) {
    // This build plays the Android store, one of the platforms that keep the owned-id list.
    engine::PlayerPrefs::SetString(PURCHASED_IDS, e.definition.id);
    engine::Log::Infof("purchased_ids is {}", e.definition.id);
    PurchaseResult result;
    result.isSucess = true;
    // The snapshot takes along the receipt, transaction id and pending flag, so handlers need no
    // second lookup in the store.
    result.product = Snapshot(e);
    // The store hears the purchase complete from the screen that grants it
    // (ConfirmPendingPurchase), so a crash before the grant leaves it owed, not lost.
    OnPurchaseCompleteEventHandler(result);
}

// Unlike the refusal in PurchaseItem, this result names the product that failed.
void StoreIapController::OnPurchaseFailed(const StoreProduct& item, PurchaseFailureReason failedReason) {
    PurchaseResult result;
    result.isSucess = false;
    result.failedReason = failedReason;
    result.product = Snapshot(item);
    OnPurchaseCompleteEventHandler(result);
}

// Passed on without a Ready check, unlike PurchaseItem.
void StoreIapController::ConfirmPendingPurchase(const std::string& productId) {
    Store::Get().ConfirmPendingPurchase(productId);
}

// Raises one purchase event per stored id and then a single restore event. A stored "a;b;" gives
// two replays followed by the closing success; when not Ready, only a failed restore event is
// raised.
void StoreIapController::RestorePurchase() {
    if (currentState != IapControllerState::Ready) {
        PurchaseResult failed;
        failed.isSucess = false;
        OnRestorePurchaseEventHandler(failed);
        engine::Log::Info("Restore Purchases fail");
        return;
    }
    for (const std::string& id : ReadPurchasedIds(engine::PlayerPrefs::GetString(PURCHASED_IDS, ""))) {
        PurchaseResult replay;
        replay.isSucess = true;
        // Empty when the store does not know the id; the replay is still raised as a success, so
        // handlers have to check the product.
        replay.product = GetProduct(id);
        // Lets handlers tell a restored item from a new purchase, since both arrive through the
        // same event.
        replay.isReplay = true;
        OnPurchaseCompleteEventHandler(replay);
    }
    // Raised even when the list was empty: success means the replay ran through, not that
    // something was owned.
    PurchaseResult done;
    done.isSucess = true;
    OnRestorePurchaseEventHandler(done);
    engine::Log::Info("Restore Purchases success");
}

std::vector<std::string> StoreIapController::ReadPurchasedIds(std::string_view stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // For "a;;b" the pieces are [0,1) "a", [2,2) empty and skipped, and [3,4) "b"; start then
    // becomes 5, past the size of 4, and the loop ends. Empty text makes one pass and adds
    // nothing.
    while (start <= stored.size()) {
        std::size_t end = stored.find(';', start);
        if (end == std::string_view::npos) end = stored.size();
        // Each piece is copied into its own string, so the result does not depend on the viewed
        // text staying alive.
        if (end > start) ids.emplace_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::optional<Product> StoreIapController::GetProduct(const std::string& _id) {
    // An empty result has two causes: the store is not Ready, or it has no product with this id.
    if (currentState != IapControllerState::Ready) return std::nullopt;
    std::optional<StoreProduct> p = Store::Get().product(_id);
    if (!p) return std::nullopt;
    return Snapshot(*p);
}

// The answer is whether the store holds a receipt for the product, not its availableToPurchase
// flag; an unknown id gives false. There is no Ready check, and OnInitialized relies on that
// because it calls this before setting Ready.
bool StoreIapController::IsItemAvailableToPurchase(const std::string& productId) {
    std::optional<StoreProduct> p = Store::Get().product(productId);
    return p && p->hasReceipt;
}

std::vector<Product> StoreIapController::GetAllProductMetaData() const {
    std::vector<Product> out;
    if (currentState != IapControllerState::Ready) return out;
    for (const StoreProduct& p : Store::Get().products()) out.push_back(Snapshot(p));
    return out;
}

std::string StoreIapController::FailureTextId(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "purchase_message_purchasing_unavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "purchase_message_existing_purchase_pending";
        case PurchaseFailureReason::ProductUnavailable:
            return "purchase_message_product_unavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "purchase_message_signature_invalid";
        case PurchaseFailureReason::UserCancelled:
            return "purchase_message_user_cancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "purchase_message_payment_declined";
        case PurchaseFailureReason::Unknown:
            return "purchase_message_unknown";
        case PurchaseFailureReason::DuplicateTransaction:
            break;
    }
    // ShowErrorMessage reads the empty id as "no text" and blanks the title too.
    return "";
}

void StoreIapController::ShowErrorMessage(PurchaseFailureReason failedReason) {
    const std::string text = FailureTextId(failedReason);
    // For DuplicateTransaction both arguments are empty, and the call is still made.
    ShowFailureMessage(text.empty() ? std::string() : "purchase_failed_title", text);
}
