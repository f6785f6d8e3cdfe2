#include "game/services/BaseIapController.h"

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

void BaseIapController::OnPurchaseCompleteEventHandler(const PurchaseResult& result) {
    if (!OnPurchaseComplete.empty()) OnPurchaseComplete.Invoke(result);
}

void BaseIapController::OnRestorePurchaseEventHandler(const PurchaseResult& result) {
    if (!OnRestorePurchase.empty()) OnRestorePurchase.Invoke(result);
}
