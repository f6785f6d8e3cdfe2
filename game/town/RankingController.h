#pragma once
// The knight's rank ladder: 36 steps "C-9" up to "S-1", four general ranks (C, B, A, S) of nine
// steps each. The step is the save slot's rank (1-based) and its progress the slot's rankExp;
// both change only through Upgrade, one infusion of a rank token at a time.
//
// A save's rank is read within 1 to 36 for every lookup here (names, needed experience, the
// arrays by general rank), so a damaged value cannot index past the ladder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class ItemData;

class RankingController : public Singleton<RankingController> {
  public:
    static constexpr int kRankCount = 36;

    /// One infusion item: its catalogue name and the rank experience one unit gives.
    class RankingItem {
      public:
        std::string infuseItem;
        float expAmount = 0.0f;
        ENGINE_FIELDS(RankingItem, ENGINE_FIELD(infuseItem) ENGINE_FIELD(expAmount))
    };

    float baseExp = 100.0f;
    float baseExpInc = 0.1f;
    float doubleExpRate = 0.1f;
    /// The last infusion changed the general rank.
    bool rankUpgraded = false;
    /// The last infusion raised the step within the same general rank.
    bool subRankUpgraded = false;
    std::vector<RankingItem> rankingSettings;
    std::int32_t currentItemIndex = 1;
    std::array<std::string, kRankCount> rankingList{
        "C-9", "C-8", "C-7", "C-6", "C-5", "C-4", "C-3", "C-2", "C-1", "B-9", "B-8", "B-7",
        "B-6", "B-5", "B-4", "B-3", "B-2", "B-1", "A-9", "A-8", "A-7", "A-6", "A-5", "A-4",
        "A-3", "A-2", "A-1", "S-9", "S-8", "S-7", "S-6", "S-5", "S-4", "S-3", "S-2", "S-1"};

    /// The ladder name of a step, read within 1 to 36.
    static std::string LadderName(int rank);
    /// The ladder name of the save slot's step ("C-9" without a slot).
    std::string RankingName() const;
    /// RankingName, with the letters written as the Chinese ladder writes them in Chinese.
    std::string LocalizedRankingName() const;
    /// A name with S, A, B, C replaced by the Chinese ladder's letters.
    static std::string ChineseRankName(std::string name);
    /// floor((rank - 1) / 9) + 1 for a 1-based ladder step: 1 for the C steps up to 4 for S.
    static int GeneralRank(int rank);
    /// The general rank of the save slot's step read within 1 to 36 (1 without a slot).
    int GeneralRank() const;
    /// The save slot's step, read within 1 to 36.
    static int Rank();
    bool IsMaxRank() const;
    /// Experience needed to leave the current step: ceil(baseExp x (1 + baseExpInc)^(rank - 1)),
    /// one single-precision multiplication per step.
    std::int32_t GetNeededExp() const;
    int CurrentItemIndex() const { return currentItemIndex; }
    /// Clamped to 1 .. the number of infusion items.
    void setCurrentItemIndex(int value);
    /// One infusion of the chosen item; true when the knight rose a step.
    bool Upgrade();
    /// The settings' faults, one line each (also logged): a baseExp of 0 or below, no infusion
    /// items, an infusion item missing from the catalogue.
    std::vector<std::string> CheckContent(const ItemData& items) const;

    std::string_view typeName() const override { return "RankingController"; }

    ENGINE_FIELDS(RankingController, ENGINE_FIELD(baseExp) ENGINE_FIELD(baseExpInc)
                                         ENGINE_FIELD(doubleExpRate) ENGINE_FIELD(rankingSettings))
};
