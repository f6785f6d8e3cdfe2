#pragma once
// The shipped rings as the save counts them: which of SaveSlot::kRingItems the player holds
// (ringHistory), and where a gem purchase of each is booked in gemUseHistory. Every screen that
// sells or gives a ring goes through here, so the ids live in one place.
#include <string_view>

#include "game/playerdata/SaveSlot.h"

class RingHistory {
  public:
    /// ringHistory set from the slot's inventory: 1 for each ring held, in kRingItems order.
    static void Update(SaveSlot& slot);
    /// Where a shop's gem purchase of the item counts: its ring's own entry, else SHOP.
    static SaveSlot::GemUseLocation ShopGemUse(std::string_view itemId);
};
