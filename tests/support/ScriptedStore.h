#pragma once
// A store that records what it was asked to sell and answers when the test says.
#include <string>
#include <vector>

#include "game/services/BaseIapController.h"

class ScriptedStore : public BaseIapController {
  public:
    std::vector<std::string> bought;
    /// The reason a failed answer gives.
    PurchaseFailureReason failure = PurchaseFailureReason::UserCancelled;
    void Init() override {}
    void RestorePurchase() override {}
    void PurchaseItem(const std::string& id) override { bought.push_back(id); }
    /// Answers a purchase of `id`.
    void Answer(const std::string& id, bool success) {
        PurchaseResult r;
        r.isSucess = success;
        r.failedReason = failure;
        Quillora::InAppPurchases::Product product;
        product.definition.id = id;
        r.product = product;
        OnPurchaseCompleteEventHandler(r);
    }
    std::string_view typeName() const override { return "ScriptedStore"; }
};
