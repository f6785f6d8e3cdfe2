/*
 * Imitates a store in memory. Init builds the product list from the configured infos, and lookups,
 * availability checks and purchases all read that list, so Init must run first. PurchaseItem
 * checks the product at once but reports its result from a delayed call, whereas RestorePurchase
 * reports before it returns.
 */
#include "game/services/DummyIapController.h"

#include <stdexcept>

#include "engine/tween/Tweens.h"
#include "game/frame/LocalizationManager.h"

using Quillora::InAppPurchases::Product;

void DummyIapController::Init() {
    // Without this test a second Init would append every configured product again.
    if (init) return;
    for (const InAppPurchaseItemInfo& info : config.infos) {
        Product product;
        product.availableToPurchase = true;
        product.definition.id = info.id;
        product.definition.storeSpecificId = info.StoreSpecificId();
        product.definition.enabled = true;
        product.definition.type = info.iapType;
        availableProducts.push_back(std::move(product));
    }
    init = true;
    currentState = IapControllerState::Ready;
}

std::optional<Product> DummyIapController::GetProduct(const std::string& _id) {
    // The first match is returned as a copy, so changing it leaves the list untouched. An unknown
    // id throws instead of giving an empty optional, which is why IsItemAvailableToPurchase can
    // dereference the answer without a test.
    for (const Product& p : availableProducts)
        if (p.definition.id == _id) return p;
    throw std::runtime_error(LocalizationManager::FormatComposite("", "Not able to find {0}", {_id}));
}

bool DummyIapController::IsItemAvailableToPurchase(const std::string& productId) {
    return GetProduct(productId)->availableToPurchase;
}

void DummyIapController::PurchaseItem(const std::string& productId) {
    // Looked up before the delay, so an unknown id throws to the caller here and no delayed call
    // is made.
    const bool available = IsItemAvailableToPurchase(productId);
    // The controller may be destroyed during the delay, so the call holds a Ref and ends quietly
    // when it is empty. The id is captured by value because the caller's string may be gone by
    // then.
    engine::Ref<DummyIapController> self(this);
    engine::Tweens::DelayedCall(
        this, 0.1f,
        [self, productId, available] {
            DummyIapController* c = self.get();
            if (!c) return;
            PurchaseResult result;
            result.isSucess = available;
            if (available)
                result.product = c->GetProduct(productId);
            else
                result.failedReason = PurchaseFailureReason::PurchasingUnavailable;
            c->OnPurchaseCompleteEventHandler(result);
        },
        true);
}

void DummyIapController::RestorePurchase() {
    // Success is reported without filling in a product, so a subscriber cannot learn from this
    // result which item was restored.
    PurchaseResult done;
    done.isSucess = true;
    OnRestorePurchaseEventHandler(done);
}

std::string DummyIapController::FailureText(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "That product is not available for purchase at the moment. Please try again later.";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "A purchase was already in progress. Please try again later.";
        case PurchaseFailureReason::ProductUnavailable:
            return "Please check that you have downloaded the latest version of the game. If the problem "
                   "persists, please contact us through Settings > Support.";
        case PurchaseFailureReason::SignatureInvalid:
            return "The system could not verify your purchase. Please check that you have downloaded the "
                   "latest "
                   "version of the game. If the problem persists, please contact us through Settings > "
                   "Support.";
        case PurchaseFailureReason::UserCancelled:
            return "Your purchase has been cancelled.";
        case PurchaseFailureReason::PaymentDeclined:
            return "There was a problem with your payment. Please check your payment details and try again.";
        case PurchaseFailureReason::Unknown:
            return "Due to an unknown error, your purchase has been safely cancelled. Please try again "
                   "later.";
        // Leaves the switch for the empty text below, as does a value that matches no case.
        case PurchaseFailureReason::DuplicateTransaction:
            break;
    }
    return "";
}

void DummyIapController::ShowErrorMessage(PurchaseFailureReason failedReason) {
    const std::string text = FailureText(failedReason);
    // An empty text also empties the title, so DuplicateTransaction passes two empty strings; the
    // call itself is still made.
    ShowFailureMessage(text.empty() ? std::string() : "Purchase Failed", text);
}
