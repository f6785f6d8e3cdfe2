#pragma once
// The store purchase controller as every caller reaches it: Singleton<BaseIapController>. It
// reports through two events: OnPurchaseComplete once per bought or restored product, and
// OnRestorePurchase once when a restore has ended. Subscribers remove their handler before
// adding it, and unsubscribe themselves. The concrete controller (the store's or the offline
// dummy) is made by IapControllerSpawner at start-up.
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "game/frame/Singleton.h"
#include "game/services/IapControllerState.h"
#include "game/services/InAppPurchaseItemConfig.h"
#include "game/services/PurchaseResult.h"

/// The operations every purchase controller offers.
class IIapController {
  public:
    virtual ~IIapController() = default;
    /// Hands over the product configuration.
    virtual void Construct(const Quillora::InAppPurchases::InAppPurchaseItemConfig& _config) = 0;
    /// Starts the store connection.
    virtual void Init() = 0;
    /// Buys the product; the answer comes through OnPurchaseComplete.
    virtual void PurchaseItem(const std::string& productId) = 0;
    /// True when the product is owned (store) or can be bought (dummy).
    virtual bool IsItemAvailableToPurchase(const std::string& productId) = 0;
    /// Replays owned products through OnPurchaseComplete, then raises OnRestorePurchase.
    virtual void RestorePurchase() = 0;
    /// A snapshot of the product; empty when the store has none (or is not ready).
    virtual std::optional<Quillora::InAppPurchases::Product> GetProduct(const std::string& _id) = 0;
    /// Shows the failure message of a reason.
    virtual void ShowErrorMessage(PurchaseFailureReason failedReason) = 0;
    virtual IapControllerState GetIapControllerState() = 0;
};

class BaseIapController : public Singleton<BaseIapController>, public IIapController {
  public:
    Quillora::InAppPurchases::InAppPurchaseItemConfig config;
    /// One result per bought or restored product.
    engine::Event<const PurchaseResult&> OnPurchaseComplete;
    /// One result when a restore has ended.
    engine::Event<const PurchaseResult&> OnRestorePurchase;

    void Construct(const Quillora::InAppPurchases::InAppPurchaseItemConfig& _config) override {
        config = _config;
    }
    /// Acknowledges a delivered purchase once its goods are given, so the store stops holding
    /// its receipt as pending. Nothing for a controller without a store behind it.
    virtual void ConfirmPendingPurchase(const std::string& productId) { (void)productId; }

    /// Only product ids holding this prefix (setting "store.productPrefix") go to the store.
    static std::string ProductPrefix();
    /// The id is not empty and holds the store product-id prefix.
    static bool IsStoreProduct(const std::string& storeId);
    /// The product can be sold now: the store lists it for sale with a price.
    static bool IsListed(const std::optional<Quillora::InAppPurchases::Product>& product);
    /// The live controller's product when it is listed; empty otherwise, also without a
    /// controller or when the controller raises for an id it does not hold (logged).
    static std::optional<Quillora::InAppPurchases::Product> ListedProduct(const std::string& productId);

    /// Raises OnPurchaseComplete when anyone listens.
    void OnPurchaseCompleteEventHandler(const PurchaseResult& result);
    /// Raises OnRestorePurchase when anyone listens.
    void OnRestorePurchaseEventHandler(const PurchaseResult& result);

  protected:
    /// The one-button failure message on the native message panel.
    static void ShowFailureMessage(const std::string& title, const std::string& text);
};
