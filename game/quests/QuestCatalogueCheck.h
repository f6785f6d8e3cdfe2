#pragma once
// The load check of the quest catalogue: a group naming a quest its list lacks, a reward naming
// an item or treasure box the item catalogue lacks, and a "<route>/<stage>" text (a stage quest's
// target or a stage trigger) that names no catalogue stage are each reported with one line. The
// game still runs: such a group adds nothing, such a reward is skipped and such a quest never
// completes.
#include <string>
#include <vector>

class QuestData;
class GameData;
class ItemData;

/// Every broken reference, one line each, in catalogue order; each is also logged as a warning.
std::vector<std::string> CheckQuestCatalogue(const QuestData& quests, const GameData& game,
                                             const ItemData& items);
