/*
 * Rolls the offers of the delivery board from a quest set, or rebuilds them from a save. A roll
 * goes group by group: it gathers the fitting stages, sets the previous offers aside, trims at
 * random to the group's number and fills gaps from the stages set aside. That pool is shared by
 * the groups, so their order matters: a later group can draw on an earlier one's leftovers, but
 * not the reverse.
 */
#include "game/quests/DeliveryQuestSetRoll.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/RankingController.h"

namespace {

// Completion records of delivery stages live under this route name, whatever the route is called
// in the catalogue.
constexpr const char* kDeliveryRoute = "Delivery Quest";

bool Lists(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class Fn>
void ForEachDeliveryStage(const GameData& data, Fn&& fn) {
    for (const auto& level : data.levels) {
        if (!level || level->type != GameData::Level::Type::Quest) continue;
        for (const auto& stage : level->stages)
            if (stage) fn(stage);
    }
}

// Reads the live slot, not the slot handed to the roll; without one the rank counts as 1.
int KnightGeneralRank() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return RankingController::GeneralRank(slot ? slot->rank : 1);
}

}  // namespace

namespace DeliveryQuests {

std::vector<GameData::StagePtr> GenerateRandomQuests(const DeliveryQuestSet& set, const GameData& data,
                                                     SaveSlot* slot, const DeliveryQuestSet::Save* save,
                                                     bool rankCheck) {
    std::vector<GameData::StagePtr> result;
    std::vector<GameData::StagePtr> pool;
    const int generalRank = rankCheck ? KnightGeneralRank() : 0;
    for (const DeliveryQuestSet::Group& group : set.groups) {
        if (group.stages.empty()) continue;
        std::vector<GameData::StagePtr> working;
        ForEachDeliveryStage(data, [&](const GameData::StagePtr& stage) {
            // A stage of delivery rank 2 needs a general rank of at least 3.
            if (rankCheck && generalRank < stage->delivery.rank + 1) return;
            if (!group.HasStage(stage->specialID)) return;
            if (std::find(result.begin(), result.end(), stage) != result.end()) return;
            working.push_back(stage);
        });
        if (save) {
            // Goes backwards so that an erase does not shift the entries still to be visited.
            for (std::size_t i = working.size(); i-- > 0;) {
                if (!Lists(save->stages, working[i]->specialID)) continue;
                pool.push_back(working[i]);
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // A negative number counts as 0; such a group offers nothing itself, but its stages still
        // feed the pool.
        const auto pick = static_cast<std::size_t>(std::max(group.randomPickAmt, 0));
        while (working.size() > pick) {
            const int at = engine::Random::Range(0, static_cast<int>(working.size()));
            pool.push_back(working[static_cast<std::size_t>(at)]);
            working.erase(working.begin() + at);
        }
        // Brings old offers back only when fresh ones run short. With four stages, three of them
        // in the save, and a pick of 2, one is fresh and one is drawn from the pool. An empty pool
        // leaves the group short.
        while (working.size() < pick && !pool.empty()) {
            const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
            working.push_back(pool[static_cast<std::size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
        // Drops the old completion record of each stage now offered; with a null slot the roll
        // touches no records.
        if (slot)
            for (const auto& stage : working) slot->RemoveStageSave(kDeliveryRoute, stage->name, false);
        result.insert(result.end(), working.begin(), working.end());
    }
    return result;
}

std::vector<GameData::StagePtr> GenerateQuestsViaSave(const GameData& data,
                                                      const DeliveryQuestSet::Save* save) {
    std::vector<GameData::StagePtr> offers;
    if (!save) {
        engine::Log::Warning("No Delivery Quest Save is found.");
        return offers;
    }
    ForEachDeliveryStage(data, [&](const GameData::StagePtr& stage) {
        // Offers come out in catalogue order, not in the save's, and a saved id without a stage is
        // passed over. Rank is not checked again.
        if (Lists(save->stages, stage->specialID)) offers.push_back(stage);
    });
    return offers;
}

}  // namespace DeliveryQuests
