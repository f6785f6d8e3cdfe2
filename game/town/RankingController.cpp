/*
 * Holds the player's rank ladder: naming ranks, computing the experience a step needs, and raising
 * the rank by using up infusion items. Rank and experience live in the save slot, and reads of the
 * rank go through Rank(), which clamps it. Upgrade uses one item per call and reports its outcome
 * through its result and two flags.
 */
#include "game/town/RankingController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"

int RankingController::GeneralRank(int rank) {
    // Both divisions in floating point and floored, so a step below 1 gives a rank below 1.
    return static_cast<int>(std::floor((static_cast<float>(rank) - 1.0f) / 9.0f)) + 1;
}

int RankingController::Rank() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Without a slot the rank counts as 1. The clamp keeps a stored value out of range from
    // indexing past rankingList.
    return std::clamp(slot ? slot->rank : 1, 1, kRankCount);
}

int RankingController::GeneralRank() const {
    return GeneralRank(Rank());
}

std::string RankingController::LadderName(int rank) {
    // The same names as rankingList: nine steps per letter, counting down.
    const int step = std::clamp(rank, 1, kRankCount) - 1;
    // Rank 1 is C-9, rank 9 is C-1 and rank 10 is B-9; the four letters cover ranks up to 36.
    return std::string(1, "CBAS"[step / 9]) + "-" + std::to_string(9 - step % 9);
}

std::string RankingController::RankingName() const {
    return rankingList[static_cast<std::size_t>(Rank() - 1)];
}

std::string RankingController::ChineseRankName(std::string name) {
    static constexpr std::pair<char, const char*> kLetters[] = {
        {'S', "\xE7\x94\xB2"}, {'A', "\xE4\xB9\x99"}, {'B', "\xE4\xB8\x99"}, {'C', "\xE4\xB8\x81"}};
    // The search resumes at the replacement itself, which is harmless: its bytes are all outside
    // ASCII, so no letter matches inside it and the loop ends.
    for (const auto& [letter, replacement] : kLetters)
        for (std::size_t at = name.find(letter); at != std::string::npos; at = name.find(letter, at))
            name.replace(at, 1, replacement);
    return name;
}

std::string RankingController::LocalizedRankingName() const {
    return ScHelper::IsChineseLanguage() ? ChineseRankName(RankingName()) : RankingName();
}

bool RankingController::IsMaxRank() const {
    return Rank() >= kRankCount;
}

std::int32_t RankingController::GetNeededExp() const {
    float e = baseExp;
    // Compounds once per rank above the first: with baseExp 100 and baseExpInc 0.5, ranks 1, 2 and
    // 3 need 100, 150 and 225.
    for (int i = 1; i < Rank(); ++i) e = (1.0f + baseExpInc) * e;
    const float needed = std::ceil(e);
    // Written as a negation so that NaN is caught as well as values too large; converting either
    // to int32 would be undefined. NaN gives 0, the rest the largest int32.
    if (!(needed < 2147483647.0f)) return needed != needed ? 0 : INT32_MAX;
    return static_cast<std::int32_t>(needed);
}

void RankingController::setCurrentItemIndex(int value) {
    const int count = static_cast<int>(rankingSettings.size());
    // The index counts from 1. An empty list still yields 1, so Upgrade checks for emptiness
    // before using it.
    currentItemIndex = std::clamp(value, 1, std::max(1, count));
}

// True means the rank rose. False covers both a refusal that uses nothing and an infusion that
// added experience without reaching the next step.
bool RankingController::Upgrade() {
    rankUpgraded = false;
    subRankUpgraded = false;
    if (IsMaxRank()) {
        if (Global::showLog) engine::Log::Info("highest rank already.");
        return false;
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return false;
    if (rankingSettings.empty()) {
        engine::Log::Warning("Ranking: no infusion items are set; nothing infused");
        return false;
    }
    setCurrentItemIndex(currentItemIndex);
    const RankingItem& setting = rankingSettings[static_cast<std::size_t>(currentItemIndex - 1)];
    std::shared_ptr<ItemData> items = ITEM_DATA();
    ItemData::ItemPtr item = items ? items->GetItemAllByName(setting.infuseItem, true, true) : nullptr;
    if (!item) {
        engine::Log::Warningf("Ranking: infusion item '{}' is not in the catalogue", setting.infuseItem);
        return false;
    }
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr held = inventory ? inventory->GetItem(item->id, false) : nullptr;
    if (!held || held->quantity <= 0) return false;

    // Rounds before converting, so a product slightly under a whole percentage is not cut down: a
    // rate of 0.25 gives 25.
    const bool doubled =
        Misc::GetChanceByPercentage(static_cast<int>(std::nearbyint(doubleExpRate * 100.0f)));
    inventory->Use(item->id, 1);
    slot->rankExp += setting.expAmount * (doubled ? 2.0f : 1.0f);
    // Must be computed before the rank changes, since GetNeededExp depends on it.
    const std::int32_t needed = GetNeededExp();
    if (slot->rankExp < static_cast<float>(needed)) return false;

    const int before = GeneralRank();
    // The surplus carries over: 95 plus 10 against a need of 100 leaves 5. A call climbs one step
    // at most, even if the rest would cover another.
    slot->rankExp -= static_cast<float>(needed);
    slot->rank = Rank() + 1;
    subRankUpgraded = true;
    // Just one flag ends up set: rank 8 to 9 stays in the same letter and sets subRankUpgraded,
    // while 9 to 10 changes it and sets rankUpgraded.
    if (GeneralRank() != before) {
        rankUpgraded = true;
        subRankUpgraded = false;
    }
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("rank", static_cast<float>(GeneralRank()));
    return true;
}

// Collects every problem instead of stopping at the first; an empty result means none of these
// checks failed.
std::vector<std::string> RankingController::CheckContent(const ItemData& items) const {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        engine::Log::Warningf("Rank content: {}", line);
        problems.push_back(std::move(line));
    };
    // The negated comparison reports NaN as well as zero and negative values.
    if (!(baseExp > 0.0f)) report(fmt::format("baseExp is {}; every step would need no experience", baseExp));
    if (rankingSettings.empty()) report("no infusion items are set; the rank cannot rise");
    for (const RankingItem& setting : rankingSettings)
        if (!items.GetItemAllByName(setting.infuseItem, true, true))
            report(fmt::format("the infusion item '{}' is not in the item catalogue", setting.infuseItem));
    return problems;
}
