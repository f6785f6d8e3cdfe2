#pragma once
// The outcome of one store purchase or restore as the purchase controller reports it, and the
// product snapshot it carries: a copy of the store's product at the moment of the answer. A
// result that only says a restore has ended carries no product. A replayed purchase (a restore
// re-announcing an owned product) is marked, so the screens that grant for their own purchase can
// tell it from a new one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Store.h"

namespace Quillora::InAppPurchases {

using ProductType = engine::platform::StoreProductType;
using PurchaseFailureReason = engine::platform::PurchaseFailure;

enum class PayoutType { Other = 0, Currency = 1, Item = 2, Resource = 3 };

struct PayoutDefinition {
    PayoutType type = PayoutType::Other;
    std::string typeString;
    std::string subtype;
    double quantity = 0.0;
    std::string data;
};

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    bool enabled = false;
    std::vector<PayoutDefinition> payouts;
    /// Empty when the store's product has none.
    std::optional<PayoutDefinition> payout;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionID;
    bool hasReceipt = false;
    std::string receipt;
    /// Delivered but not yet confirmed: the goods are still owed (a crash came between).
    bool pendingTransaction = false;
};

}  // namespace Quillora::InAppPurchases

using PurchaseFailureReason = Quillora::InAppPurchases::PurchaseFailureReason;

/// The reason's enumeration name ("PurchasingUnavailable", "UserCancelled", ...).
std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

struct PurchaseResult {
    bool isSucess = false;
    /// 0 unless set, so a success also reads PurchasingUnavailable.
    PurchaseFailureReason failedReason = PurchaseFailureReason::PurchasingUnavailable;
    std::optional<Quillora::InAppPurchases::Product> product;
    /// Re-announced by a restore: paid for before, not bought now.
    bool isReplay = false;
};

/// A success that names no product cannot be told from the end of a restore, so it pays for
/// nothing: true for such a result, with one log line naming the screen `who` that drops its
/// pending purchase.
bool IsUnnamedSuccess(const PurchaseResult& result, std::string_view who);
