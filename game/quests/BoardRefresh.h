#pragma once
// The early-refresh rule of the timed boards (the notice board, the delivery board and, for its
// daily cap, the shop): a board re-rolls by itself 360 minutes after its stamp, on the grid of
// that stamp, and before that the player may pay gems, one alacrity charge or one rewarded ad.
// Every paid refresh counts one use of the save slot's daily refresh count, which the shop and
// the boards share; the screens own their buttons and call these for the figures and payments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SaveSlot;

namespace BoardRefresh {

/// Minutes between automatic re-rolls.
inline constexpr float kRefreshMinutes = 360.0f;
/// The offer whose charges replace a payment.
inline constexpr const char* kChargeOffer = "alacrity_bundle";

/// What the second pay button offers.
enum class SecondChoice { Charge, Ad };

/// The stamp as Unix milliseconds; none for an empty or unreadable text (logged once per call).
std::optional<std::int64_t> ParseStamp(std::string_view stampUnix);
/// Minutes from now to the due time (stamp + period; now when there is no stamp).
float MinutesToDue(std::string_view stampUnix, float periodMinutes = kRefreshMinutes);
/// The gem price of an early re-roll: ceil(0.1 x minutes left), counting at least one minute.
int GemPrice(std::string_view stampUnix, float periodMinutes = kRefreshMinutes);
/// The stamp a due re-roll gets: the latest grid point of the old stamp not after now, or now
/// when the board has no stamp.
std::string DueStamp(std::string_view stampUnix, float periodMinutes = kRefreshMinutes);
/// Whether the board is due (its stamp + period is now or past); never for an empty stamp.
bool IsDue(std::string_view stampUnix, float periodMinutes = kRefreshMinutes);

/// Charges refilled first; Charge when the alacrity offer is bought and holds a charge.
SecondChoice ChooseSecondChoice();
/// Charges left on the alacrity offer after a refill; -1 when it is not bought.
int ChargesLeft();
/// Starts the daily count again on a new UTC day, then whether a paid refresh is still allowed.
bool CanPay(SaveSlot& slot);

/// Takes the price when the balance covers it, counts it as a refresh spend and uses one refresh;
/// false, changing nothing, when the balance is short (the screen then offers the top-up) or the
/// daily cap is reached.
bool PayWithGems(SaveSlot& slot, int price);
/// Spends one alacrity charge and uses one refresh; false without a charge or past the cap.
bool PayWithCharge(SaveSlot& slot);
/// Uses one refresh for a rewarded ad that ended in success; false past the cap.
bool PayWithAd(SaveSlot& slot);

}  // namespace BoardRefresh
