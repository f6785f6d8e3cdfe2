#pragma once
// The main scene in small with a quest catalogue the test fills: the save fixtures' two worlds
// ("Green Vale" current, "High Rock"), a live save slot, and helpers that add quests, world sets
// and stage records.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/MainControllerFixture.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/QuestData.h"
#include "playerdata/SaveFixtures.h"

class QuestFixture : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
        init->_curQuestData = std::make_shared<QuestData>();
        UseSlot(std::make_shared<SaveSlot>());
        slot = main->saveSlot();
    }

    QuestData& Catalogue() { return *init->_curQuestData; }

    std::shared_ptr<Quest> AddQuest(QuestListType list, const std::string& id,
                                    Quest::Type type = Quest::Type::Enemy_Kills,
                                    const std::string& xID = "Slime", int xAmt = 1) {
        auto q = std::make_shared<Quest>(id, list);
        q->title = id + " title";
        q->type = type;
        q->xID = xID;
        q->xAmt = xAmt;
        (list == QuestListType::Normal ? Catalogue().quests : Catalogue().questsNoticeBoard).push_back(q);
        return q;
    }

  public:
    static WorldQuests::Group Group(const std::string& name, int pick, std::vector<std::string> ids) {
        WorldQuests::Group g(name);
        g.randomPickAmt = pick;
        g.quests = std::move(ids);
        return g;
    }

  protected:
    /// A quest set for the current world, with its save record.
    std::shared_ptr<WorldQuests> AddWorldSet(std::vector<WorldQuests::Group> normal,
                                             std::vector<WorldQuests::Group> board,
                                             const std::string& world = "Green Vale",
                                             const std::string& id = "WQ-1") {
        auto w = std::make_shared<WorldQuests>(world);
        w->specialID = id;
        w->quests = std::move(normal);
        w->quests_NB = std::move(board);
        Catalogue().worldQuests.push_back(w);
        if (!slot->GetWorldQuestSave(id))
            slot->worldQuestSaves.push_back(std::make_shared<WorldQuests::Save>(id));
        return w;
    }
    std::shared_ptr<WorldQuests::Save> Record(const std::string& id = "WQ-1") {
        return slot->GetWorldQuestSave(id);
    }

    /// A completion record of that route's stage, whatever world the route is in.
    void CompleteStage(const std::string& route, const std::string& stage, float time = -1.0f) {
        auto rec = slot->GetLevelSave(route);
        if (!rec) {
            rec = std::make_shared<LevelSave>(route);
            slot->levelSaves.push_back(rec);
        }
        rec->stageSaves.push_back(std::make_shared<StageSave>(stage, time, false));
    }

    std::shared_ptr<SaveSlot> slot;
};
