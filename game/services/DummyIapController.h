#pragma once
// The offline purchase controller: every configured product is on sale and every purchase
// succeeds, answered 0.1 s later on real time (so also while a video stops the game's time).
// A product it does not hold raises std::runtime_error ("Not able to find <id>").
#include <optional>
#include <string>
#include <vector>

#include "game/services/BaseIapController.h"

class DummyIapController : public BaseIapController {
  public:
    std::vector<Quillora::InAppPurchases::Product> availableProducts;
    bool init = false;
    IapControllerState currentState = IapControllerState::None;

    IapControllerState GetIapControllerState() override { return currentState; }
    std::optional<Quillora::InAppPurchases::Product> GetProduct(const std::string& _id) override;
    void Init() override;
    bool IsItemAvailableToPurchase(const std::string& productId) override;
    void PurchaseItem(const std::string& productId) override;
    void RestorePurchase() override;
    void ShowErrorMessage(PurchaseFailureReason failedReason) override;

    /// The fixed English text of a failure reason; empty for DuplicateTransaction and any other.
    static std::string FailureText(PurchaseFailureReason reason);

    std::string_view typeName() const override { return "DummyIapController"; }
};
