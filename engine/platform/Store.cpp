/*
 * Simulates an in-app store whose purchases survive a restart through a JSON file on the device.
 * Initialize joins the app's product definitions with a catalogue and the file's records to build
 * the product list that the other calls work on. A purchase passes the checks in InitiatePurchase,
 * waits in the reply queue, is recorded by MarkPending and then reaches the listener; it stays
 * pending until ConfirmPendingPurchase. The binding and listener given to Initialize serve the
 * later answers too.
 */
#include "engine/platform/Store.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
// Holds two objects, "owned" and "pending", each keyed by the definition's id, not the
// store-specific one, with a transaction id and a receipt per product.
constexpr const char* kFile = "store.json";

std::string Text(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
// Returns a reference into `d`, so the definition must outlive the use of the result.
const std::string& StoreId(const StoreProductDefinition& d) {
    return d.storeSpecificId.empty() ? d.id : d.storeSpecificId;
}
bool StaysOwned(StoreProductType t) {
    return t != StoreProductType::Consumable;
}
}  // namespace

void Store::Initialize(std::vector<StoreProductDefinition> products, Binding binding,
                       StoreListener listener) {
    binding_ = std::move(binding);
    listener_ = std::move(listener);
    PlatformReplies::Get().Post(replyFrames_, binding_, [this, products = std::move(products)] {
        // A failure set beforehand wins over the network check. Both are read when the answer
        // runs.
        std::optional<StoreInitFailure> failure = initFailure_;
        if (!failure && !Network::Get().reachable()) failure = StoreInitFailure::PurchasingUnavailable;
        const std::vector<StoreCatalogueEntry> catalogue = catalogue_ ? *catalogue_ : CatalogueFromSettings();
        json owned = ReadJsonObject(DeviceFile(kFile), "store");
        std::vector<StoreProduct> made;
        for (const auto& def : products) {
            StoreProduct p;
            p.definition = def;
            auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                      [&](const auto& e) { return e.storeSpecificId == StoreId(def); });
            // A product without a catalogue entry stays in the list but cannot be bought.
            if (entry != catalogue.end()) {
                p.availableToPurchase = true;
                p.localizedPrice = entry->price;
                p.localizedPriceString = entry->priceString;
                p.isoCurrencyCode = entry->isoCurrencyCode;
                p.localizedTitle = entry->title;
                p.localizedDescription = entry->description;
            }
            if (StaysOwned(def.type) && owned.contains("owned") && owned["owned"].is_object() &&
                owned["owned"].contains(def.id) && owned["owned"][def.id].is_object()) {
                const json& r = owned["owned"][def.id];
                p.hasReceipt = true;
                p.transactionId = Text(r, "transactionId");
                p.receipt = Text(r, "receipt");
            }
            // Read after "owned", so a pending record's transaction and receipt win. For a
            // consumable this is the only source of a receipt.
            if (owned.contains("pending") && owned["pending"].is_object() &&
                owned["pending"].contains(def.id) && owned["pending"][def.id].is_object()) {
                const json& r = owned["pending"][def.id];
                p.hasReceipt = true;
                p.pendingTransaction = true;
                p.transactionId = Text(r, "transactionId");
                p.receipt = Text(r, "receipt");
            }
            made.push_back(std::move(p));
        }
        // One available product is enough to succeed. An empty product list also ends here, since
        // none_of is true for an empty range.
        if (!failure &&
            std::none_of(made.begin(), made.end(), [](const auto& p) { return p.availableToPurchase; }))
            failure = StoreInitFailure::NoProductsAvailable;
        // Returns before the members are touched, so a failed repeat of Initialize keeps the
        // earlier product list.
        if (failure) {
            if (auto cb = listener_.onInitializeFailed) cb(*failure);
            return;
        }
        // Both members are set before the callback, so the listener can already query products or
        // buy from it.
        products_ = std::move(made);
        initialized_ = true;
        if (auto cb = listener_.onInitialized) cb();
    });
}

std::optional<StoreProduct> Store::product(const std::string& id) const {
    if (!initialized_) return std::nullopt;
    for (const auto& p : products_)
        if (p.definition.id == id) return p;
    return std::nullopt;
}

// The pointer leads into products_ and dangles once Initialize replaces that list, so it must not
// be kept across a callback or a queued answer.
StoreProduct* Store::Find(const std::string& id) {
    for (auto& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void Store::FailPurchase(const StoreProduct& product, PurchaseFailure reason) {
    if (!listener_.onPurchaseFailed)
        Log::Warningf("Store: purchase of '{}' failed before anyone listened", product.definition.id);
    // The product is captured by value, because the list may change before the answer runs.
    PlatformReplies::Get().Post(replyFrames_, binding_, [this, product, reason] {
        if (auto cb = listener_.onPurchaseFailed) cb(product, reason);
    });
}

void Store::InitiatePurchase(const std::string& id) {
    StoreProduct* p = initialized_ ? Find(id) : nullptr;
    if (!initialized_ || !p) {
        // No product exists to report, so the listener gets a blank one carrying just the
        // requested id.
        StoreProduct unknown;
        unknown.definition.id = id;
        FailPurchase(unknown, initialized_ ? PurchaseFailure::ProductUnavailable
                                           : PurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (!p->availableToPurchase) return FailPurchase(*p, PurchaseFailure::ProductUnavailable);
    // Covers the time between the request and its answer; a second request for the same id in that
    // time is refused.
    if (std::find(inFlight_.begin(), inFlight_.end(), id) != inFlight_.end())
        return FailPurchase(*p, PurchaseFailure::ExistingPurchasePending);
    // Something already owned cannot be bought twice, whereas a consumable passes this check even
    // with a receipt.
    if (StaysOwned(p->definition.type) && p->hasReceipt)
        return FailPurchase(*p, PurchaseFailure::DuplicateTransaction);
    // The forced failure comes last, so the ordinary refusals above keep their own reasons.
    if (purchaseFailure_) return FailPurchase(*p, *purchaseFailure_);
    inFlight_.push_back(id);
    PlatformReplies::Get().Post(replyFrames_, binding_, [this, id] {
        // Cleared before the listener runs, so its handler can start another purchase of the same
        // product.
        std::erase(inFlight_, id);
        StoreProduct* bought = Find(id);
        if (!bought) return;
        // Written to the file before the listener hears of it, so a purchase is not forgotten if
        // the app stops before confirming.
        MarkPending(*bought);
        // The handler gets a copy, as it may confirm the purchase or initialise again while it
        // runs.
        const StoreProduct copy = *bought;
        if (auto cb = listener_.onPurchase) cb(copy);
    });
}

void Store::MarkPending(StoreProduct& p) {
    // The counter separates purchases made in the same millisecond: at clock 5000 with the counter
    // stepping to 3, the id is "local.5000.3".
    p.transactionId = fmt::format("local.{}.{}", Clock::UtcNowMs(), ++transactions_);
    p.receipt =
        json{{"Store", "LocalStore"}, {"TransactionID", p.transactionId}, {"Payload", StoreId(p.definition)}}
            .dump();
    p.hasReceipt = true;
    p.pendingTransaction = true;
    // The whole file is read, changed and written back, so the records of other products remain.
    json file = ReadJsonObject(DeviceFile(kFile), "store");
    const json record = {{"transactionId", p.transactionId}, {"receipt", p.receipt}};
    if (StaysOwned(p.definition.type)) {
        // A value of the wrong kind is replaced by an object first, since indexing a string or
        // number by key throws.
        if (!file.contains("owned") || !file["owned"].is_object()) file["owned"] = json::object();
        file["owned"][p.definition.id] = record;
    }
    if (!file.contains("pending") || !file["pending"].is_object()) file["pending"] = json::object();
    file["pending"][p.definition.id] = record;
    WriteJson(DeviceFile(kFile), file);
}

void Store::ConfirmPendingPurchase(const std::string& id) {
    StoreProduct* p = Find(id);
    // An unknown product or a repeated confirmation changes nothing.
    if (!p || !p->pendingTransaction) return;
    p->pendingTransaction = false;
    // A consumable is used up on confirmation and loses its receipt. Other types keep theirs, and
    // their "owned" record stays in the file for the next Initialize.
    if (!StaysOwned(p->definition.type)) {
        p->hasReceipt = false;
        p->receipt.clear();
    }
    json file = ReadJsonObject(DeviceFile(kFile), "store");
    if (file.contains("pending") && file["pending"].is_object()) file["pending"].erase(id);
    WriteJson(DeviceFile(kFile), file);
}

void Store::AddPendingTransaction(const std::string& id) {
    if (StoreProduct* p = Find(id)) return MarkPending(*p);
    // Not connected yet: the record waits in the file for Initialize.
    StoreProduct unknown;
    // This product is a local, so just the record MarkPending writes to the file outlasts the
    // call.
    unknown.definition.id = id;
    MarkPending(unknown);
}

void Store::RestoreTransactions(std::function<void(bool)> reply) {
    PlatformReplies::Get().Post(replyFrames_, binding_, [this, reply = std::move(reply)] {
        const bool ok = initialized_ && !restoreFails_ && Network::Get().reachable();
        if (ok) {
            // Iterates over a copy, because a handler may initialise again and replace products_
            // in the middle of the loop. Restored items arrive through the same onPurchase as new
            // ones, before `reply`.
            const std::vector<StoreProduct> snapshot = products_;
            for (const auto& p : snapshot)
                if (StaysOwned(p.definition.type) && p.hasReceipt)
                    if (auto cb = listener_.onPurchase) cb(p);
        }
        if (reply) reply(ok);
    });
}

std::vector<StoreCatalogueEntry> Store::CatalogueFromSettings() {
    std::vector<StoreCatalogueEntry> out;
    const json* list = Settings::Get().Value("store.products");
    if (!list || !list->is_array()) return out;
    for (const json& entry : *list) {
        // A malformed entry, or one without an ANDROID id, is skipped alone; the rest of the list
        // still counts.
        if (!entry.is_object() || !entry.contains("ids") || !entry["ids"].is_object()) continue;
        StoreCatalogueEntry e;
        e.storeSpecificId = Text(entry["ids"], "ANDROID");
        if (e.storeSpecificId.empty()) continue;
        // A missing or non-numeric price becomes 0.0. The shown price text is read separately and
        // not derived from this number.
        e.price = entry.contains("price") && entry["price"].is_number() ? entry["price"].get<double>() : 0.0;
        e.priceString = Text(entry, "priceString");
        e.isoCurrencyCode = Text(entry, "currency");
        e.title = Text(entry, "title");
        e.description = Text(entry, "description");
        out.push_back(std::move(e));
    }
    return out;
}

Store& Store::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<Store>();
    if (!s) s = &rt.AddService(std::make_unique<Store>());
    return *s;
}

}  // namespace engine::platform
