// The enemy unit on the stepped clock: its pool and spawn timing, the stat block it clones, the
// blows it takes, the ranged cycle, knockback and shield, the defeat with what it grants, the
// loot mark, the knight's death and a boss's speech with its two endings.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/SpriteRenderer.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/StatData.h"
#include "game/quests/AchievementManager.h"
#include "tests/battle/BattleFixture.h"

namespace {

/// The attacker side of a blow: tagged as the knight and counting his attack-opponent chain.
class FakeKnightWeapon : public engine::Behaviour, public IUnitWithWeapon {
  public:
    // The size of a blow comes from the record that Blow fills in, so the weapon itself can report
    // zero.
    float GetWeaponDamage() override { return 0.0f; }
};

// Units are made in two ways: Pooled copies a shipped template and Bare builds one by hand. Either
// way the unit waits in the pool until Spawn takes it out by name, and blows are then built as
// records and handed to the victim directly.
class EnemyUnit : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
    }

    /// A pooled copy of the shipped enemy template under the battle's container.
    EnemyController* Pooled(const std::string& name) {
        engine::GameObject* tmpl =
            Quillora::Resources::Load<engine::GameObject>("Prefabs/Enemies/" + name, CachedObjectTag::NONE);
        EXPECT_NE(tmpl, nullptr) << name;
        // The expectation above records the failure but does not stop the helper, so this return
        // keeps a missing template from being instantiated.
        if (!tmpl) return nullptr;
        engine::GameObject* copy = engine::Instantiate(tmpl, battle->mainContainer->gameObject());
        // Spawn looks its units up by name, so the copy must carry exactly the name the case will
        // ask for.
        copy->setName(name);
        return copy->GetComponent<EnemyController>();
    }

    /// A bare unit of a catalogue name: no skeleton, so its animations take no time.
    EnemyController* Bare(const std::string& name, EnemyController::AttackType type) {
        auto* go = engine::GameObject::Create(name, battle->mainContainer->gameObject());
        go->setTag("Enemy");
        go->AddComponent<engine::SpriteRenderer>();
        auto* enemy = go->AddComponent<EnemyController>();
        enemy->attackType = type;
        return enemy;
    }

    // Index 0 means no spawn delay, so the enemy is out and has its stats when this returns. The
    // pointer check holds as long as no other free unit of the same name stands earlier in the
    // pool.
    EnemyController* Spawned(EnemyController* enemy) {
        EXPECT_EQ(EnemyController::Spawn(enemy->gameObject()->name(), 0), enemy);
        return enemy;
    }

    std::shared_ptr<DamageInfo> Blow(EnemyController* victim, float damage, bool dodged = false,
                                     bool ranged = false) {
        auto info = std::make_shared<DamageInfo>();
        info->victim = engine::Ref<engine::Transform>(victim->transform());
        // Without a call to MakeAttacker the record has no attacker, and the defeat and boss cases
        // deal their blows that way.
        if (attacker) info->attacker = engine::Ref<engine::Transform>(attacker->transform());
        info->damage = damage;
        info->pureDamage = damage;
        // A damage of exactly 0 marks a miss. A negative amount still counts as landed, which is
        // how the heal row of the blow table gets through.
        info->accuracyPass = damage != 0.0f;
        info->isDodged = dodged;
        info->isRangeAtk = ranged;
        return info;
    }

    // Needed only where the knight's attack chain is watched; the Player tag and the weapon
    // interface are what let this object stand in for him.
    void MakeAttacker() {
        auto* go = engine::GameObject::Create("KnightWeapon");
        go->setTag("Player");
        attacker = go->AddComponent<FakeKnightWeapon>();
    }

    // Null until MakeAttacker runs, and Blow checks for that.
    FakeKnightWeapon* attacker = nullptr;
};

TEST_F(EnemyUnit, SpawnsInOrderWithDelaysAndSortingOrdersAndOnlyFreeCopies) {
    // The copies are created in order and Spawn hands them out in the same order, so the index in
    // this list is also the spawn index.
    std::vector<EnemyController*> pool{Pooled("Slime"), Pooled("Slime"), Pooled("Slime")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EnemyController::Spawn("Slime", i), pool[static_cast<std::size_t>(i)]);
    // The delay is the index times 0.5 s: copy 0 is out at once, copy 1 after 0.5 s and copy 2
    // after 1 s. A waiting copy is off but booked, so it no longer counts as free.
    EXPECT_TRUE(pool[0]->enabled());
    EXPECT_FALSE(pool[1]->enabled());
    EXPECT_TRUE(pool[1]->bookedToSpawn);
    // Every copy is either out or booked: a fourth has no free copy.
    EXPECT_EQ(EnemyController::Spawn("Slime", 3), nullptr);
    // Both times are measured from this one start, so the third copy is expected at 1.0 s and not
    // at 0.5 s after the second. The margin of 0.06 covers the frame on which the delay runs out.
    const float start = engine::Time::unscaledTime();
    const float second = StepUntil([&] { return pool[1]->enabled(); }) - start;
    const float third = StepUntil([&] { return pool[2]->enabled(); }) - start;
    EXPECT_NEAR(second, 0.5f, 0.06f);
    EXPECT_NEAR(third, 1.0f, 0.06f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool[static_cast<std::size_t>(i)]->cachedRenderer()->sortingOrder(), i);
    // The last copy is the one checked because it has only just come out; the earlier ones have
    // had time to leave the spawn point.
    EXPECT_EQ(pool[2]->transform()->position().x, battle->SpawnPos().x);
}

TEST_F(EnemyUnit, HealthIsMinusOneBeforeSetUpAndANameWithoutStatsIsRefusedOnce) {
    EnemyController* slime = Pooled("Slime");
    // -1 tells a unit without stats apart from one whose health has dropped to 0.
    EXPECT_EQ(slime->GetHp(), -1.0f);
    Spawned(slime);
    EXPECT_EQ(slime->GetHp(), slime->GetMaxHp());
    EXPECT_GT(slime->GetHp(), 0.0f);

    // Two free units carry the name, so neither refusal can come from an empty pool.
    Bare("Nobody", EnemyController::AttackType::Melee);
    Bare("Nobody", EnemyController::AttackType::Melee);
    // The capture has to start before the first refusal, since that is the one that writes the
    // line; the second is refused silently.
    engine::Log::StartCapture();
    EXPECT_EQ(EnemyController::Spawn("Nobody", 0), nullptr);
    EXPECT_EQ(EnemyController::Spawn("Nobody", 0), nullptr);
    EXPECT_EQ(engine::Log::Count("stats can't be found"), 1);
    engine::Log::StopCapture();
    EXPECT_TRUE(EnemyController::NoStatBlock("Nobody"));
}

TEST_F(EnemyUnit, ABatchCountsAnEnemyWithoutStatsAsDone) {
    Bare("Nobody", EnemyController::AttackType::Melee);
    GameData::Stage::Area area;
    Spawn refused(Spawn::Type::Enemy);
    refused.type = Spawn::Type::Enemy;
    refused.enemies = {"Nobody"};
    Spawn wait(Spawn::Type::Delay);
    wait.type = Spawn::Type::Delay;
    // The long delay keeps the second entry from finishing, so the count of 1 can only come from
    // the refused enemy being passed over.
    wait.delay = 10000.0f;
    area.spawns = {refused, wait};
    battle->stageAreas = {area};
    // Going through -1 first makes the move to 0 a real change of area, whatever the count was
    // before.
    battle->setAreaCount(-1);
    battle->setAreaCount(0);
    EXPECT_EQ(battle->BatchCount(), 1) << "the refused enemy held its batch";
}

TEST_F(EnemyUnit, AFinalStageBuffsTheCloneAndLeavesTheCatalogue) {
    auto compiled = std::make_shared<GameData::CompiledStage>();
    StatData::ValuePlus plus;
    plus.typeID = "Max HP";
    plus.value = 30.0f;
    plus.plusType = PlusType::Addition;
    compiled->buffUpTheseManiacs = {plus};
    init->_curGameData->levels[0]->compiledStages = {compiled};
    // The compiled stage is installed and selected before the spawn, because the buff is applied
    // while the enemy is being set up.
    main->setCurSelectedLevel(SelectedLevel(0, 0, true, false));

    const CharData::StatPtr catalogue = init->curCharData()->GetEnemyStat("Slime");
    // The number is kept as a plain value: reading it later through the catalogue pointer would
    // hide a change made to the shared block.
    const float catalogueMax = catalogue->MAXHP();
    EnemyController* slime = Spawned(Pooled("Slime"));
    EXPECT_FLOAT_EQ(slime->GetMaxHp(), catalogueMax + 30.0f);
    EXPECT_FLOAT_EQ(catalogue->MAXHP(), catalogueMax);
    // Both a missing list and an empty one are fine; what must not happen is that the enemy's
    // bonus ends up in the catalogue's own list.
    EXPECT_TRUE(!catalogue->acquiredStatPlus || catalogue->acquiredStatPlus->empty());
    EXPECT_EQ(compiled->buffUpTheseManiacs[0].plusType, PlusType::Addition)
        << "the catalogue's plus was rewritten";
}

TEST_F(EnemyUnit, BlowsFollowTheDodgeRuleAndFireTheChainsInOrder) {
    MakeAttacker();
    // hpLost is measured from 20, so a negative value is a gain. The chains column says whether
    // the listeners run at all for that row.
    struct Case {
        const char* what;
        float damage;
        bool dodged, ranged;
        float hpLost;
        bool chains;
    };
    // A dodge normally costs nothing and fires no chain, as with 1.5. A melee blow of exactly 1
    // still takes its 1 when dodged, but a ranged one does not. The miss and the heal run the
    // chains like a hit; the heal takes 20 to 23.
    const Case cases[] = {
        {"a miss", 0.0f, false, false, 0.0f, true},
        {"a hit", 5.0f, false, false, 5.0f, true},
        {"a dodged melee blow of 1", 1.0f, true, false, 1.0f, false},
        {"a dodged melee blow of 1.5", 1.5f, true, false, 0.0f, false},
        {"a dodged ranged blow of 1", 1.0f, true, true, 0.0f, false},
        {"a heal", -3.0f, false, false, -3.0f, true},
    };
    EnemyController* slime = Spawned(Pooled("Slime"));
    std::vector<std::string> order;
    // Three stages are enough to show the order: the first, the plain one and the last. The
    // knight's attack chain is noted as well and must come ahead of them.
    slime->OnPreReceivedDamageEventHandler.AddListener(nullptr, [&](DamageInfo&) { order.push_back("Pre"); });
    slime->OnReceivedDamageEventHandler.AddListener(nullptr, [&](DamageInfo&) { order.push_back("plain"); });
    slime->OnSkillPostReceivedDamageEventHandler.AddListener(
        nullptr, [&](DamageInfo&) { order.push_back("SkillPost"); });
    attacker->OnAttackOpponentEventHandler.AddListener(nullptr,
                                                       [&](DamageInfo&) { order.push_back("knight"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Health and the list of calls are reset for each row, so the rows do not depend on one
        // another.
        slime->charStats->setHP(20.0f);
        order.clear();
        auto blow = Blow(slime, c.damage, c.dodged, c.ranged);
        slime->DecrementHP(*blow);
        EXPECT_FLOAT_EQ(20.0f - slime->GetHp(), c.hpLost);
        const std::vector<std::string> fired{"knight", "Pre", "plain", "SkillPost"};
        EXPECT_EQ(order, c.chains ? fired : std::vector<std::string>());
    }

    // A Pre listener halving the blow changes what later stages see, not the health lost.
    float seenLater = 0.0f;
    // Added after the table on purpose, because a listener stays for the rest of the case and
    // would halve the rows' blows too.
    slime->OnPreReceivedDamageEventHandler.AddListener(nullptr, [](DamageInfo& d) { d.damage *= 0.5f; });
    slime->OnPostReceivedDamageEventHandler.AddListener(nullptr,
                                                        [&](DamageInfo& d) { seenLater = d.damage; });
    slime->charStats->setHP(20.0f);
    auto blow = Blow(slime, 8.0f);
    slime->DecrementHP(*blow);
    // The blow of 8 costs the full 8, from 20 to 12, although the later stage sees 4. The loss is
    // therefore not taken from the record as the Pre stage leaves it.
    EXPECT_FLOAT_EQ(slime->GetHp(), 12.0f);
    EXPECT_FLOAT_EQ(seenLater, 4.0f);

    // Returned damage does not start the knight's attack chain.
    order.clear();
    auto returned = Blow(slime, 1.0f);
    returned->isReturnDmg = true;
    slime->DecrementHP(*returned);
    // In the table the knight's entry came first, so finding "Pre" at the front shows that his
    // chain was skipped.
    EXPECT_EQ(order.front(), "Pre");
}

TEST_F(EnemyUnit, ARangedEnemyShootsInBurstsThenWaitsItsCooldown) {
    struct Case {
        int shootCount;
        // A gap of 0 stands for the enemy's own cooldown, which is known only once it has been
        // spawned.
        std::vector<float> gaps;  // between consecutive shots
    };
    EnemyController* archer = Bare("Goblin Archer", EnemyController::AttackType::Ranged);
    // With a shootCount of 3 and an interval of 1 s the shots are 1 s apart twice, and then the
    // cooldown follows. With 0 there is no burst, and the cooldown separates each shot from the
    // next.
    for (const Case& c : {Case{3, {1.0f, 1.0f, 0.0f}}, Case{0, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.shootCount);
        archer->shootCount = c.shootCount;
        archer->shootInterval = 1.0f;
        Spawned(archer);
        archer->transform()->setPosition({knight->transform()->position().x + 400.0f, -210.0f, 0.0f});
        const float cooldown = archer->ProcessedCharStats()->RACD();
        // The cooldown must be clearly longer than the 1 s interval; otherwise the two kinds of
        // gap could not be told apart within the margin.
        ASSERT_GT(cooldown, 1.5f);
        std::vector<float> shots;
        bool was = false;
        // The limit keeps an enemy that stops shooting from hanging the test; the loop then ends
        // short and the size check below fails.
        const float giveUp = engine::Time::unscaledTime() + 30.0f;
        // Measuring n gaps takes n + 1 shots.
        while (shots.size() < c.gaps.size() + 1 && engine::Time::unscaledTime() < giveUp) {
            Step(1.0 / 60.0);
            // A shot is counted when isAttacking goes from false to true, so an attack lasting
            // several frames is noted once, at its start.
            if (archer->isAttacking() && !was) shots.push_back(engine::Time::unscaledTime());
            was = archer->isAttacking();
        }
        ASSERT_EQ(shots.size(), c.gaps.size() + 1);
        for (std::size_t i = 0; i < c.gaps.size(); ++i) {
            const float expected = c.gaps[i] > 0.0f ? c.gaps[i] : cooldown;
            // One frame of each shot holds the timer.
            EXPECT_NEAR(shots[i + 1] - shots[i], expected, 0.05f) << "gap " << i;
        }
        // Switching the archer off puts it back in the pool, which the next round needs in order
        // to spawn the same unit again.
        archer->setEnabled(false);
    }
}

TEST_F(EnemyUnit, AKnockbackAddsAShareOfTheCooldownOnlyBelowIt) {
    EnemyController* archer = Spawned(Bare("Goblin Archer", EnemyController::AttackType::Ranged));
    const float racd = archer->ProcessedCharStats()->RACD();
    // One timer lies below the cooldown and one above. If the cooldown were 3 s, a timer of 1
    // would become 1 + 0.2 * 3 = 1.6, while 3.5 would stay 3.5.
    for (float timer : {1.0f, racd + 0.5f}) {
        SCOPED_TRACE(timer);
        // The second round would otherwise start in Knockback already; passing through Run makes
        // the next line a real change of state.
        archer->setCurState(EnemyController::State::Run);
        archer->setAttackTimer(timer);
        archer->setCurState(EnemyController::State::Knockback);
        EXPECT_FLOAT_EQ(archer->AttackTimer(), timer < racd ? timer + 0.2f * racd : timer);
    }
}

TEST_F(EnemyUnit, TheShieldComesUpAtAKnockbackEndByItsChance) {
    EnemyController* slime = Pooled("Slime");
    // Chances of 0 and 1 leave nothing to luck, so both outcomes can be checked without repeated
    // tries.
    for (float chance : {0.0f, 1.0f}) {
        SCOPED_TRACE(chance);
        Spawned(slime);
        slime->shieldUpChance = chance;
        // The enemy and its runner hold separate states. The enemy is put into Knockback here and
        // the runner is thrown back by the next call; when the runner is back in Run, the enemy
        // has made its choice between the shield and running.
        slime->setCurState(EnemyController::State::Knockback);
        RunnerController::KnockbackEnemyUnit(slime, 1.0f, false);
        ASSERT_EQ(slime->runner()->curState(), RunnerController::State::Knockback);
        StepUntil([&] { return slime->runner()->curState() == RunnerController::State::Run; });
        EXPECT_EQ(slime->CurState(),
                  chance > 0.0f ? EnemyController::State::ShieldUp : EnemyController::State::Run);
        slime->setEnabled(false);
    }
}

TEST_F(EnemyUnit, TheDefeatGrantsExperienceKillSpawnCountTotalAndAchievement) {
    // The achievement is registered before the defeat so that there is a counter to rise. Its goal
    // of 100 is far off, so a single kill just moves it from 0 to 1.
    auto* achievements = root->AddComponent<AchievementManager>();
    auto model = std::make_shared<AchievementModel>();
    model->groupName = "enemy";
    model->type = AchievementType::Accumulative;
    model->achievementGoalCount = 100.0f;
    achievements->achievements.emplace_back("slayer", model);

    EnemyController* slime = Spawned(Pooled("Slime"));
    // The starting values are noted first because the expectations are about the rise; the stage
    // may already have counted something.
    const int exp = slime->charStats->exp;
    const int expBefore = battle->collectedExp;
    const int spawnsBefore = battle->SpawnCount();
    const int totalBefore = slot->totalEnemyDefeated;
    auto blow = Blow(slime, 1000.0f);
    slime->DecrementHP(*blow);
    // The defeat has two moments. The state and the experience change inside the blow itself; the
    // kill, the spawn count, the total and the achievement are checked after the routine has run
    // out.
    EXPECT_EQ(slime->CurState(), EnemyController::State::Defeated);
    EXPECT_EQ(battle->collectedExp, expBefore + exp);
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime"), 0) << "the kill counts when the routine ends";
    // The enemy switching itself off marks the end of the routine, and by then it has also been
    // parked at y 10000.
    StepUntil([&] { return !slime->enabled(); });
    EXPECT_FALSE(slime->enabled());
    EXPECT_EQ(battle->GetEnemyKillAmt("Slime"), 1);
    EXPECT_EQ(battle->SpawnCount(), spawnsBefore + 1);
    EXPECT_EQ(slot->totalEnemyDefeated, totalBefore + 1);
    EXPECT_FLOAT_EQ(model->achievementCount, 1.0f);
    EXPECT_EQ(slime->transform()->position().y, 10000.0f);
    EXPECT_EQ(slime->transform()->parent(), battle->mainContainer.get()) << "the flight's parent came back";
}

TEST_F(EnemyUnit, TheNoLootMarkDropsNeitherItemsNorCoins) {
    // The pool gets one pick of each kind, so an enemy that is allowed to drop has something to
    // drop.
    for (const char* kind : {"Coin", "Item"}) {
        auto* pick = engine::GameObject::Create(kind)->AddComponent<ItemController>();
        pick->type = kind;
    }
    auto coinsOut = [] {
        int n = 0;
        // Empty entries and picks that are off are passed over, so the sum is the number of coins
        // lying in the scene.
        for (const auto& p : *ItemController::items()) n += p && p->enabled() && p->type == "Coin";
        return n;
    };
    EnemyController* wisp = Spawned(Pooled("Marsh Wisp"));
    // These two checks guard the case's meaning: the wisp carries the -9999 mark and does own
    // coins, so finding none on the ground is the mark's doing.
    ASSERT_EQ(wisp->ProcessedCharStats()->ItemFind(), -9999.0f);
    ASSERT_GT(wisp->ProcessedCharStats()->Coin(), 0);
    wisp->dropItemWhenKnockback = true;
    wisp->setCurState(EnemyController::State::Knockback);
    wisp->DropItems();
    EXPECT_EQ(coinsOut(), 0);
    // The counter-check: the same pick is still free, so an enemy without the mark must bring it
    // out.
    EnemyController* slime = Spawned(Pooled("Slime"));
    slime->DropItems();
    EXPECT_EQ(coinsOut(), 1) << "an ordinary enemy drops its coins";
}

TEST_F(EnemyUnit, LootFallsWhereTheFigureStandsOnTheKnightsGround) {
    auto* pick = engine::GameObject::Create("Coin")->AddComponent<ItemController>();
    pick->type = "Coin";
    EnemyController* slime = Spawned(Pooled("Slime"));
    // The place is set by hand after the spawn, so the fall point is known beforehand: x stays
    // 120, and y is -210 - 205 = -415.
    slime->transform()->setPosition({120.0f, -210.0f, 0.0f});
    slime->DropItems();
    ASSERT_TRUE(pick->enabled());
    // Units stand on the lane at -210; every figure, the knight's included, is drawn 205 below.
    EXPECT_FLOAT_EQ(pick->transform()->position().y, -415.0f);
    EXPECT_FLOAT_EQ(pick->transform()->position().x, 120.0f);
}

TEST_F(EnemyUnit, TheKnightsDeathIsEveryEnemysVictoryAndDropsThoseBehindHim) {
    // The first Slime is already out when the second is spawned, so the two calls return different
    // units.
    EnemyController* ahead = Spawned(Pooled("Slime"));
    EnemyController* behind = Spawned(Pooled("Slime"));
    const float kx = knight->transform()->position().x;
    // The two stand on opposite sides of the knight, which is the only difference between them
    // that matters here.
    ahead->transform()->setPosition({kx + 200.0f, -210.0f, 0.0f});
    behind->transform()->setPosition({kx - 300.0f, -210.0f, 0.0f});
    // His health is set straight to 0 without a blow, so it is the following frame that notices
    // the death and tells the enemies.
    knight->charStats()->setHP(0.0f);
    Step(kFrame);
    EXPECT_EQ(ahead->CurState(), EnemyController::State::Victory);
    EXPECT_TRUE(ahead->enabled());
    EXPECT_FALSE(behind->enabled());
}

// The boss comes out of the pool in Idle and waits for the knight, so these cases decide by its
// position when it speaks.
class BossSpeech : public EnemyUnit {
  protected:
    EnemyController* Boss() {
        EnemyController* boss = Spawned(Pooled("Bandit Chief"));
        EXPECT_EQ(boss->CurState(), EnemyController::State::Idle);
        return boss;
    }
    // Called again before each speech, because a knockback or the time passed may have changed the
    // distance since the last one.
    void Near(EnemyController* boss) {
        boss->transform()->setPosition({knight->transform()->position().x + 300.0f, -210.0f, 0.0f});
    }
};

TEST_F(BossSpeech, TheBossWaitsSpeaksWhenTheKnightIsNearThenFights) {
    EnemyController* boss = Boss();
    // One frame at the spawn distance shows that time alone does not start the speech; the same
    // frame with the boss 300 units from the knight does.
    Step(kFrame);
    EXPECT_EQ(boss->CurState(), EnemyController::State::Idle) << "the knight is still far";
    Near(boss);
    Step(kFrame);
    EXPECT_TRUE(boss->bossGaveSpeech);
    EXPECT_EQ(boss->CurState(), EnemyController::State::Run);
    EXPECT_EQ(knight->CurState(), PlayerController::State::BATTLE);
    // The speech begins and ends within that frame here, so the slot for the talking enemy is
    // empty again when it is read.
    EXPECT_EQ(EnemyController::talkingEnemy(), nullptr);
}

TEST_F(BossSpeech, AtItsThresholdTheBossSpeaksAgainThenFightsToTheEnd) {
    EnemyController* boss = Boss();
    Near(boss);
    Step(kFrame);
    ASSERT_EQ(boss->CurState(), EnemyController::State::Run);
    // The rule is set after the first speech is over, so the second can come only from the health
    // threshold.
    boss->bossCanCheckHP = true;
    boss->bossCheckHPPerc = 0.3f;
    const float max = boss->GetMaxHp();
    // The blow takes the boss from 0.4 to 0.2 of its maximum, which crosses the threshold of 0.3
    // without reaching 0.
    boss->charStats->setHP(0.4f * max);
    auto blow = Blow(boss, 0.2f * max);
    boss->DecrementHP(*blow);
    EXPECT_EQ(boss->CurState(), EnemyController::State::Run) << "a heavy blow does not end it at once";
    boss->setCurState(EnemyController::State::Knockback);
    // The threshold takes effect when the knockback ends: the boss then goes to Idle, ready to
    // speak, where an ordinary enemy would run on.
    RunnerController::KnockbackEnemyUnit(boss, 1.0f, false);
    StepUntil([&] { return boss->CurState() != EnemyController::State::Knockback; });
    EXPECT_EQ(boss->CurState(), EnemyController::State::Idle);
    Near(boss);
    StepUntil([&] { return boss->CurState() != EnemyController::State::Idle; }, 2.0);
    EXPECT_EQ(boss->CurState(), EnemyController::State::Run);
    // The second speech clears the threshold. At a fifth of its health the boss would count as
    // beaten under the old 0.3, but under 0 it lives on.
    EXPECT_FLOAT_EQ(boss->bossCheckHPPerc, 0.0f);
    EXPECT_FALSE(boss->isDead()) << "now it falls only at 0";
}

TEST_F(BossSpeech, ARunAwayBossVanishesWithoutExperienceAndTheKnightRunsOn) {
    EnemyController* boss = Boss();
    Near(boss);
    Step(kFrame);
    boss->bossCanRunAway = true;
    boss->bossCheckHPPerc = 0.5f;
    // 0.4 lies below the threshold of 0.5, so the boss is due to give up. Calling
    // SetState_Defeated then leads to Idle and a last speech instead of the defeat.
    boss->charStats->setHP(0.4f * boss->GetMaxHp());
    boss->SetState_Defeated();
    ASSERT_EQ(boss->CurState(), EnemyController::State::Idle);
    // Noted after the call above, so the later comparison covers the speech, the flight and the
    // disappearance.
    const int expBefore = battle->collectedExp;
    Near(boss);
    Step(kFrame);
    ASSERT_EQ(boss->CurState(), EnemyController::State::RunAway);
    const float start = boss->transform()->position().x;
    Step(kFrame);
    // It flees at twice the battle's own speed. The distance is taken over one frame, from a start
    // read after the state had changed.
    EXPECT_NEAR(boss->transform()->position().x - start, battle->moveSpeed * 2.0f * kFrame, 0.5f);
    StepUntil([&] { return !boss->enabled(); });
    EXPECT_FALSE(boss->enabled());
    // Vanishing is not a defeat: the boss switches off like a beaten enemy, but neither experience
    // nor a kill is counted.
    EXPECT_EQ(battle->collectedExp, expBefore);
    EXPECT_EQ(battle->GetEnemyKillAmt("Bandit Chief"), 0);
}

}  // namespace
