#pragma once
// The store purchase service. The game registers its products (id, store-specific id, type);
// the store's own catalogue (what its console lists, with prices) decides which of them can be
// bought. Answers reach the listener given to Initialize.
//
// Rules:
// - Initialize, purchases and restores answer after replyFrames() frames (kNever: never), while
//   the listener's binding is wanted. Initialising fails while the network is not reachable, when
//   no registered product is in the catalogue, or when a test says so.
// - One purchase of a product runs at a time (a second one fails as pending). A bought product
//   carries a receipt and a transaction id; non-consumables and subscriptions stay owned, kept in
//   <data>/platform/store.json, and a restore replays them as purchases before it answers.
// - Every delivered purchase stays pending until the game confirms it (ConfirmPendingPurchase),
//   as a real store redelivers a transaction the game never acknowledged. Pending transactions
//   are kept in store.json too, so one that a crash left unconfirmed is still there next launch.
//   Confirming a consumable consumes it: its receipt goes.
// - The catalogue stands for the store console's data: a test hands it over with SetCatalogue;
//   until then it is read from the setting "store.products" (each entry's "ids"."ANDROID" store
//   id with its "price", "priceString", "currency", "title" and "description"), the console this
//   desktop store plays. An empty catalogue sells nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProductDefinition {
    std::string id;
    std::string storeSpecificId;  // empty: the id
    StoreProductType type = StoreProductType::Consumable;
};

/// One product as the store's console lists it.
struct StoreCatalogueEntry {
    std::string storeSpecificId;
    double price = 0.0;
    std::string priceString;
    std::string isoCurrencyCode;
    std::string title;
    std::string description;
};

/// A product as the store sees it now (a copy).
struct StoreProduct {
    StoreProductDefinition definition;
    bool enabled = true;
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0.0;
    bool availableToPurchase = false;
    std::string transactionId;
    bool hasReceipt = false;
    std::string receipt;
    bool pendingTransaction = false;  // delivered, not yet confirmed by the game
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailure {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(StoreInitFailure)> onInitializeFailed;
    std::function<void(const StoreProduct&)> onPurchase;
    std::function<void(const StoreProduct&, PurchaseFailure)> onPurchaseFailed;
};

class Store : public Service {
  public:
    /// Connects with the registered products; the listener hears the outcome and every purchase.
    void Initialize(std::vector<StoreProductDefinition> products, Binding binding, StoreListener listener);
    bool initialized() const { return initialized_; }
    /// Every registered product, in registration order (empty until initialised).
    std::vector<StoreProduct> products() const {
        return initialized_ ? products_ : std::vector<StoreProduct>{};
    }
    /// The registered product with that id, or nullopt.
    std::optional<StoreProduct> product(const std::string& id) const;
    /// Starts buying a product; the listener hears onPurchase or onPurchaseFailed.
    void InitiatePurchase(const std::string& id);
    /// Acknowledges the product's pending transaction; a consumable loses its receipt. Nothing
    /// when none is pending.
    void ConfirmPendingPurchase(const std::string& id);
    /// Replays owned products as purchases, then answers the success flag.
    void RestoreTransactions(std::function<void(bool)> reply);

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    /// What the store's console lists.
    void SetCatalogue(std::vector<StoreCatalogueEntry> catalogue) { catalogue_ = std::move(catalogue); }
    void setInitFailure(std::optional<StoreInitFailure> failure) { initFailure_ = failure; }
    /// Every purchase fails with `failure` (nullopt: purchases work).
    void setPurchaseFailure(std::optional<PurchaseFailure> failure) { purchaseFailure_ = failure; }
    void setRestoreFails(bool fails) { restoreFails_ = fails; }
    /// A purchase of the product that was paid for but never confirmed (the game died first).
    void AddPendingTransaction(const std::string& id);

    /// The console's listing in the settings (see the rules above).
    static std::vector<StoreCatalogueEntry> CatalogueFromSettings();

    /// The runtime's service, made on first use when Boot did not add one.
    static Store& Get();

  private:
    StoreProduct* Find(const std::string& id);
    void FailPurchase(const StoreProduct& product, PurchaseFailure reason);
    void MarkPending(StoreProduct& product);

    int replyFrames_ = kDefaultReplyFrames;
    bool initialized_ = false;
    std::optional<std::vector<StoreCatalogueEntry>> catalogue_;
    std::optional<StoreInitFailure> initFailure_;
    std::optional<PurchaseFailure> purchaseFailure_;
    bool restoreFails_ = false;
    std::vector<StoreProduct> products_;
    std::vector<std::string> inFlight_;
    Binding binding_;
    StoreListener listener_;
    int transactions_ = 0;
};

}  // namespace engine::platform
