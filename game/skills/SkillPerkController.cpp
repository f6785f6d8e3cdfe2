/*
 * Turns the perk choices kept in the save into pointers to perk categories. ChosenCharge and
 * ChosenBlock read their index from the save slot and pass it through CheckedIndex, which turns an
 * index outside the list into -1. Without a slot, both answer null.
 */
#include "game/skills/SkillPerkController.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "game/playerdata/SaveSlot.h"

namespace {
struct ReportedTag {};
}  // namespace

int SkillPerkController::CheckedIndex(const std::vector<SkillPerkCategory>& list, int index, std::string_view what) {
    // A negative index means no choice and is not logged.
    if (index < 0) return -1;
    if (index < static_cast<int>(list.size())) return index;
    // An old save or a changed scene may hold a stale choice; say so once, then treat it as none.
    auto& reported = engine::RuntimeStatic<std::set<std::pair<std::string, int>>, ReportedTag>();
    // The list name is part of the key, so the same bad index in both lists is logged once for
    // each.
    if (reported.emplace(std::string(what), index).second)
        engine::Log::Warningf("Saved {} index {} is outside the {} perk categories; none is used", what, index,
                              list.size());
    return -1;
}

const SkillPerkCategory* SkillPerkController::ChosenCharge() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const int i = slot ? CheckedIndex(chargeSkillPerk, slot->skillChargeIndex, "skillChargeIndex") : -1;
    // Points into the member vector, so the result must not be kept across a change to that list.
    return i < 0 ? nullptr : &chargeSkillPerk[static_cast<std::size_t>(i)];
}

const SkillPerkCategory* SkillPerkController::ChosenBlock() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const int i = slot ? CheckedIndex(blockSkillPerk, slot->skillBlockIndex, "skillBlockIndex") : -1;
    return i < 0 ? nullptr : &blockSkillPerk[static_cast<std::size_t>(i)];
}
