// The quests on the road: a route's return counting into the open quests and showing the progress
// overlay, the town entry accepting the normal list, the board kept in the save across a restart,
// and the shipped content the defeat flow relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "game/playerdata/CharData.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"
#include "quests/QuestFixture.h"
#include "support/BuildPaths.h"

namespace {

using L = QuestListType;

// Plays whole routes through the main controller and checks what they leave in the save, the
// progress overlay and the notice board. PlayOneRoute() accepts the normal list, enters a battle,
// adds kills and returns to the village, where the overlay holds the town until Continue() is
// called; the board is rebuilt after that. The other tests pass the save through JSON, repeat a
// seeded run and compare digests, and read the shipped scene and dialogue data for the defeat
// flow, which needs none of the quest objects set up here.
class QuestRoad : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        auto* overlayGo = engine::GameObject::Create("QuestLoading");
        handler = overlayGo->AddComponent<QuestHandler>();
        overlay = overlayGo->AddComponent<UIQuestLoading>();
        content = engine::GameObject::Create("Content", overlayGo);
        content->SetActive(false);
        overlay->content = engine::Ref<engine::RectTransform>(content->AddComponent<engine::RectTransform>());
        board = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();

        UseSlot(SlotWithStages(5));
        // UseSlot() changes the current save, so the fixture's pointer is fetched again; the old
        // one would show a save the game no longer uses.
        slot = main->saveSlot();
        AddQuest(L::Normal, "slimes", Quest::Type::Enemy_Kills, "Slime", 2);
        AddQuest(L::Normal, "beetles", Quest::Type::Enemy_Kills, "Thorn Beetle", 9);
        for (const char* id : {"nb_a", "nb_b", "nb_c", "nb_d"}) AddQuest(L::NoticeBoard, id);
        // Two out of two in "hunts" leaves no choice, so slimes and beetles are both taken; two
        // out of four on the board is a real draw.
        AddWorldSet({Group("hunts", 2, {"slimes", "beetles"})},
                    {Group("board", 2, {"nb_a", "nb_b", "nb_c", "nb_d"})});
    }
    /// Digest of what a run leaves: the records, the board and its save.
    std::string Digest() const {
        std::string d;
        for (const auto& r : slot->questSaves)
            d += r->id + ":" + std::to_string(r->qAmt) + (r->completed ? "c" : "") + ";";
        for (const auto& q : board->curQuests) d += q->id + ",";
        // The world's save is dereferenced unchecked, so the board must have been built before a
        // digest is taken.
        return d + engine::ToJson(*slot->GetWorldQuestSave("WQ-1"));
    }
    void PlayOneRoute() {
        // The records have to exist before the route ends, or its kills have nothing to count
        // into. Two Slime kills meet the target of 2, while beetles stays at 0 of 9.
        handler->AutoAcceptQuests();  // the town's entry
        EnterBattle();
        BattleController::QuestAmt kills("Slime");
        kills.amt = 2;
        battle->enemyKills.push_back(kills);
        main->ChangeState(MainController::State::VILLAGE);
        StepUntil([&] { return overlay->IsShowing(); });
    }

    QuestHandler* handler = nullptr;
    UIQuestLoading* overlay = nullptr;
    engine::GameObject* content = nullptr;
    QuestController* board = nullptr;
};

TEST_F(QuestRoad, ARouteReturnCountsShowsTheOverlayAndRebuildsTheBoard) {
    PlayOneRoute();
    ASSERT_TRUE(overlay->IsShowing());
    ASSERT_EQ(handler->completedQuests.size(), 1u);
    EXPECT_EQ(handler->completedQuests[0]->id, "slimes");
    EXPECT_TRUE(slot->GetQuestSave("slimes", L::Normal)->completed);
    EXPECT_TRUE(main->waitInput) << "the town waits for the player";

    bool done = false;
    // Added before Continue(), so the event cannot fire unheard.
    main->OnDoneLoading.AddListener(nullptr, [&done] { done = true; });
    overlay->Continue();
    StepUntil([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(board->curQuests.size(), 2u) << "the board is rebuilt at town entry";
    EXPECT_EQ(Record()->quests_NB.size(), 2u);

    // The next town entry keeps the unclaimed reward while drawing the list again.
    handler->AutoAcceptQuests();
    EXPECT_TRUE(slot->GetQuestSave("slimes", L::Normal)->completed);
}

TEST_F(QuestRoad, TheBoardOutlivesARestartThroughTheSave) {
    board->RefreshQuestPool(true, false);
    // A copy rather than a reference, so it outlasts the slot that is replaced below.
    const auto shown = Record()->quests_NB;
    ASSERT_EQ(shown.size(), 2u);
    const std::string text = engine::ToJson(*slot);
    // The old board is removed so that its list in memory cannot answer for the save.
    engine::Object::Destroy(board->gameObject());
    Step(kFrame);

    auto restored = engine::ParseJson<SaveSlot>(text);
    ASSERT_TRUE(restored);
    UseSlot(std::make_shared<SaveSlot>(std::move(*restored)));
    slot = main->saveSlot();
    board = engine::GameObject::Create("QuestController")->AddComponent<QuestController>();
    // The same call as for the first draw, but now the save already holds a list, which must be
    // kept. Two out of four gives 6 possible pairs, so a fresh draw could still match by chance.
    board->RefreshQuestPool(true, false);
    std::set<std::string> ids;
    for (const auto& q : board->curQuests) ids.insert(q->id);
    EXPECT_EQ(ids, std::set<std::string>(shown.begin(), shown.end()));
    EXPECT_EQ(Record()->quests_NB.size(), 2u);
}

TEST_F(QuestRoad, OneSeedGivesOneDigest) {
    // Seeding inside the run starts both runs from the same random state. Capturing this instead
    // of the single pointers makes the second run use the members as they stand after StartOver().
    const auto run = [this] {
        engine::Random::InitState(11);
        PlayOneRoute();
        overlay->Continue();
        StepFrames(60, kFrame);
        return Digest();
    };
    const std::string first = run();
    // Without this, two equal digests of runs that counted nothing would pass.
    EXPECT_NE(first.find("slimes:2c"), std::string::npos) << first;

    // The same run again from a fresh start: a new runtime, scene and save.
    StartOver();
    EXPECT_EQ(run(), first);
}

using ShippedDefeatFlow = testing_support::EngineFixture;

TEST_F(ShippedDefeatFlow, EveryRuleTargetInPomponHasADefeatLine) {
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(testing_support::SourceContentDir()) / "sc_resources";
    nlohmann::json root =
        nlohmann::json::parse(std::ifstream(bundle / "MainSceneRoot/MainSceneRoot.template"));
    std::vector<std::string> types, targets;
    for (const auto& child : root["children"])
        if (child["name"] == "DeathFlowController")
            for (const auto& c : child["components"])
                if (c["type"] != "DeathFlowController") {
                    // The controller shares its object with the rules, so every other component
                    // there is taken as a rule that names a target.
                    types.push_back(c["type"]);
                    targets.push_back(c["fields"]["target"]);
                }
    // Adding or removing a rule means changing this number. As an ASSERT it also keeps back()
    // below from being called on an empty list.
    ASSERT_EQ(types.size(), 12u);
    EXPECT_EQ(types.back(), "DeadFlowPostbox");

    auto chars = CharData::Load();
    auto game = GameData::Load();
    ASSERT_TRUE(chars && game);
    nlohmann::json defeated =
        nlohmann::json::parse(std::ifstream(bundle / "Dialogue/DefeatedDialogueDB.json"));
    std::set<std::string> speakers;
    // The second cell names the speaker; rows too short to have one are skipped.
    for (const auto& row : defeated["rows"])
        if (row.is_array() && row.size() > 1) speakers.insert(row[1].get<std::string>());
    auto pompon = game->GetWorldByID("pompon");
    ASSERT_NE(pompon, nullptr);
    std::set<std::string> typesInPompon;
    for (const auto& house : pompon->townLayout.houses)
        for (const auto& o : house.occupants)
            if (auto npc = chars->GetNPCDataByPrefabID(o.name)) {
                typesInPompon.insert(npc->npcType);
                // Occupants whose type is no rule's target need no defeat line.
                if (std::find(targets.begin(), targets.end(), npc->npcType) != targets.end()) {
                    // The defeat line is asked for by the rule's target, the speaker's NPC type.
                    EXPECT_TRUE(speakers.count(npc->npcType)) << o.name << " speaks for " << npc->npcType;
                }
            }
    // Without these names the check above could pass because no occupant matched a target at all.
    for (const char* target : {"innkeeper", "blacksmith", "alchemist", "magnolia", "fleur", "postbox"})
        EXPECT_TRUE(typesInPompon.count(target)) << target;
    // The offer and event merchants are no occupants: the town puts them at a road sign while
    // their offer or event runs, and they speak for their rules by type.
    for (const auto& [prefab, type] : {std::pair{"travelling_merchant_bundle", "travelling_bundle"},
                                       std::pair{"valentine_merchant", "event"}}) {
        auto merchant = chars->GetNPCDataByPrefabID(prefab);
        ASSERT_NE(merchant, nullptr) << prefab;
        EXPECT_EQ(merchant->npcType, type);
        EXPECT_TRUE(std::find(targets.begin(), targets.end(), type) != targets.end()) << type;
        EXPECT_TRUE(speakers.count(type)) << type;
    }
}

}  // namespace
