#pragma once
// The store purchase controller as every caller reaches it: Singleton<BaseIapController>. It
// reports through two events: OnPurchaseComplete once per bought or restored product, and
// OnRestorePurchase once when a restore has ended. Subscribers remove their handler before
// adding it, and unsubscribe themselves. The concrete controller (store or offline dummy) is
// made by the purchase set-up at start-up.
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/Store.h"
#include "game/frame/Singleton.h"
#include "game/services/PurchaseResult.h"

class BaseIapController : public Singleton<BaseIapController> {
  public:
    /// One result per bought or restored product.
    engine::Event<const PurchaseResult&> OnPurchaseComplete;
    /// One result when a restore has ended.
    engine::Event<const PurchaseResult&> OnRestorePurchase;

    /// Connects to the store.
    virtual void Init() = 0;
    /// Asks the store to replay earlier purchases; the outcome comes through the two events.
    virtual void RestorePurchase() = 0;

    /// The store's listing of a product; nullopt when the store has no metadata for it (offline,
    /// unknown product).
    virtual std::optional<engine::platform::StoreProduct> GetProduct(const std::string& storeId) const;
    /// Starts buying a product; the answer comes through OnPurchaseComplete.
    virtual void PurchaseItem(const std::string& storeId);
    /// Acknowledges a delivered purchase once its goods are given, so the store stops holding
    /// its receipt as pending.
    virtual void ConfirmPendingPurchase(const std::string& storeId);
    /// Tells the player why a purchase failed, in their language.
    void ShowErrorMessage(PurchaseFailureReason reason);
    /// Only product ids holding this prefix (setting "store.productPrefix") go to the store.
    static std::string ProductPrefix();
    /// The id is not empty and holds the store product-id prefix.
    static bool IsStoreProduct(const std::string& storeId);

    /// Raises OnPurchaseComplete when anyone listens.
    void OnPurchaseCompleteEventHandler(const PurchaseResult& result);
    /// Raises OnRestorePurchase when anyone listens.
    void OnRestorePurchaseEventHandler(const PurchaseResult& result);
};
