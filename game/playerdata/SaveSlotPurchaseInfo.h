#pragma once
// Value records that carry the live slot's purchases, wallet and achievements into the record a
// save writes, so a frozen snapshot never loses money or achievements earned after it was taken.
// They live for one save call and are never persisted. The wallet is clamped to 0 or more on the
// way in: a negative balance must never reach the file.
#include <cstdint>
#include <string>
#include <vector>

class SaveSlot;

class SaveSlotPurchaseInfo {
  public:
    SaveSlot* saveSlot = nullptr;  // the live slot
    bool firstPurchaseClaimed = false;
    std::int32_t firstPurchasedAmount = 0;
    std::string firstPurchasedId;
    std::int32_t gem = 0;
    std::vector<std::int32_t> gemUseHistory;
    bool purchasedGem = false;
    std::int32_t totalGem = 0;
    std::int32_t coin = 0;
    std::int32_t totalCoin = 0;

    /// Copies the nine fields from saveSlot, when set.
    void Init();
    /// Writes saveSlot's current purchase fields and clamped wallet into slotToSave.
    void InjectDataInto(SaveSlot& slotToSave) const;
};

class SaveSlotAchievementsInfo {
  public:
    SaveSlot* saveSlot = nullptr;
    std::string achievementListData;

    /// Copies achievementListData from saveSlot.
    void Init();
    /// Writes the copy into slotToSave.
    void InjectDataInto(SaveSlot& slotToSave) const;
};

class SaveSlotAdditionalInfo {
  public:
    std::int32_t saveSlotRevision = 0;
    std::int32_t priority = 0;
};
