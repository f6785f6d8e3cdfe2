#pragma once
// What the two recovery offers pay alike: the merchants' at a route checkpoint and the town
// knight's before a route. Each offer keeps its own handlers (the services call them by name),
// its own popup and its own heal; these are the steps between that do not differ.
#include <memory>
#include <string>

#include "game/frame/MainController.h"
#include "game/services/GameAnalytic.h"

struct BundleStatus;

namespace recovery_payment {

/// The offer whose charges pay for a recovery.
inline constexpr const char* kChargeOffer = "alacrity_bundle";

/// The alacrity offer's status when it is bought and holds a charge; otherwise none.
std::shared_ptr<BundleStatus> UsableCharges();
/// Reports a recovery: the world's highest tier and the latest route, and the knight's level.
void SendEvent(Quillora::GameAnalytic::IGameAnalytic* analytic, const std::string& category,
               const std::string& action);

/// The gem choice: true when the balance covers `price`, so the offer pays now; otherwise the
/// offer waits for the top-up's answer in its PurchaseGemFlowCallback.
template <class Offer>
bool GemsHeldOrTopUp(Offer& offer, int price) {
    MainController* main = MainController::Instance();
    if (!main) return false;
    if (main->CheckEnoughGem(price)) return true;
    main->GemFlowCallback.RemoveListener(&offer, &Offer::PurchaseGemFlowCallback);
    main->GemFlowCallback.AddListener(&offer, &Offer::PurchaseGemFlowCallback);
    return false;
}

/// The top-up has answered: the offer stops waiting for it.
template <class Offer>
void TopUpAnswered(Offer& offer) {
    if (MainController* main = MainController::Instance())
        main->GemFlowCallback.RemoveListener(&offer, &Offer::PurchaseGemFlowCallback);
}

}  // namespace recovery_payment
