/*
 * Carries selected fields of the live slot into the record a save writes, and both halves do
 * nothing useful without saveSlot set first. The purchase half reads the live slot again when it
 * injects; the achievements half injects the copy its Init took.
 */
#include "game/playerdata/SaveSlotPurchaseInfo.h"

#include <algorithm>

#include "game/playerdata/SaveSlot.h"

void SaveSlotPurchaseInfo::Init() {
    if (!saveSlot) return;
    firstPurchaseClaimed = saveSlot->firstPurchaseClaimed;
    firstPurchasedAmount = saveSlot->firstPurchasedAmount;
    firstPurchasedId = saveSlot->firstPurchasedId;
    gem = saveSlot->gem;
    gemUseHistory = saveSlot->gemUseHistory;
    purchasedGem = saveSlot->purchasedGem;
    totalGem = saveSlot->totalGem;
    coin = saveSlot->coin;
    totalCoin = saveSlot->totalCoin;
}

void SaveSlotPurchaseInfo::InjectDataInto(SaveSlot& slotToSave) const {
    if (!saveSlot) return;
    const SaveSlot& live = *saveSlot;
    slotToSave.firstPurchaseClaimed = live.firstPurchaseClaimed;
    slotToSave.firstPurchasedAmount = live.firstPurchasedAmount;
    slotToSave.firstPurchasedId = live.firstPurchasedId;
    // Only the written record is clamped: a live balance of -5 is stored as 0 and stays -5 in the
    // live slot.
    slotToSave.gem = std::max<std::int32_t>(live.gem, 0);
    slotToSave.gemUseHistory = live.gemUseHistory;
    slotToSave.purchasedGem = live.purchasedGem;
    slotToSave.totalGem = live.totalGem;
    slotToSave.coin = std::max<std::int32_t>(live.coin, 0);
    slotToSave.totalCoin = live.totalCoin;
}

void SaveSlotAchievementsInfo::Init() {
    if (saveSlot) achievementListData = saveSlot->achievementListData;
}

// Needs Init first, as otherwise the empty default text replaces the target's.
void SaveSlotAchievementsInfo::InjectDataInto(SaveSlot& slotToSave) const {
    slotToSave.achievementListData = achievementListData;
}
