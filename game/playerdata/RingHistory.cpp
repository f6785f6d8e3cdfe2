/*
 * Maps the rings in SaveSlot::kRingItems to what the save records about them: held or not, and
 * where a gem purchase is booked. Both methods depend on the ring's index, so the tables must keep
 * the same order.
 */
#include "game/playerdata/RingHistory.h"

#include <cstddef>

namespace {
// The gemUseHistory entry of each ring, in SaveSlot::kRingItems order.
constexpr SaveSlot::GemUseLocation kRingGemUse[SaveSlot::kRingHistory] = {
    SaveSlot::GemUseLocation::ALACRITY_RING, SaveSlot::GemUseLocation::EXPERIENCE_RING,
    SaveSlot::GemUseLocation::LUCKY_RING, SaveSlot::GemUseLocation::FORTUNE_RING};
}  // namespace

void RingHistory::Update(SaveSlot& slot) {
    // Every entry is rewritten, so a ring no longer held goes back to 0.
    slot.ringHistory.resize(SaveSlot::kRingHistory, 0);
    for (std::size_t r = 0; r < SaveSlot::kRingHistory; ++r)
        slot.ringHistory[r] = slot.GetItem(SaveSlot::kRingItems[r]) ? 1 : 0;
}

SaveSlot::GemUseLocation RingHistory::ShopGemUse(std::string_view itemId) {
    for (std::size_t r = 0; r < SaveSlot::kRingHistory; ++r)
        if (itemId == SaveSlot::kRingItems[r]) return kRingGemUse[r];
    return SaveSlot::GemUseLocation::SHOP;
}
