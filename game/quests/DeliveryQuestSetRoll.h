#pragma once
// Rolling and restoring a world's delivery offers. Free functions beside DeliveryQuestSet for now,
// since the world catalogue (which holds the stages' type) includes DeliveryQuestSet.h.
//
// Rules of a roll:
// - Candidates are the stages of the Quest routes, in catalogue order, that the group lists, that
//   the knight's rank admits (when the check is on) and that an earlier group has not taken.
// - The previous offer and every stage trimmed off a group wait in one pool shared by the roll;
//   a group left short refills from it at random, whatever group listed the stage.
// - Random numbers come from the engine's one seeded generator, so a seeded run replays.
#include <vector>

#include "game/playerdata/GameData.h"

class SaveSlot;

namespace DeliveryQuests {

/// A fresh offer list. slot (may be null) loses the completion records of the offered stages so
/// they can be run again; save (may be null) names the previous offer, which is left out unless a
/// group runs short.
std::vector<GameData::StagePtr> GenerateRandomQuests(const DeliveryQuestSet& set, const GameData& data,
                                                     SaveSlot* slot, const DeliveryQuestSet::Save* save,
                                                     bool rankCheck);
/// The offers a save names, in catalogue order; empty (with a warning) without a save.
std::vector<GameData::StagePtr> GenerateQuestsViaSave(const GameData& data,
                                                      const DeliveryQuestSet::Save* save);

}  // namespace DeliveryQuests
