#include "game/services/BaseIapController.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/frame/LocalizationManager.h"
#include "game/services/NativeMessageController.h"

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
    return "Unknown";
}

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

std::optional<engine::platform::StoreProduct> BaseIapController::GetProduct(
    const std::string& storeId) const {
    engine::platform::Store& store = engine::platform::Store::Get();
    std::optional<engine::platform::StoreProduct> product = store.product(storeId);
    if (!product || !product->availableToPurchase || product->localizedPriceString.empty())
        return std::nullopt;
    return product;
}

void BaseIapController::PurchaseItem(const std::string& storeId) {
    engine::platform::Store::Get().InitiatePurchase(storeId);
}

void BaseIapController::ConfirmPendingPurchase(const std::string& storeId) {
    engine::platform::Store::Get().ConfirmPendingPurchase(storeId);
}

void BaseIapController::ShowErrorMessage(PurchaseFailureReason reason) {
    NativeMessageController* messages = NativeMessageController::Instance();
    LocalizationManager* lm = LocalizationManager::Instance();
    if (!messages || !lm) return;
    NativeMessageInfo info;
    info.title = lm->GetLocalText("purchase_failed_title");
    const std::string key = "purchase_message_" + std::string(PurchaseFailureReasonName(reason));
    info.description = lm->GetLocalText(key);
    info.labels = {lm->GetLocalText("btn_ok")};
    messages->Show(std::move(info));
}

std::string BaseIapController::ProductPrefix() {
    return engine::Settings::Get().GetString("store.productPrefix", "satchelier.");
}

bool BaseIapController::IsStoreProduct(const std::string& storeId) {
    const std::string prefix = ProductPrefix();
    return !storeId.empty() && storeId.find(prefix) != std::string::npos;
}
