#pragma once
// The purchase controller over the platform's store service (engine::platform::Store). It
// registers the configured products under their store ids, is Ready once the store answers its
// start, and forwards purchases and failures as PurchaseResult records. The ids of owned
// products are kept in the preference "example_purchased_ids" (";"-separated) for a restore to
// replay. A failed start is not retried: the store stays None for the rest of the run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Store.h"
#include "game/services/BaseIapController.h"

class StoreIapController : public BaseIapController {
  public:
    static constexpr const char* PURCHASED_IDS = "example_purchased_ids";
    IapControllerState currentState = IapControllerState::None;
    bool useAmazonSandBox = true;

    IapControllerState GetIapControllerState() override { return currentState; }
    std::optional<Quillora::InAppPurchases::Product> GetProduct(const std::string& _id) override;
    void Init() override;
    bool IsItemAvailableToPurchase(const std::string& productId) override;
    void PurchaseItem(const std::string& productId) override;
    void RestorePurchase() override;
    void ShowErrorMessage(PurchaseFailureReason failedReason) override;
    void ConfirmPendingPurchase(const std::string& productId) override;

    // The store service's listener callbacks.
    virtual void OnInitializeFailed(engine::platform::StoreInitFailure error);
    virtual void ProcessPurchase(const engine::platform::StoreProduct& e);
    virtual void OnPurchaseFailed(const engine::platform::StoreProduct& item,
                                  PurchaseFailureReason failedReason);
    virtual void OnInitialized();

    /// True in Ready.
    bool IsIAPManagerReady() const { return currentState == IapControllerState::Ready; }
    /// Snapshots of every store product in the store's order when Ready, else empty.
    std::vector<Quillora::InAppPurchases::Product> GetAllProductMetaData() const;

    /// The ids of the owned-id preference in order: split at ";", empty entries dropped.
    static std::vector<std::string> ReadPurchasedIds(std::string_view stored);
    /// The message text id of a failure reason; empty for DuplicateTransaction and any other.
    static std::string FailureTextId(PurchaseFailureReason reason);
    /// A copy of the store's product as the game's snapshot record.
    static Quillora::InAppPurchases::Product Snapshot(const engine::platform::StoreProduct& p);

    std::string_view typeName() const override { return "StoreIapController"; }

  private:
    /// The store answered its start (m_Controller of the store service).
    bool m_Controller = false;
};
