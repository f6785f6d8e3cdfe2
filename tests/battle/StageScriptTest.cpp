// The stage script on fixture stages: each batch type's completion, the cursor loop, drops of
// missing items, the endless shuffle and the NPCs saved and locked at the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/StatBonusController.h"
#include "game/town/NPCController.h"
#include "tests/battle/BattleFixture.h"

namespace {
Spawn Delay(float seconds) {
    Spawn s(Spawn::Type::Delay);
    s.delay = seconds;
    return s;
}

Spawn Enemies(std::vector<std::string> names) {
    Spawn s(Spawn::Type::Enemy);
    s.enemies = std::move(names);
    return s;
}

class StageScript : public BattleFixture {
  protected:
    /// Plays a stage of these areas (appended to the route) until the fight has started.
    void Play(std::vector<std::vector<Spawn>> areas, bool endless = false) {
        auto stage = std::make_shared<GameData::Stage>();
        stage->name = "1-9";
        stage->isEndless = endless;
        stage->npcToSave = npcToSave;
        stage->npcToLock = npcToLock;
        for (auto& spawns : areas) {
            GameData::Stage::Area area;
            area.spawns = std::move(spawns);
            stage->areas.push_back(std::move(area));
        }
        auto& stages = init->_curGameData->levels[0]->stages;
        stages.push_back(stage);
        EnterStage(static_cast<int>(stages.size()) - 1);
        UntilFight();
    }

    EnemyController* PoolEnemy(const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->setTag("Enemy");
        auto* enemy = go->AddComponent<EnemyController>();
        enemy->charStats = std::make_shared<CharData::Stat>(*knight->charStats());
        return enemy;
    }

    NPCController* Figure(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<NPCController>();
    }

    int EnabledEnemies() {
        int n = 0;
        if (auto* list = EnemyController::enemies())
            for (const auto& e : *list) n += e && e->enabled();
        return n;
    }

    std::string npcToSave, npcToLock;
};

TEST_F(StageScript, EachBatchTypeCompletesAndTheNextStarts) {
    struct Case {
        const char* name;
        Spawn batch;
        std::function<void(StageScript&)> complete;  // null: completes at its start
    };
    Spawn hurtCheckpoint(Spawn::Type::Checkpoint);
    Spawn passers(Spawn::Type::Passerby);
    passers.npcPasserby = {"Ann", "Bo", "Cy"};
    Spawn bonus(Spawn::Type::StatBonus);
    Spawn drops(Spawn::Type::ItemDrop);
    drops.itemDrops = {Spawn::ItemDrop{"ITEM-NOPE", 1}, Spawn::ItemDrop{"ITEM-10", 5}};
    std::vector<Case> cases = {
        {"two enemies, defeated", Enemies({"Slime", "Slime"}),
         [this](StageScript&) {
             this->Step(0.6);
             EXPECT_EQ(this->EnabledEnemies(), 2);
             this->battle->AddSpawnCount();
             EXPECT_EQ(this->battle->BatchCount(), 0);
             this->battle->AddSpawnCount();
         }},
        {"delay", Delay(1.0f),
         [this](StageScript&) { this->StepUntil([this] { return battle->BatchCount() == 1; }, 2.0); }},
        {"checkpoint at full health", Spawn(Spawn::Type::Checkpoint), nullptr},
        {"checkpoint while hurt", hurtCheckpoint,
         [this](StageScript&) {
             EXPECT_TRUE(this->battle->isCheckpoint);
             ASSERT_TRUE(NPCController::talkingNPC());
             EXPECT_EQ(NPCController::talkingNPC()->gameObject()->name(), "travelling_merchant_1");
             this->battle->AddSpawnCount();
         }},
        {"passers-by without a dialogue", passers, nullptr},
        {"stat bonus", bonus, nullptr},
        {"drops, a missing item counts for nothing", drops,
         [this](StageScript&) { this->battle->AddSpawnCount(); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool hurt = std::string(c.name) == "checkpoint while hurt";
        PoolEnemy("Slime");
        PoolEnemy("Slime");
        Figure("travelling_merchant_1");
        for (const char* n : {"Ann", "Bo", "Cy"}) Figure(n);
        engine::GameObject::Create("Bonus")->AddComponent<StatBonusController>();
        engine::GameObject::Create("Pick")->AddComponent<ItemController>();
        auto stats = knight->charStats();
        stats->setHP(hurt ? 10.0f : stats->MAXHP());
        Play({{c.batch, Delay(100.0f)}});
        if (c.complete) {
            EXPECT_EQ(battle->BatchCount(), 0);
            c.complete(*this);
        }
        EXPECT_EQ(battle->BatchCount(), 1);
        EXPECT_EQ(battle->SpawnCount(), 0);
        if (std::string(c.name) == "passers-by without a dialogue") {
            const float x = battle->SpawnPos().x;
            for (int i = 0; i < 3; ++i) {
                NPCController* npc = NPCController::GetNPC(passers.npcPasserby[i], false);
                ASSERT_NE(npc, nullptr);
                EXPECT_TRUE(npc->isPasserby);
                EXPECT_NEAR(npc->transform()->position().x, x + 200.0f + 50.0f * i, 1.0f);
            }
        }
        TearDown();
        init = nullptr;
        SetUp();
    }
}

TEST_F(StageScript, AnEmptyEnemyBatchAfterADefeatStartsTheNextOnce) {
    PoolEnemy("Slime");
    PoolEnemy("Slime");
    Play({{Enemies({"Slime"}), Enemies({}), Enemies({"Slime"}), Delay(100.0f)}});
    EXPECT_EQ(EnabledEnemies(), 1);
    battle->AddSpawnCount();  // the first batch ends with a count of 1
    EXPECT_EQ(battle->BatchCount(), 2);
    EXPECT_EQ(battle->SpawnCount(), 0);
    Step(0.1);
    EXPECT_EQ(EnabledEnemies(), 2);  // the third batch's enemy, spawned once
    battle->AddSpawnCount();
    EXPECT_EQ(battle->BatchCount(), 3);
}

TEST_F(StageScript, IncludedOnlyOnNormalRunsAndChestOnlyUntilWon) {
    Spawn normalOnly = Delay(100.0f);
    normalOnly.includeIn = Spawn::IncludeIn{true, false};
    Spawn once(Spawn::Type::ItemDrop);
    once.isOnce = true;
    once.itemDrops = {Spawn::ItemDrop{"ITEM-10", 5}};
    Play({{once, Delay(100.0f)}, {normalOnly, Delay(100.0f)}});
    // Not won yet: the chest comes and the rest of the area is skipped.
    EXPECT_TRUE(battle->hasTreasureBox);
    EXPECT_TRUE(chest->enabled());
    EXPECT_EQ(battle->AreaCount(), 1);
    EXPECT_EQ(battle->BatchCount(), 0);  // the normal-only batch plays here
}

TEST_F(StageScript, AnEndlessStageReplaysItsAreasInOneShuffledOrder) {
    std::vector<Spawn> a, b;
    for (int i = 1; i <= 4; ++i) a.push_back(Delay(static_cast<float>(i)));
    for (int i = 5; i <= 6; ++i) b.push_back(Delay(static_cast<float>(i) / 10.0f));
    Play({a, b}, true);
    std::vector<float> seen;
    std::vector<int> areas;
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(battle->ActiveSpawn(), nullptr);
        seen.push_back(battle->ActiveSpawn()->delay);
        areas.push_back(battle->AreaCount());
        battle->AddSpawnCount();
    }
    EXPECT_EQ(areas, (std::vector<int>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(std::vector<float>(seen.begin(), seen.begin() + 6),
              std::vector<float>(seen.begin() + 6, seen.end()));
    EXPECT_FALSE(battle->IsOver());
}

TEST_F(StageScript, TheEndSavesAndLocksNPCsAndNoneInAnyCaseIsNone) {
    for (const char* none : {"None", "NONE", ""}) {
        SCOPED_TRACE(none);
        npcToSave = none;
        npcToLock = none;
        slot->unlockedNPCs = {"old_tamsin"};
        Play({{Delay(0.1f)}});
        StepUntil([&] { return battle->IsOver(); }, 1.0);
        EXPECT_EQ(slot->unlockedNPCs, std::vector<std::string>{"old_tamsin"});
        TearDown();
        init = nullptr;
        SetUp();
    }
    Figure("wren");
    npcToSave = "wren";
    npcToLock = "old_tamsin";
    slot->unlockedNPCs = {"old_tamsin"};
    Play({{Delay(0.1f)}});
    StepUntil([&] { return battle->IsOver(); }, 1.0);
    EXPECT_EQ(slot->unlockedNPCs, std::vector<std::string>{"wren"});
    ASSERT_TRUE(battle->activeNPC);
    EXPECT_EQ(battle->activeNPC->gameObject()->name(), "wren");
}
}  // namespace
