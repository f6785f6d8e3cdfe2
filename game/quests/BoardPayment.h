#pragma once
// The pay popup of the two timed boards: the price, the look of the second choice (an alacrity
// charge, else a rewarded ad of the board's source, dimmed at the ad limit or the daily cap), the
// charge confirmation and the checks before a video. The boards keep their own handlers.
#include <functional>
#include <string>

#include "game/services/AdManager.h"

class UIShopConfirmation;

namespace board_payment {

/// Sets the price and the second choice; the charges left (below 1 when the ad is offered).
int PrepareChoice(UIShopConfirmation& popup, int price, IAdvertisementController::AdSource source);
/// Asks whether to spend a charge; yes runs onYes.
void ConfirmCharge(int charges, std::function<void()> onYes);
/// The ad controller when a video can play now; otherwise shows the no-internet or no-ads message.
IAdvertisementController* ReadyAds();
/// The analytics label: the world's highest tier, "-", the latest route name.
std::string AnalyticsLabel();
/// The knight's level for analytics.
int PlayerLevel();

}  // namespace board_payment
