/*
 * Draws a fresh quest offer for one list, group by group, and can rebuild an existing offer from
 * its saved ids. The draw reads the last offer from the save slot to avoid repeating it, drops the
 * records of quests that leave, and adds records for the chosen ones at the end. Quests a group
 * does not use stay in its pool, from which later groups may fill their gaps. The new offer is
 * returned, not written into the saved id list here.
 */
#include "game/records/WorldQuests.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/Misc.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/QuestData.h"

namespace {

using QuestPtr = WorldQuests::QuestPtr;

// Compares pointers, so both sides must share the same catalogue record; the overload below
// compares ids.
bool Has(const std::vector<QuestPtr>& list, const QuestPtr& q) {
    return std::find(list.begin(), list.end(), q) != list.end();
}
bool Has(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

/// A completed, unclaimed normal-list quest: its record and reward outlive the re-draw.
bool KeepsRecord(QuestListType type, const std::shared_ptr<QuestSave>& record) {
    return type == QuestListType::Normal && record && record->completed && !record->claimed;
}

/// Clears and removes the quest's record unless it is kept.
void ForgetRecord(QuestListType type, SaveSlot& slot, const Quest& q) {
    // The flags are reset before removal, so any other holder of this record sees it as neither
    // completed nor claimed.
    std::shared_ptr<QuestSave> record = slot.GetQuestSave(q);
    if (!record || KeepsRecord(type, record)) return;
    record->completed = false;
    record->claimed = false;
    slot.RemoveQuestSave(q);
}

}  // namespace

bool WorldQuests::Group::HasQuest(std::string_view id) const {
    return Has(quests, id);
}

std::vector<QuestPtr> WorldQuests::GenerateRandomQuests(QuestListType type, const QuestData& questData,
                                                        SaveSlot& slot, bool clearNoticeBoard) const {
    std::vector<QuestPtr> result;
    const std::vector<Group>& groups = type == QuestListType::Normal ? quests : quests_NB;
    if (groups.empty()) return result;
    QuestData::WorldQuestsPtr current = questData.GetWorldQuests("");
    if (!current) return result;
    std::shared_ptr<Save> record = slot.GetWorldQuestSave(current->specialID);
    if (!record) {
        engine::Log::Warningf("No saved quest offer for the quest set \"{}\"", current->specialID);
        return result;
    }
    // A reference into the saved record, so clearing it further down changes the save itself.
    std::vector<std::string>& lastOffer = type == QuestListType::Normal ? record->quests : record->quests_NB;
    const std::vector<QuestPtr>* catalogue = questData.GetQuests(type);
    if (!catalogue) return result;
    std::vector<std::vector<QuestPtr>> pools(groups.size());

    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& group = groups[i];
        if (group.quests.empty()) continue;
        const int pick = group.randomPickAmt;
        std::vector<QuestPtr> candidates, previous;
        for (const QuestPtr& q : *catalogue) {
            if (!q) continue;
            // Tested against the whole last offer, not just this group's quests, so previous can
            // hold quests that another group lists.
            const bool offered = Has(lastOffer, q->id);
            if (group.HasQuest(q->id) && !Has(result, q) && q->IsRandomPickable() && !offered)
                candidates.push_back(q);
            else if (offered)
                previous.push_back(q);
        }
        Misc::ShuffleRandom(candidates);

        // Quests the player already holds wait in the pool so fresh ones come first.
        for (std::size_t k = 0; k < candidates.size();) {
            const QuestPtr q = candidates[k];
            std::shared_ptr<QuestSave> held = slot.GetQuestSave(*q);
            // Ads quests and completed, unclaimed normal quests stay candidates and keep their
            // records; other held quests lose theirs on moving to the pool.
            if (held && q->type != Quest::Type::Ads && !KeepsRecord(type, held)) {
                if (!Has(pools[i], q)) pools[i].push_back(q);
                slot.RemoveQuestSave(*q);
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        // Must come before the fallback below, which only reuses quests that no longer have a
        // record.
        for (const QuestPtr& q : previous) ForgetRecord(type, slot, *q);

        // Only one of these two loops can run. With a pick of 3, five candidates send two random
        // ones to the pool, while two candidates take one back from its front.
        while (!candidates.empty() && static_cast<int>(candidates.size()) > pick) {
            const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
            pools[i].push_back(candidates[static_cast<std::size_t>(k)]);
            candidates.erase(candidates.begin() + k);
        }
        while (!pools[i].empty() && static_cast<int>(candidates.size()) < pick) {
            const QuestPtr q = pools[i].front();
            ForgetRecord(type, slot, *q);
            candidates.push_back(q);
            pools[i].erase(pools[i].begin());
        }
        // Later groups then no longer see these quests as offered and may draw them; this group
        // still has them in previous.
        if (clearNoticeBoard && type == QuestListType::NoticeBoard) lastOffer.clear();

        if (candidates.empty())
            for (const QuestPtr& q : previous)
                if (!slot.GetQuestSave(*q) && !Has(result, q)) candidates.push_back(q);

        // Borrows from the nearest earlier group first: group 2 tries pool 1, then pool 0, and
        // group 0 has none to try.
        for (std::size_t j = i; j-- > 0 && static_cast<int>(candidates.size()) < pick;) {
            while (static_cast<int>(candidates.size()) < pick && !pools[j].empty()) {
                const QuestPtr q = pools[j].front();
                pools[j].erase(pools[j].begin());
                // A quest listed by two groups may have been drawn by a later one meanwhile.
                if (!Has(result, q) && !Has(candidates, q)) candidates.push_back(q);
            }
        }
        result.insert(result.end(), candidates.begin(), candidates.end());
    }

    // Records are added only after all groups are done; added earlier, a reused quest's record
    // would be dropped again by the next group's pass over previous.
    for (const QuestPtr& q : result) slot.AddQuestSave(*q, true);
    return result;
}

std::vector<QuestPtr> WorldQuests::GenerateQuestsViaSave(QuestListType type, const QuestData& questData,
                                                         const std::shared_ptr<Save>& save) {
    std::vector<QuestPtr> out;
    if (!save) {
        engine::Log::Warning("No Delivery Quest Save is found.");
        return out;
    }
    const std::vector<QuestPtr>* catalogue = questData.GetQuests(type);
    if (!catalogue) return out;
    const std::vector<std::string>& ids = type == QuestListType::Normal ? save->quests : save->quests_NB;
    // The result follows catalogue order, not saved order; ids the catalogue lacks are dropped and
    // repeated ids give one quest.
    for (const QuestPtr& q : *catalogue)
        if (q && Has(ids, q->id)) out.push_back(q);
    return out;
}
