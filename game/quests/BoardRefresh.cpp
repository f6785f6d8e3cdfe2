/*
 * Turns a board's stamp into the time left, the gem price and the next stamp, and books paid
 * re-rolls on a save slot. The time figures all go through MinutesToDue, which reads the clock
 * afresh on each call. The three payments test the daily count before anything else and use one
 * refresh last. They do not start a new day's count themselves; CanPay does, so it has to run
 * before them.
 */
#include "game/quests/BoardRefresh.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/CachedObject.h"
#include "game/frame/MainController.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"

namespace BoardRefresh {

std::optional<std::int64_t> ParseStamp(std::string_view stampUnix) {
    if (stampUnix.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const std::string text(stampUnix);
        // stoll throws on text with no number or one out of range, but merely stops at a foreign
        // character; comparing used with the length turns down "123abc" as well.
        const std::int64_t ms = std::stoll(text, &used);
        if (used == text.size()) return ms;
    } catch (const std::exception&) {
    }
    engine::Log::Warningf("Refresh stamp \"{}\" is not a time; it counts as none", stampUnix);
    return std::nullopt;
}

float MinutesToDue(std::string_view stampUnix, float periodMinutes) {
    const std::int64_t now = engine::Clock::UtcNowMs();
    const std::optional<std::int64_t> stamp = ParseStamp(stampUnix);
    // Summed in double because a float has too few digits for present-day Unix milliseconds. With
    // no readable stamp the base is now, which leaves the full period.
    const double due =
        static_cast<double>(stamp.value_or(now)) + static_cast<double>(periodMinutes) * 60000.0;
    return static_cast<float>((due - static_cast<double>(now)) / 60000.0);
}

int GemPrice(std::string_view stampUnix, float periodMinutes) {
    float minutes = MinutesToDue(stampUnix, periodMinutes);
    if (minutes <= 0.0f) minutes = 1.0f;
    // 95 minutes left cost 10 gems (9.5 rounded up); an overdue board still costs 1.
    return static_cast<int>(std::ceil(minutes * 0.1f));
}

std::string DueStamp(std::string_view stampUnix, float periodMinutes) {
    const std::int64_t now = engine::Clock::UtcNowMs();
    const float left = MinutesToDue(stampUnix, periodMinutes);
    if (left > 0.0f || periodMinutes <= 0.0f) return std::string(stampUnix);
    // now plus the negative remainder lands on the old stamp's grid
    const float back = std::fmod(left, periodMinutes);
    // With a period of 360 and a stamp 860 minutes old, left is -500 and back is -140: the new
    // stamp lies 140 minutes ago, two whole periods after the old one.
    return std::to_string(now + static_cast<std::int64_t>(std::llround(static_cast<double>(back) * 60000.0)));
}

bool IsDue(std::string_view stampUnix, float periodMinutes) {
    if (stampUnix.empty()) return false;
    return MinutesToDue(stampUnix, periodMinutes) <= 0.0f;
}

int ChargesLeft() {
    BundleController* bundles = BundleController::Instance();
    if (!bundles) return -1;
    bundles->ResetBundleValue();
    std::shared_ptr<BundleStatus> status = bundles->GetBundleStatusByID(kChargeOffer);
    if (status->bundleID.empty() || !status->purchased) return -1;
    return status->value;
}

SecondChoice ChooseSecondChoice() {
    return ChargesLeft() >= 1 ? SecondChoice::Charge : SecondChoice::Ad;
}

bool CanPay(SaveSlot& slot) {
    slot.CheckRefreshCount();
    return slot.HasRefreshCount();
}

bool PayWithGems(SaveSlot& slot, int price) {
    // All tests come before the first change, so a refusal leaves the slot as it was; a negative
    // price would otherwise add gems.
    if (!slot.HasRefreshCount() || price < 0 || slot.gem < price) return false;
    MainController* main = MainController::Instance();
    // Only the live slot is charged through MainController; for another slot the balance is
    // lowered directly.
    if (main && CachedObject::SAVE_SLOT().get() == &slot)
        main->AddGem(-price, "");
    else
        slot.gem -= price;
    slot.CountGemUse(SaveSlot::GemUseLocation::REFRESH, price);
    slot.UseRefreshCount();
    return true;
}

bool PayWithCharge(SaveSlot& slot) {
    if (!slot.HasRefreshCount() || ChargesLeft() < 1) return false;
    if (BundleController* bundles = BundleController::Instance()) bundles->UseBundleItem(kChargeOffer, -1);
    slot.UseRefreshCount();
    return true;
}

bool PayWithAd(SaveSlot& slot) {
    if (!slot.HasRefreshCount()) return false;
    slot.UseRefreshCount();
    return true;
}

}  // namespace BoardRefresh
