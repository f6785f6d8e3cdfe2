#pragma once
// An offered or accepted quest as the save keeps it: progress, completion and claim, and the list
// that offered it. One record per (id, list).
#include <string>
#include <utility>

#include "engine/json/Fields.h"
#include "game/records/Quest.h"

class QuestSave {
  public:
    std::string id;
    int qAmt = 0;
    bool completed = false;
    bool claimed = false;
    QuestListType listType = QuestListType::Normal;

    QuestSave() = default;
    QuestSave(std::string id_, QuestListType listType_) : id(std::move(id_)), listType(listType_) {}

    ENGINE_FIELDS(QuestSave, ENGINE_FIELD(id) ENGINE_FIELD(qAmt) ENGINE_FIELD(completed) ENGINE_FIELD(claimed)
                                 ENGINE_FIELD(listType))
};
