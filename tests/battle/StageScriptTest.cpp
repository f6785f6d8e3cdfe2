// The stage script on fixture stages: each batch type's completion, the cursor loop, drops of
// missing items, batches kept to normal or final runs, chests until the stage is won, passers-by
// with a dialogue, the endless shuffle, the NPCs saved and locked at the end, and the choice of
// the checkpoint NPC.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/fx/Animator.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/StatBonusController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "tests/battle/BattleFixture.h"

namespace {
// Delays serve two purposes here: a long one, such as 100 s, parks the script so the cursor can be
// read, and distinct lengths tell which batch is active.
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

// Play() appends a made-up stage to the first route, selects it by its index and steps until the
// fight runs. Tests then push the script on with AddSpawnCount() or by stepping time, and read the
// cursor from AreaCount() and BatchCount(). Pool enemies, figures and the four fields at the end
// have to be set before Play(), which reads them.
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
        // A reference into the loaded game data, so the appended stage stays in the route until
        // that data is replaced.
        GameData::Level& route = *init->_curGameData->levels[0];
        // A final is played from compiledStages and not from stages, so the stage is wrapped and
        // selected by its index in that list.
        if (finalRun) {
            auto compiled = std::make_shared<GameData::CompiledStage>();
            compiled->stage = stage;
            route.compiledStages.push_back(compiled);
            main->setCurSelectedLevel(
                SelectedLevel(0, static_cast<int>(route.compiledStages.size()) - 1, true, false));
            EnterBattle();
        } else {
            route.stages.push_back(stage);
            const int index = static_cast<int>(route.stages.size()) - 1;
            if (won) {
                // The win is recorded by index, so the stage has to be in the route first. The
                // check after it makes sure that the test doesn't go on with a win that was not
                // recorded.
                slot->SetStageComplete(*init->_curGameData, SelectedLevel(0, index, false, false), 30.0f);
                EXPECT_TRUE(
                    slot->StageIsComplete(*init->_curGameData, SelectedLevel(0, index, false, false)));
            }
            EnterStage(index);
        }
        UntilFight();
    }

    // A batch finds its enemies by name, so the name has to match the one in the batch. The enemy
    // isn't counted as enabled until a batch brings it in. Its stat block is a copy, which keeps
    // its health apart from the knight's.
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

    // The list itself can be null, and entries can be empty, so both are tested before enabled()
    // is asked.
    int EnabledEnemies() {
        int n = 0;
        if (auto* list = EnemyController::enemies())
            for (const auto& e : *list) n += e && e->enabled();
        return n;
    }

    // Calling TearDown() and SetUp() inside a test doesn't rebuild the fixture object, so values
    // set here last into the next pass of a loop. The empty strings stand for no NPC.
    std::string npcToSave, npcToLock;
    bool finalRun = false;  // plays the stage as the route's final
    bool won = false;       // the stage was won before
};

TEST_F(StageScript, EachBatchTypeCompletesAndTheNextStarts) {
    struct Case {
        const char* name;
        Spawn batch;
        std::function<void(StageScript&)> complete;  // null: completes at its start
    };
    // The same kind of batch as in the full-health case; what differs is the knight's health,
    // which the loop below sets.
    Spawn hurtCheckpoint(Spawn::Type::Checkpoint);
    Spawn passers(Spawn::Type::Passerby);
    passers.npcPasserby = {"Ann", "Bo", "Cy"};
    Spawn bonus(Spawn::Type::StatBonus);
    Spawn drops(Spawn::Type::ItemDrop);
    // Two drops are listed but the first item doesn't exist, so a single AddSpawnCount() has to
    // complete the batch.
    drops.itemDrops = {Spawn::ItemDrop{"ITEM-NOPE", 1}, Spawn::ItemDrop{"ITEM-10", 5}};
    std::vector<Case> cases = {
        {"two enemies, defeated", Enemies({"Slime", "Slime"}),
         [this](StageScript&) {
             // Gives both enemies time to come in before they are counted.
             this->Step(0.6);
             EXPECT_EQ(this->EnabledEnemies(), 2);
             // One of two counts isn't enough: the batch must still be the active one until the
             // second.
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
             // The stop ends through the same counter as a defeat, so one count completes the
             // batch.
             this->battle->AddSpawnCount();
         }},
        {"checkpoint while hurt with nobody on the route", hurtCheckpoint, nullptr},
        {"passers-by without a dialogue", passers, nullptr},
        {"stat bonus", bonus, nullptr},
        {"drops, a missing item counts for nothing", drops,
         [this](StageScript&) { this->battle->AddSpawnCount(); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names choose the set-up below, so renaming a case without changing these
        // strings would silently test something else.
        const bool nobody = std::string(c.name) == "checkpoint while hurt with nobody on the route";
        const bool hurt = std::string(c.name) == "checkpoint while hurt" || nobody;
        PoolEnemy("Slime");
        PoolEnemy("Slime");
        // Left out in one case: with no figure to talk to, a hurt knight's stop has to complete by
        // itself.
        if (!nobody) Figure("travelling_merchant_1");
        for (const char* n : {"Ann", "Bo", "Cy"}) Figure(n);
        engine::GameObject::Create("Bonus")->AddComponent<StatBonusController>();
        auto* pickGo = engine::GameObject::Create("Pick");
        pickGo->AddComponent<engine::Animator>();
        pickGo->AddComponent<ItemController>()->type = "Default";
        auto stats = knight->charStats();
        stats->setHP(hurt ? 10.0f : stats->MAXHP());
        // The 100 s delay behind the tested batch holds the cursor at 1, so a batch that completes
        // can't run on to the end of the stage.
        Play({{c.batch, Delay(100.0f)}});
        // Cases without a step have already moved on during Play(), so asking for a count of 0
        // would fail there.
        if (c.complete) {
            EXPECT_EQ(battle->BatchCount(), 0);
            c.complete(*this);
        }
        EXPECT_EQ(battle->BatchCount(), 1);
        // The counter is back at 0 for the next batch, whatever number ended this one.
        EXPECT_EQ(battle->SpawnCount(), 0);
        if (nobody) {
            EXPECT_FALSE(battle->isCheckpoint) << "a stop nobody can end is skipped";
        }
        if (std::string(c.name) == "passers-by without a dialogue") {
            // They stand in a row by their place in the list: Ann at the spawn point + 200, Bo at
            // + 250, Cy at + 300.
            const float x = battle->SpawnPos().x;
            for (int i = 0; i < 3; ++i) {
                NPCController* npc = NPCController::GetNPC(passers.npcPasserby[i], false);
                ASSERT_NE(npc, nullptr);
                EXPECT_TRUE(npc->isPasserby);
                EXPECT_NEAR(npc->transform()->position().x, x + 200.0f + 50.0f * i, 1.0f);
            }
        }
        // Starts each case in a new world. init is cleared in between so that no pointer from the
        // old world is carried over, and the last SetUp() leaves a live world for gtest's own
        // TearDown(). The lambdas hold the fixture and not its objects, so they still work after
        // the change.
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
    // One defeat moves the cursor by two: batch 0 ends, the empty batch 1 completes at its start
    // and batch 2 begins. The old count of 1 must not be carried into either.
    EXPECT_EQ(battle->BatchCount(), 2);
    EXPECT_EQ(battle->SpawnCount(), 0);
    Step(0.1);
    // Counting a defeat by hand leaves the first enemy enabled, so 2 means one old and one new.
    EXPECT_EQ(EnabledEnemies(), 2);  // the third batch's enemy, spawned once
    battle->AddSpawnCount();
    EXPECT_EQ(battle->BatchCount(), 3);
}

TEST_F(StageScript, IncludedOnlyOnNormalRunsAndChestOnlyUntilWon) {
    Spawn normalOnly = Delay(100.0f);
    // The first flag is for normal runs, the second for finals.
    normalOnly.includeIn = Spawn::IncludeIn{true, false};
    Spawn once(Spawn::Type::ItemDrop);
    // A drop marked isOnce brings the chest in this stage, though it isn't a TreasureBox batch.
    once.isOnce = true;
    once.itemDrops = {Spawn::ItemDrop{"ITEM-10", 5}};
    Play({{once, Delay(100.0f)}, {normalOnly, Delay(100.0f)}});
    // Not won yet: the chest comes and the rest of the area is skipped.
    EXPECT_TRUE(battle->hasTreasureBox);
    EXPECT_TRUE(chest->enabled());
    // The cursor reached the second area without waiting for the 100 s delay, which shows that the
    // rest of the first was skipped.
    EXPECT_EQ(battle->AreaCount(), 1);
    EXPECT_EQ(battle->BatchCount(), 0);  // the normal-only batch plays here
}

TEST_F(StageScript, AnEndlessStageReplaysItsAreasInOneShuffledOrder) {
    std::vector<Spawn> a, b;
    // Six different delays, 1 to 4 s in the first area and 0.5 and 0.6 s in the second, so each
    // value names its batch.
    for (int i = 1; i <= 4; ++i) a.push_back(Delay(static_cast<float>(i)));
    for (int i = 5; i <= 6; ++i) b.push_back(Delay(static_cast<float>(i) / 10.0f));
    Play({a, b}, true);
    std::vector<float> seen;
    std::vector<int> areas;
    // Two rounds of six batches. Each delay is ended by hand and no time is stepped, so none can
    // run out by itself.
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(battle->ActiveSpawn(), nullptr);
        seen.push_back(battle->ActiveSpawn()->delay);
        areas.push_back(battle->AreaCount());
        battle->AddSpawnCount();
    }
    // The areas keep their order and size; the shuffle stays within an area. The next check asks
    // that the second round repeats the first, not that the order differs from the written one.
    EXPECT_EQ(areas, (std::vector<int>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(std::vector<float>(seen.begin(), seen.begin() + 6),
              std::vector<float>(seen.begin() + 6, seen.end()));
    EXPECT_FALSE(battle->IsOver());
}

TEST_F(StageScript, TheEndSavesAndLocksNPCsAndNoneInAnyCaseIsNone) {
    // Three spellings of nobody: with each of them the list of unlocked NPCs has to come out
    // unchanged.
    for (const char* none : {"None", "NONE", ""}) {
        SCOPED_TRACE(none);
        npcToSave = none;
        npcToLock = none;
        // Set again in every pass, after SetUp() and before Play().
        slot->unlockedNPCs = {"old_tamsin"};
        Play({{Delay(0.1f)}});
        StepUntil([&] { return battle->IsOver(); }, 1.0);
        EXPECT_EQ(slot->unlockedNPCs, std::vector<std::string>{"old_tamsin"});
        TearDown();
        init = nullptr;
        SetUp();
    }
    // The saved NPC needs a figure in the scene to become activeNPC at the end.
    Figure("wren");
    npcToSave = "wren";
    npcToLock = "old_tamsin";
    slot->unlockedNPCs = {"old_tamsin"};
    Play({{Delay(0.1f)}});
    StepUntil([&] { return battle->IsOver(); }, 1.0);
    // One list shows both effects: wren was added and old_tamsin taken out.
    EXPECT_EQ(slot->unlockedNPCs, std::vector<std::string>{"wren"});
    ASSERT_TRUE(battle->activeNPC);
    EXPECT_EQ(battle->activeNPC->gameObject()->name(), "wren");
}
TEST_F(StageScript, OnAFinalRunOnlyBatchesForTheFinalPlay) {
    Spawn normalOnly = Delay(100.0f);
    normalOnly.includeIn = Spawn::IncludeIn{true, false};
    Spawn bonusNormalOnly(Spawn::Type::StatBonus);
    bonusNormalOnly.includeIn = Spawn::IncludeIn{true, false};
    Spawn chestNormalOnly(Spawn::Type::TreasureBox);
    chestNormalOnly.treasureID = "TB-1";
    chestNormalOnly.includeIn = Spawn::IncludeIn{true, false};
    Spawn finalOnly = Delay(50.0f);
    finalOnly.includeIn = Spawn::IncludeIn{false, true};
    // Present so that a bonus batch played by mistake would have something to enable; without it
    // the check below would prove little.
    auto* bonus = engine::GameObject::Create("Bonus")->AddComponent<StatBonusController>();
    finalRun = true;
    Play({{normalOnly, bonusNormalOnly, chestNormalOnly, finalOnly, Delay(100.0f)}});
    // Skipped whatever their type: no bonus floats and no chest comes.
    EXPECT_EQ(battle->AreaCount(), 0);
    // Batches 0 to 2 are skipped and the cursor rests on 3. Its delay of 50 s tells it from the
    // 100 s ones around it.
    EXPECT_EQ(battle->BatchCount(), 3);
    ASSERT_NE(battle->ActiveSpawn(), nullptr);
    EXPECT_FLOAT_EQ(battle->ActiveSpawn()->delay, 50.0f);
    EXPECT_FALSE(bonus->enabled());
    EXPECT_FALSE(battle->hasTreasureBox);
    EXPECT_FALSE(chest->enabled());
}

TEST_F(StageScript, AStageWonBeforeGivesNoChestAndCountsItsOnceDropsAsCollected) {
    Spawn once(Spawn::Type::ItemDrop);
    once.isOnce = true;
    once.itemDrops = {Spawn::ItemDrop{"ITEM-10", 5}, Spawn::ItemDrop{"ITEM-26", 1}};
    Spawn box(Spawn::Type::TreasureBox);
    box.treasureID = "TB-1";
    won = true;
    // Nobody counts a drop here: the first batch completes by itself, then the box batch passes
    // over the 100 s delay into the second area.
    Play({{once, box, Delay(100.0f)}, {Delay(100.0f)}});
    // The drops count at once, the chest batch skips the rest of its area.
    EXPECT_EQ(battle->AreaCount(), 1);
    EXPECT_EQ(battle->BatchCount(), 0);
    EXPECT_EQ(battle->SpawnCount(), 0);
    EXPECT_FALSE(battle->hasTreasureBox);
    EXPECT_FALSE(chest->enabled());
}

TEST_F(StageScript, APasserByWithADialogueHoldsTheBatchUntilTheKnightGoesOn) {
    struct Case {
        const char* name;
        std::vector<std::string> passers;
        bool waits;
    };
    const std::vector<Case> cases = {
        {"one passer-by with a dialogue", {"Ann"}, true},
        {"nobody listed", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure("Ann");
        Spawn passer(Spawn::Type::Passerby);
        passer.npcPasserby = c.passers;
        // Set for both cases. With an empty list there is nobody to talk to, so the flag alone
        // must not hold the batch.
        passer.dialogueDependent = true;
        Play({{passer, Delay(100.0f)}});
        if (c.waits) {
            EXPECT_EQ(battle->BatchCount(), 0);
            ASSERT_NE(battle->ActiveSpawn(), nullptr);
            EXPECT_TRUE(battle->ActiveSpawn()->PasserbyIsDialogueDependent());
            NPCController* ann = NPCController::GetNPC("Ann", false);
            ASSERT_NE(ann, nullptr);
            EXPECT_TRUE(ann->isPasserby);
            // A condition that is never true turns StepUntil into a plain run of 5 s.
            StepUntil([] { return false; }, 5.0);
            EXPECT_EQ(battle->BatchCount(), 0) << "nothing but the dialogue's end moves it on";
            // The dialogue closed: the knight runs on and the next batch comes 2 s later.
            knight->ContinueBattle(true);
            // Brackets the 2 s: still waiting after 1.9 s, moved on by 2.2 s at the latest.
            StepUntil([] { return false; }, 1.9);
            EXPECT_EQ(battle->BatchCount(), 0);
            StepUntil([&] { return battle->BatchCount() == 1; }, 0.3);
        }
        EXPECT_EQ(battle->BatchCount(), 1);
        TearDown();
        init = nullptr;
        SetUp();
    }
}

/// The checkpoint choice on its own: a catalogue of four NPCs (Bram is not dateable) and a save slot, with
/// the shared generator's draws read ahead so each roll can be made to pass or fail.
class CheckpointChoice : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The order matters to the tests, as the save below is made from the first entry.
        for (const char* id : {"rowan", "bram", "wren", "dahlia"}) {
            auto npc = std::make_shared<NPC>();
            npc->prefabID = id;
            // Raises the first letter and adds the rest of the id: "rowan" becomes "Rowan".
            npc->displayName = std::string(1, static_cast<char>(id[0] - 'a' + 'A')) + (id + 1);
            npc->dateable.isDateable = std::string(id) != "bram";
            chars.npcs.push_back(npc);
        }
        auto rowan = std::make_shared<NPC::Save>(*chars.npcs[0]);
        rowan->setLove(3.5f);
        rowan->hateCharge = 0.6f;  // love 2.9: level 2 uses the second chance
        slot.npcSaves.push_back(rowan);
    }
    // Returns the catalogue's own entry, so a change made through it is what the choice will read.
    // The id has to be one of the four, because the result isn't tested for null.
    NPC& Data(const std::string& id) { return *chars.GetNPCDataByPrefabID(id); }

    /// The next draws of the shared generator, taken on a copy: `kinds` is "f" for a float roll in
    /// [0, 1] and "i" for a whole percentage, in the order the choice will draw them.
    std::vector<float> Ahead(const std::string& kinds) {
        // Reading ahead moves the generator, so its whole state is put back afterwards and the
        // choice then draws the same numbers. This holds only if kinds matches the real rolls in
        // type and order.
        const std::mt19937 saved = rt().random();
        std::vector<float> draws;
        for (char k : kinds)
            draws.push_back(k == 'f' ? engine::Random::Range(0.0f, 1.0f)
                                     : static_cast<float>(engine::Random::Range(1, 101)));
        rt().random() = saved;
        return draws;
    }
    // The next float below the roll. A rate equal to the roll lets it through, so this is the
    // highest rate that fails.
    static float Fails(float roll) { return std::nextafter(roll, 0.0f); }
    /// A chance whose whole percentage lets this drawn percentage through, or stops it.
    static float Chance(float percent, bool passes) { return (percent + (passes ? 0.5f : -0.5f)) / 100.0f; }

    Spawn Candidates(std::vector<Spawn::Checkpoint> list) {
        Spawn s(Spawn::Type::Checkpoint);
        s.checkpoints = std::move(list);
        return s;
    }

    CharData chars;
    SaveSlot slot;
};

TEST_F(CheckpointChoice, TheFirstCandidateWhoseRollsPassComesElseTheMerchant) {
    {
        SCOPED_TRACE("without a save slot only the rate counts");
        const std::vector<float> d = Ahead("ff");
        // There is no smaller rate to give for a roll of 0, and the candidate would pass.
        ASSERT_GT(d[0], 0.0f);
        Spawn s = Candidates({{"rowan", Fails(d[0])}, {"bram", d[1]}});
        EXPECT_EQ(s.GetCheckpointToAppear(nullptr, &chars), "bram");
    }
    {
        SCOPED_TRACE("with one, a dateable NPC's love roll decides and others never come");
        const std::vector<float> d = Ahead("fiffi");  // rowan: rate, love; bram: rate; wren: rate, love
        // A passing chance for a draw of 100 would be 100.5 %, and a chance of 100 % or more might
        // not roll at all. For a draw of 40 the chances are 40.5 % to pass and 39.5 % to fail.
        ASSERT_LT(d[1], 100.0f);
        ASSERT_LT(d[4], 100.0f);
        // Rowan's love is at level 2; every other level's chance would let him through.
        Data("rowan").dateable.appearancePerc = {1.0f, Chance(d[1], false), 1.0f, 1.0f, 1.0f};
        Data("wren").dateable.appearancePerc = {Chance(d[4], true), 0.0f, 0.0f, 0.0f, 0.0f};
        // Rates equal to their draws, so all three pass that roll. Rowan then fails on love, Bram
        // uses up one draw but can't come, and Wren, who has no save, is measured by her first
        // chance.
        Spawn s = Candidates({{"rowan", d[0]}, {"bram", d[2]}, {"wren", d[3]}});
        const std::mt19937 start = rt().random();
        EXPECT_EQ(s.GetCheckpointToAppear(&slot, &chars), "wren");
        rt().random() = start;  // the same draws again
        // Now only level 2 has a chance above 0, so Rowan can't come through another level's
        // entry.
        Data("rowan").dateable.appearancePerc = {0.0f, Chance(d[1], true), 0.0f, 0.0f, 0.0f};
        EXPECT_EQ(s.GetCheckpointToAppear(&slot, &chars), "rowan");
    }
    {
        SCOPED_TRACE("love below 1 uses the first chance");
        // Love falls to 3.5 - 3.2 = 0.3. The save is shared by the blocks, so this value also
        // holds for the rest of the test.
        slot.npcSaves[0]->hateCharge = 3.2f;
        const std::vector<float> d = Ahead("fi");
        ASSERT_LT(d[1], 100.0f);
        Data("rowan").dateable.appearancePerc = {Chance(d[1], true), 0.0f, 0.0f, 0.0f, 0.0f};
        EXPECT_EQ(Candidates({{"rowan", d[0]}}).GetCheckpointToAppear(&slot, &chars), "rowan");
    }
    {
        SCOPED_TRACE("a certain chance draws nothing; dahlia comes only once met");
        Data("dahlia").dateable.appearancePerc = std::vector<float>(5, 1.0f);
        Spawn s = Candidates({{"dahlia", 1.0f}});
        // Both rolls are certain to pass, so it is the missing entry in unlockedDateables that
        // sends the merchant instead.
        EXPECT_EQ(s.GetCheckpointToAppear(&slot, &chars), std::string(Spawn::kFallbackCheckpointNPC));
        slot.unlockedDateables.push_back("dahlia");
        // Comparing the whole state of the generator shows any draw, even one whose result changed
        // nothing.
        const std::mt19937 before = rt().random();
        EXPECT_EQ(s.GetCheckpointToAppear(&slot, &chars), "dahlia");
        EXPECT_TRUE(rt().random() == before) << "a rate of 1 and a chance of 100 % roll nothing";
    }
}

}  // namespace
