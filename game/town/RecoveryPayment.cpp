/*
 * Finds out whether the alacrity offer can pay for a recovery and sends the analytics event for
 * one; both tolerate controllers that have no instance.
 */
#include "game/town/RecoveryPayment.h"

#include "game/battle/PlayerController.h"
#include "game/items/BundleController.h"

namespace recovery_payment {

std::shared_ptr<BundleStatus> UsableCharges() {
    BundleController* bundles = BundleController::Instance();
    if (!bundles) return nullptr;
    std::shared_ptr<BundleStatus> status = bundles->GetBundleStatusByID(kChargeOffer);
    // A non-null result is therefore a purchased offer with at least one charge, so callers need
    // only test the pointer.
    if (!status || status->bundleID.empty() || !status->purchased || status->value < 1) return nullptr;
    return status;
}

void SendEvent(Quillora::GameAnalytic::IGameAnalytic* analytic, const std::string& category,
               const std::string& action) {
    if (!analytic) return;
    MainController* main = MainController::Instance();
    PlayerController* knight = PlayerController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // Without a main controller the label is just "0-".
    const std::string label = std::to_string(world ? world->maxTier : 0) + "-" +
                              (main ? main->GetLatestLevelName() : std::string());
    const auto& stats = knight ? knight->charStats() : nullptr;
    analytic->SendEventHit(category, action, label, stats ? stats->LEVEL : 0);
}

}  // namespace recovery_payment
