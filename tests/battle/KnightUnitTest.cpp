// The knight as a unit: entries that run once per change, the silent DEFEATED of the battle's
// set-up, the DecrementHP rules, the knockback decision, levels, experience and stat points,
// regeneration on the stepped clock, and the attack cycle with its alternating sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/battle/ExchangeFixture.h"

namespace {

using KState = PlayerController::State;

// Runs the knight without a real scene. State changes, blows and attacks go straight into the
// controller, and the results are read from the animation queue, the health and the event
// handlers. The handlers and the queue keep their contents within a test, so a later step must
// clear or reset whatever an earlier one left behind.
class KnightUnitTest : public ExchangeFixture {
  protected:
    // Counts exact name matches over everything queued since the last clear, so a test that
    // measures one step has to empty the list first.
    int Count(const std::string& anim) {
        return static_cast<int>(std::count(queue->names.begin(), queue->names.end(), anim));
    }
};

TEST_F(KnightUnitTest, AnEntryRunsOncePerChangeAndInitIsSilent) {
    knight->setCurState(KState::WALK);
    // The repeated assignment is the point: WALK is already the current state, so its entry must
    // not queue a second walk animation.
    knight->setCurState(KState::WALK);
    EXPECT_EQ(Count(knight->walkAnim), 1);

    queue->names.clear();
    knight->Init();
    EXPECT_EQ(knight->CurState(), KState::DEFEATED);
    EXPECT_TRUE(queue->names.empty()) << "no entry, so no defeat pose";
    // A defeat routine would show its effect only once the clock moves, so a few frames pass
    // before the battle state is checked.
    StepFrames(5, kFrame);
    EXPECT_NE(battle->CurState(), BattleController::State::RESULT) << "the defeat routine did not run";
    // Init left the state at DEFEATED, so IDLE differs from it and the entry runs. Had Init left
    // IDLE, this assignment would count as a repeat and queue nothing.
    knight->setCurState(KState::IDLE);
    EXPECT_EQ(Count(knight->idleAnim), 1) << "the first IDLE after Init is a real change";
}

TEST_F(KnightUnitTest, DecrementHPAppliesTheDodgeRulesAndAlwaysFiresTheChain) {
    struct Case {
        const char* name;
        bool hit, dodged, ranged;
        // The health expected to go, which can differ from the damage carried; a negative value is
        // health gained.
        float damage, lost;
    };
    // The two dodged melee rows bracket the limit: 1.5 still lands, 2.0 does not. The shot row
    // repeats 1.5 to show that this leniency is for melee alone.
    const Case cases[] = {
        {"miss", false, false, false, 0.0f, 0.0f},
        {"plain hit", true, false, false, 10.0f, 10.0f},
        {"dodged light melee lands", true, true, false, 1.5f, 1.5f},
        {"dodged melee of 2 does not", true, true, false, 2.0f, 0.0f},
        {"dodged shot never lands", true, true, true, 1.5f, 0.0f},
        {"heal", true, false, false, -5.0f, -5.0f},
    };
    int fired = 0;
    float seen = 0.0f;
    // Captures both locals by reference and stays registered to the end of the test, so the later
    // blocks reuse the same counter and last seen damage.
    knight->OnReceivedDamageEventHandler.AddListener(nullptr, [&](DamageInfo& d) {
        ++fired;
        seen = d.damage;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 50 keeps the rows independent and leaves room for the heal, which must end
        // at 50 - (-5) = 55.
        knight->charStats()->setHP(50.0f);
        fired = 0;
        DamageInfo d;
        d.victim = engine::Ref<engine::Transform>(knight->transform());
        d.accuracyPass = c.hit;
        d.isDodged = c.dodged;
        d.isRangeAtk = c.ranged;
        d.damage = c.damage;
        knight->DecrementHP(d);
        EXPECT_FLOAT_EQ(knight->GetHp(), 50.0f - c.lost);
        EXPECT_EQ(fired, 1);
        EXPECT_FLOAT_EQ(seen, c.damage);
    }

    // A Pre listener that halves the blow changes what later stages see, not the health lost.
    knight->charStats()->setHP(50.0f);
    // Added after the table because it would halve the damage the listener sees in those rows too.
    // Here the blow of 10 takes 50 down to 40, while the later listener sees 5.
    knight->OnPreReceivedDamageEventHandler.AddListener(nullptr, [](DamageInfo& d) { d.damage /= 2.0f; });
    DamageInfo d;
    d.accuracyPass = true;
    d.damage = 10.0f;
    knight->DecrementHP(d);
    EXPECT_FLOAT_EQ(knight->GetHp(), 40.0f);
    EXPECT_FLOAT_EQ(seen, 5.0f);

    // Down, and immortal: nothing lands; down also fires nothing.
    for (bool immortal : {false, true}) {
        fired = 0;
        knight->isImmortal = immortal;
        // Init puts the knight down, for the first pass only; the second pass needs him standing,
        // with immortality as the sole reason for the blow to fail.
        if (!immortal) knight->Init();
        knight->charStats()->setHP(40.0f);
        DamageInfo blow;
        blow.accuracyPass = true;
        blow.damage = 10.0f;
        knight->DecrementHP(blow);
        EXPECT_FLOAT_EQ(knight->GetHp(), 40.0f);
        EXPECT_EQ(fired, 0);
        // Gets the knight up again, so that the immortal pass is not passed merely because he is
        // still down.
        knight->setCurState(KState::BATTLE);
    }
}

TEST_F(KnightUnitTest, TheKnockbackRuleForOneBlow) {
    // Builds an attacker's block in which only the two shield counts are set, since those are what
    // the rule's rows vary.
    auto stats = [](int shielded, int soft) {
        auto s = std::make_shared<CharData::Stat>();
        s->shieldedCount = shielded;
        s->softShieldCount = soft;
        return s;
    };
    struct Case {
        const char* name;
        bool dodge;
        float damage;
        bool ranged, shielded, dead, charged;
        int attackerShield, attackerSoft;
        bool kb;
    };
    // Neighbouring rows differ in as little as possible. The soft shield row, for example, is the
    // charge row with the attacker's soft count raised from 0 to 1, which turns the answer from
    // false to true. The dead row sets dodge, zero damage, a shield and a charge together to show
    // that death outranks them.
    const Case cases[] = {
        {"dead always", true, 0.0f, true, true, true, true, 0, 0, true},
        {"light blow", false, 1.0f, false, false, false, false, 0, 0, false},
        {"light blow from a shielded attacker", false, 1.0f, false, false, false, true, 1, 0, true},
        {"melee against a runner", false, 3.0f, false, false, false, false, 0, 0, true},
        {"melee against a charge", false, 3.0f, false, false, false, true, 0, 0, false},
        {"soft shield beats the charge", false, 3.0f, false, false, false, true, 0, 1, true},
        {"shot against a shield", false, 3.0f, true, true, false, false, 0, 0, false},
        {"dodged shot", true, 3.0f, true, false, false, false, 0, 0, false},
        {"shot lands", false, 3.0f, true, false, false, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The charge is read from the knight and not passed as an argument, so it has to be set
        // for each row and cleared after the loop.
        knight->setIsCharged(c.charged);
        EXPECT_EQ(knight->ShouldKb(c.dodge, c.damage, c.ranged, c.shielded, c.dead,
                                   stats(c.attackerShield, c.attackerSoft)),
                  c.kb);
    }
    knight->setIsCharged(false);

    // A melee blow from an enemy already down asks nothing of a living knight.
    Enemy e = MakeEnemy();
    e.controller->setCurState(EnemyController::State::Defeated);
    int raised = 0;
    knight->OnPreKnockback.AddListener(nullptr, [&] { ++raised; });
    DamageInfo blow;
    blow.damage = 5.0f;
    knight->PreKnockback(e.controller, blow);
    EXPECT_EQ(raised, 0);
    // The same blow from the same enemy, now running: the attacker's state is the only difference
    // between no knockback and one.
    e.controller->setCurState(EnemyController::State::Run);
    knight->PreKnockback(e.controller, blow);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(knight->CurState(), KState::KNOCKBACK);
}

TEST_F(KnightUnitTest, LevelsExperienceAndStatPoints) {
    // The expected values are the cube of the next level: 2 x 2 x 2 = 8, 3 x 3 x 3 = 27 and 11 x
    // 11 x 11 = 1331.
    for (auto [lvl, next] : {std::pair{1, 8}, std::pair{2, 27}, std::pair{10, 1331}}) {
        knight->setLevel(lvl);
        EXPECT_EQ(knight->maxExp, next);
    }
    // Nearly empty health makes the full heal of the next level change visible.
    knight->charStats()->setHP(1.0f);
    knight->setLevel(100);
    EXPECT_EQ(knight->level, main->levelCap);
    EXPECT_EQ(CachedObject::SAVE_SLOT()->level, main->levelCap);
    EXPECT_FLOAT_EQ(knight->GetHp(), knight->GetMaxHp()) << "a level change heals fully";

    // One level per assignment; the rest stays in the slot.
    knight->setLevel(1);
    // Level 1 costs 8, so 40 leaves 32. That would also pay the 27 of level 2, yet the knight
    // stops there because one assignment grants one level.
    knight->setExp(8 + 27 + 5);
    EXPECT_EQ(knight->level, 2);
    EXPECT_EQ(knight->exp(), 32);

    // The totals fit a grant of 3 plus a fifth of the level reached, rounded down: levels 2 to 5
    // give 3 + 3 + 3 + 4 = 13.
    for (auto [lvl, points] : {std::pair{1, 0}, std::pair{2, 3}, std::pair{5, 13}, std::pair{10, 34}})
        EXPECT_EQ(PlayerController::GetTotalStatPoints(lvl), points) << lvl;
    auto& s = *knight->charStats();
    s.addSTR = s.addAGI = s.addINT = s.addVIT = 0;
    EXPECT_EQ(PlayerController::GetUsedStatPoints(), 0);
    s.addSTR = s.addAGI = s.addINT = s.addVIT = 1;
    EXPECT_EQ(PlayerController::GetUsedStatPoints(), 4);
    s.addAGI = s.addINT = s.addVIT = 0;
    // Points grow dearer as a stat rises: the first costs 1, as the four single points above show,
    // while the twelfth costs 24 - 21 = 3.
    for (auto [added, cost] : {std::pair{11, 21}, std::pair{12, 24}}) {
        s.addSTR = added;
        EXPECT_EQ(PlayerController::GetUsedStatPoints(), cost);
    }
}

TEST_F(KnightUnitTest, RegenerationWaitsOutWhatWasLeftOfTheTimer) {
    auto& s = *knight->charStats();
    s.setHP(s.MAXHP());
    knight->regenHPTimer = 0.96f;
    // Fifty frames are well past the 20 that use up 0.96 below, so a timer that ran at full health
    // would be caught.
    for (int i = 0; i < 50; ++i) {
        Step(kFrame);
        knight->RegenHP(12.0f, 3.0f);
    }
    EXPECT_FLOAT_EQ(knight->regenHPTimer, 0.96f) << "at full health the timer stands still";

    // The gap of 30 is wider than one tick of 12, so the tick is not cut short by the maximum.
    s.setHP(s.MAXHP() - 30.0f);
    const float hurt = s.HP();
    int frames = 0;
    // The frame limit ends the loop if no tick ever comes; the frame count then fails instead of
    // the test hanging.
    while (s.HP() == hurt && frames < 200) {
        Step(kFrame);
        knight->RegenHP(12.0f, 3.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 20) << "the first tick comes when the remaining second is up";
    EXPECT_FLOAT_EQ(s.HP(), hurt + 12.0f);
    EXPECT_FLOAT_EQ(knight->regenHPTimer, 3.0f);
}

TEST_F(KnightUnitTest, TheAttackCycleStepsOneNamePerBlowWithAlternatingSounds) {
    // Two names for three blows, so the third has to wrap round to the first.
    knight->attackAnimsInfos = {AttackAnimInfo{WeaponType::SWORD, {"slash_a", "slash_b"}}};
    std::vector<std::string> played;
    for (int blow = 0; blow < 3; ++blow) {
        queue->names.clear();
        knight->PlayAttackAnim();
        ASSERT_TRUE(knight->isAttacking);
        knight->PlayAttackAnim();  // busy: nothing more
        ASSERT_EQ(queue->names.size(), 1u);
        played.push_back(queue->names.front());
        // Long enough for the attack to finish; otherwise the next call would be turned away as
        // busy and queue nothing.
        StepFrames(100, kFrame);
        EXPECT_FALSE(knight->isAttacking) << "the routine ends after the clip";
    }
    EXPECT_EQ(played, (std::vector<std::string>{"slash_a", "slash_b", "slash_a"}));
    std::vector<std::string> melee;
    for (const std::string& id : SoundsPlayed())
        if (id.rfind("SFX_player_attack_melee_", 0) == 0) melee.push_back(id);
    EXPECT_EQ(melee, (std::vector<std::string>{"SFX_player_attack_melee_1", "SFX_player_attack_melee_2",
                                               "SFX_player_attack_melee_1"}));

    // A muted knight does not swing.
    knight->charStats()->muteAttackCount = 1;
    knight->charStats()->statsChanged = true;
    knight->PlayAttackAnim();
    EXPECT_FALSE(knight->isAttacking);
}

TEST_F(KnightUnitTest, TheStatBlockIsPlayerDatasCopyNotTheCatalogues) {
    CharData& chars = *init->curCharData();
    auto live = knight->charStats();
    EXPECT_NE(live, chars.GetPlayerStat(knight->classType));
    EXPECT_EQ(live, chars.GetLivePlayerStat(knight->classType)) << "every reader shares the one copy";
    // Writing through the live block and reading the catalogue's shows that the two share no
    // storage, beyond being different pointers.
    live->addSTR = 7;
    EXPECT_NE(chars.GetPlayerStat(knight->classType)->addSTR, 7);
}

}  // namespace
