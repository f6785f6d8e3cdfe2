#pragma once
// A quest as the save slot sees it: its id, the list that offered it, and whether its triggers
// hold. The quest subsystem evaluates the triggers into isTriggered; a quest without triggers is
// always triggered.
#include <cstdint>
#include <string>
#include <utility>

enum class QuestListType : std::int32_t { Normal = 0, NoticeBoard = 1 };

class Quest {
  public:
    std::string id;
    QuestListType listType = QuestListType::Normal;
    bool isTriggered = true;

    Quest() = default;
    Quest(std::string id_, QuestListType listType_) : id(std::move(id_)), listType(listType_) {}
};
