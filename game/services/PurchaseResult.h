#pragma once
// The outcome of one store purchase or restore as the purchase controller reports it. A result
// that only says a restore has ended carries no product; a failure's reason is kept for the log.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Store.h"

using PurchaseFailureReason = engine::platform::PurchaseFailure;

/// The reason's enumeration name ("PurchasingUnavailable", "UserCancelled", ...).
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

namespace Quillora::InAppPurchases {

/// A store product as a result names it.
struct Product {
    struct Definition {
        std::string id;
        std::string storeSpecificId;
    };
    Definition definition;
    bool hasReceipt = false;
};

}  // namespace Quillora::InAppPurchases

struct PurchaseResult {
    bool isSucess = false;
    /// 0 unless set, so a success also reads PurchasingUnavailable.
    PurchaseFailureReason failedReason = PurchaseFailureReason::PurchasingUnavailable;
    std::optional<Quillora::InAppPurchases::Product> product;
};

/// A success that names no product cannot be told from the end of a restore, so it pays for
/// nothing: true for such a result, with one log line naming the screen `who` that drops its
/// pending purchase.
bool IsUnnamedSuccess(const PurchaseResult& result, std::string_view who);
