#pragma once
// A store that records what it was asked to sell and confirm, lists the products a test gives
// it (price and receipt), and answers when the test says.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/services/StoreIapController.h"

class ScriptedStore : public BaseIapController {
  public:
    /// What the store lists for one product.
    struct Listing {
        std::string price;
        bool hasReceipt = false;
        bool pending = false;
    };
    std::map<std::string, Listing> listings;
    std::vector<std::string> bought, confirmed;
    /// The reason a failed answer gives.
    PurchaseFailureReason failure = PurchaseFailureReason::UserCancelled;
    IapControllerState state = IapControllerState::Ready;

    void Init() override {}
    int restores = 0;
    void RestorePurchase() override { ++restores; }
    IapControllerState GetIapControllerState() override { return state; }
    bool IsItemAvailableToPurchase(const std::string& id) override {
        auto it = listings.find(id);
        return it != listings.end() && it->second.hasReceipt;
    }
    void ShowErrorMessage(PurchaseFailureReason reason) override {
        ShowFailureMessage("purchase_failed_title", StoreIapController::FailureTextId(reason));
    }
    /// A listed product as listed; any other is unknown.
    std::optional<Quillora::InAppPurchases::Product> GetProduct(const std::string& id) override {
        auto it = listings.find(id);
        if (it == listings.end()) return std::nullopt;
        Quillora::InAppPurchases::Product p;
        p.definition.id = id;
        p.availableToPurchase = true;
        p.metadata.localizedPriceString = it->second.price;
        p.hasReceipt = it->second.hasReceipt;
        p.pendingTransaction = it->second.pending;
        return p;
    }
    void PurchaseItem(const std::string& id) override { bought.push_back(id); }
    void ConfirmPendingPurchase(const std::string& id) override {
        confirmed.push_back(id);
        if (auto it = listings.find(id); it != listings.end()) it->second.pending = false;
    }

    /// Answers a purchase of `id`.
    void Answer(const std::string& id, bool success) {
        Quillora::InAppPurchases::Product product;
        product.definition.id = id;
        Send(success, product);
    }
    /// Answers the latest purchase asked for.
    void AnswerLatest(bool success) { Answer(bought.empty() ? std::string() : bought.back(), success); }
    /// An answer that names no product, as the end of a restore is reported.
    void AnswerWithoutProduct(bool success) { Send(success, std::nullopt); }
    /// A restore re-announcing an owned product.
    void Replay(const std::string& id) {
        Quillora::InAppPurchases::Product product;
        product.definition.id = id;
        Send(true, product, true);
    }
    std::string_view typeName() const override { return "ScriptedStore"; }

  private:
    void Send(bool success, std::optional<Quillora::InAppPurchases::Product> product, bool replay = false) {
        PurchaseResult r;
        r.isSucess = success;
        r.failedReason = failure;
        r.product = std::move(product);
        r.isReplay = replay;
        OnPurchaseCompleteEventHandler(r);
    }
};
