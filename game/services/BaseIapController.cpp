/*
 * Holds what the purchase controllers share: raising the two result events, deciding which product
 * ids belong to the store, and looking up products that can be sold. ListedProduct goes through
 * the live instance and filters its answer with IsListed, so callers get either a sellable product
 * or nothing.
 */
#include "game/services/BaseIapController.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/frame/LocalizationManager.h"
#include "game/services/QMobileNativeMessage.h"

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an unknown integer.
    return "Unknown";
}

// A failure without a product returns false, since only a success needs one to know what to grant.
// This only detects and logs the case: the caller must stop when it returns true.
bool IsUnnamedSuccess(const PurchaseResult& result, std::string_view who) {
    if (!result.isSucess || result.product) return false;
    engine::Log::Warningf(
        "{}: a purchase success named no product; nothing is granted and the purchase is dropped", who);
    return true;
}

void BaseIapController::OnPurchaseCompleteEventHandler(const PurchaseResult& result) {
    if (!OnPurchaseComplete.empty()) OnPurchaseComplete.Invoke(result);
}

void BaseIapController::OnRestorePurchaseEventHandler(const PurchaseResult& result) {
    if (!OnRestorePurchase.empty()) OnRestorePurchase.Invoke(result);
}

std::string BaseIapController::ProductPrefix() {
    return engine::Settings::Get().GetString("store.productPrefix", "satchelier.");
}

bool BaseIapController::IsStoreProduct(const std::string& storeId) {
    const std::string prefix = ProductPrefix();
    // The prefix may sit anywhere in the id, not just at the start. An empty prefix would match
    // every non-empty id.
    return !storeId.empty() && storeId.find(prefix) != std::string::npos;
}

bool BaseIapController::IsListed(const std::optional<Quillora::InAppPurchases::Product>& product) {
    return product && product->availableToPurchase && !product->metadata.localizedPriceString.empty();
}

std::optional<Quillora::InAppPurchases::Product> BaseIapController::ListedProduct(
    const std::string& productId) {
    BaseIapController* store = Instance();
    if (!store || productId.empty()) return std::nullopt;
    try {
        std::optional<Quillora::InAppPurchases::Product> product = store->GetProduct(productId);
        // An unlisted product falls through to the empty result without a log; only an exception
        // is logged.
        if (IsListed(product)) return product;
    } catch (const std::exception& e) {
        engine::Log::Warningf("Store: no listing for '{}': {}", productId, e.what());
    }
    return std::nullopt;
}

void BaseIapController::ShowFailureMessage(const std::string& title, const std::string& text) {
    QMobileNativeMessage(title, text, "btn_ok");
}
