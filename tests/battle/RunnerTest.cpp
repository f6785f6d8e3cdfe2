// The lane runner on the stepped clock: movement, knockback time and strength with the recent
// count, waiting for an amount, the knight's knockback decision, contact and its lock-out, the
// front enemy and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Tweens.h"
#include "tests/battle/RunnerFixture.h"

namespace {
using State = RunnerController::State;

// gtest builds a new fixture object for every test, so the pointers start as null and SetUp fills
// them again. A test that needs the knight's runner enables it itself, while MakeEnemy enables the
// enemy's by default.
class Runner : public RunnerFixture {};

TEST_F(Runner, TheKnightRunsRightAndEnemiesLeftOnTheLane) {
    pRunner->setEnabled(true);
    EnemyController* enemy = MakeEnemy(1000.0f);
    // Lifted to y 50 on purpose, so the check of y below shows that running pulls an enemy back to
    // the lane at -210.
    enemy->transform()->setPosition({1000.0f, 50.0f, 0.0f});
    Step(kFrame);  // the move factors tween back to 1 from their enabling
    // Both positions are taken after the first frame and compared over exactly one more, so the
    // expected step is speed times 0.02 s. The enemy's difference is taken the other way round
    // because its x shrinks.
    const float kx = X(knight), ex = X(enemy);
    Step(kFrame);
    EXPECT_NEAR(X(knight) - kx, pRunner->MoveSpeed() * kFrame, 1e-3);
    EXPECT_GT(pRunner->MoveSpeed(), 0.0f);
    EXPECT_NEAR(ex - X(enemy), enemy->runner()->MoveSpeed() * kFrame, 1e-3);
    EXPECT_FLOAT_EQ(enemy->transform()->position().y, -210.0f);

    // Backing away: right at the back-away factor.
    enemy->backAwayMulti = 0.5f;
    enemy->setCurState(EnemyController::State::BackAway);
    const float before = X(enemy);
    Step(kFrame);
    EXPECT_NEAR(X(enemy) - before, enemy->runner()->MoveSpeed() * 0.5f * kFrame, 1e-3);
}

TEST_F(Runner, KnockbackTimeAndStrengthFollowTheAmountAndTheRecentCount) {
    RunnerController* r = MakeEnemy(500.0f)->runner();
    // So small an amount isn't used as it stands: 0.005 gives a time and a strength of 0.1 each.
    r->Knockback(0.005f, false, false);
    EXPECT_FLOAT_EQ(r->timer(), 0.1f);
    EXPECT_FLOAT_EQ(r->knockbackMulti2, 0.1f);
    EXPECT_EQ(r->ongoingKB(), 1);

    // The count is 1 from the call before, so the strength becomes 4.0 + 0.5 = 4.5, while the time
    // stays at the 1 s that an amount of 4 gives.
    r->Knockback(4.0f, false, false);
    EXPECT_FLOAT_EQ(r->timer(), 1.0f);
    EXPECT_FLOAT_EQ(r->knockbackMulti2, 4.0f + 0.5f);  // one earlier knockback in the window
    // Eight calls in all by now, but the count stops at ongoingKBMax.
    for (int i = 0; i < 6; ++i) r->Knockback(1.0f, false, false);
    EXPECT_EQ(r->ongoingKB(), RunnerController::ongoingKBMax);

    // The window: a second of running clears the count.
    r->setCurState(State::Run);
    StepFrames(40, 0.02);
    // 40 frames are 0.8 s, inside the window; the 15 after them bring it to 1.1 s, past it.
    EXPECT_EQ(r->ongoingKB(), 5);
    StepFrames(15, 0.02);
    EXPECT_EQ(r->ongoingKB(), 0);
}

TEST_F(Runner, ADefeatedEnemySlidesFiveSecondsWithoutRaisingItsCount) {
    EnemyController* enemy = MakeEnemy(500.0f);
    // Health has to be 0 before the call, which picks time and strength at once. A living enemy
    // would get 1 s and a strength of 4 from this amount.
    enemy->charStats->setHP(0.0f);
    enemy->runner()->Knockback(4.0f, false, false);
    EXPECT_FLOAT_EQ(enemy->runner()->timer(), RunnerController::KB_DEFAULT_TIMER);
    EXPECT_FLOAT_EQ(enemy->runner()->knockbackMulti2, 1.0f);
    EXPECT_EQ(enemy->runner()->ongoingKB(), 0);
}

TEST_F(Runner, OnlyTheKnightsRangedKnockbacksRaiseHisCount) {
    pRunner->setEnabled(true);
    // The second argument marks a ranged hit. Two melee knockbacks leave the count at 0, so the
    // second one gets no 0.5 on top and its strength stays 2.0.
    pRunner->Knockback(2.0f, false, true);
    pRunner->Knockback(2.0f, false, true);
    EXPECT_EQ(pRunner->ongoingKB(), 0);
    EXPECT_FLOAT_EQ(pRunner->knockbackMulti2, 2.0f);
    pRunner->Knockback(2.0f, true, true);
    EXPECT_EQ(pRunner->ongoingKB(), 1);
}

TEST_F(Runner, AKnockbackWaitsForItsAmountThenSlidesAndRunsAgain) {
    EnemyController* enemy = MakeEnemy(500.0f);
    RunnerController* r = enemy->runner();
    std::vector<State> seen;
    r->onStateChanged.AddListener(r, [&](State s) { seen.push_back(s); });
    // Entering the state without an amount leaves the runner waiting: no slide starts until
    // Knockback() supplies one.
    r->setCurState(State::Knockback);
    EXPECT_FALSE(r->CanKnockback());
    StepFrames(10, kFrame);
    EXPECT_FLOAT_EQ(X(enemy), 500.0f);  // stands still without an amount

    r->Knockback(4.0f, false, false);  // 1 s
    EXPECT_TRUE(r->CanKnockback());
    StepFrames(10, kFrame);
    EXPECT_GT(X(enemy), 500.0f);
    EXPECT_EQ(r->curState(), State::Knockback);
    // 10 + 45 frames make 1.1 s, just past the 1 s timer, so the runner has gone back to Run by
    // itself.
    StepFrames(45, kFrame);
    EXPECT_EQ(r->curState(), State::Run);
    // Two entries: supplying the amount doesn't announce Knockback a second time.
    EXPECT_EQ(seen, (std::vector<State>{State::Knockback, State::Run}));

    // An amount of 0 ends a knockback at once.
    r->setCurState(State::Knockback);
    RunnerController::KnockbackEnemyUnit(enemy, 0.0f, false);
    EXPECT_EQ(r->curState(), State::Run);
}

TEST_F(Runner, AnEnemyKnockedPastTheKnightReappearsInFrontOfHim) {
    pRunner->setEnabled(true);
    // Held still, so that kx is the knight's x during the measured frame too. The enemy starts 50
    // behind him and is expected from 315 on.
    pRunner->setCanRun(false);
    knight->transform()->setPosition({300.0f, -210.0f, 0.0f});
    EnemyController* enemy = MakeEnemy(250.0f);
    enemy->runner()->Knockback(4.0f, false, false);
    enemy->runner()->setCurState(State::Knockback);
    const float kx = X(knight);
    Step(kFrame);
    // Moved to the knight's x + 15 first, then this frame's slide.
    const float slide = X(enemy) - (kx + 15.0f);
    EXPECT_GT(slide, 0.0f);
    EXPECT_LT(slide, battle->knockbackSpeed * 4.0f * static_cast<float>(kFrame) + 1e-3f);
}

TEST_F(Runner, TheKnightsKnockbackDecision) {
    struct Case {
        const char* name;
        KnockbackInfo info;
        float expected;
    };
    // Sets the two numbers and leaves the flags at their defaults. The plain result is power minus
    // resist, not below 0: 5 - 1 = 4, and 3 - 5 gives 0.
    auto info = [](float power, float resist) {
        KnockbackInfo i;
        i.attackerKnockbackPower = power;
        i.victimKnockbackResist = resist;
        return i;
    };
    std::vector<Case> cases;
    cases.push_back({"plain", info(5, 1), 4});
    cases.push_back({"resisted", info(3, 5), 0});
    KnockbackInfo dead = info(3, 5);
    dead.isVictimDead = true;
    cases.push_back({"dead at least 1", dead, 1});
    // Still a dead victim with 3 against 5, but the buff shield takes precedence over the minimum
    // of 1.
    KnockbackInfo buff = dead;
    buff.isAttackerBuffShield = true;
    cases.push_back({"buff shield answers the raw value", buff, 0});
    KnockbackInfo charged = info(5, 1);
    charged.isVictimCharged = true;
    cases.push_back({"charge through an open enemy", charged, 0});
    charged.isAttackerShield = true;
    cases.push_back({"charge into a raised shield", charged, 4});
    KnockbackInfo dodged = info(5, 1);
    dodged.isVictimDodged = true;
    cases.push_back({"dodged melee halves", dodged, 2});
    // The halvings stack: 4 becomes 2 for the dodge and 1 with the shield.
    dodged.isVictimShield = true;
    cases.push_back({"shielded and dodged quarters", dodged, 1});
    KnockbackInfo ranged = info(5, 1);
    ranged.isAttackerRangeAtk = true;
    ranged.isVictimShield = true;
    cases.push_back({"ranged on a shield halves", ranged, 2});
    // A dodge cancels a ranged knockback altogether, where it only halves a melee one.
    ranged.isVictimDodged = true;
    cases.push_back({"ranged and dodged", ranged, 0});
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RunnerController::GetKnockback(c.info), c.expected) << c.name;

    pRunner->setEnabled(true);
    pRunner->setCurState(State::Knockback);
    // 1 - 5 comes out as 0, and like an amount of 0 for an enemy this ends the knockback under
    // way.
    RunnerController::KnockbackPlayer(info(1, 5));
    EXPECT_EQ(pRunner->curState(), State::Run);
    RunnerController::KnockbackPlayer(info(5, 1));
    EXPECT_FLOAT_EQ(pRunner->timer(), 0.6f + 0.2f * 2.0f);
}

TEST_F(Runner, ContactOncePerLockOutOnRealTimeAndNoneWhilePaused) {
    pRunner->setEnabled(true);
    pRunner->setCanRun(false);
    EnemyController* enemy = MakeEnemy(150.0f);
    enemy->runner()->setCanRun(false);
    // Every exchange misses and pushes nobody, so the two stay in contact.
    enemy->charStats->multiACCURACY = 0.0f;
    knight->charStats()->multiMKB = 0.0f;
    int contacts = 0;
    enemy->runner()->onKnockback.AddListener(enemy, [&] { ++contacts; });
    Step(kFrame);
    EXPECT_EQ(contacts, 0);  // 150 away
    enemy->transform()->setPosition({90.0f, -210.0f, 0.0f});
    Step(kFrame);
    EXPECT_EQ(contacts, 1);
    EXPECT_TRUE(enemy->runner()->Collided());
    StepFrames(3, kFrame);  // 0.06 s: still locked out
    EXPECT_EQ(contacts, 1);
    // Seven frames after the contact make 0.14 s, so the lock-out ends somewhere between 0.06 s
    // and 0.14 s.
    StepFrames(4, kFrame);
    EXPECT_EQ(contacts, 2);

    // Paused: no contact, but the lock-out still runs out.
    engine::Time::setTimeScale(0.0f);
    StepFrames(20, kFrame);
    EXPECT_EQ(contacts, 2);
    EXPECT_FALSE(enemy->runner()->Collided());
    engine::Time::setTimeScale(1.0f);
    Step(kFrame);
    EXPECT_EQ(contacts, 3);

    // An enemy without health is no contact.
    enemy->charStats->setHP(0.0f);
    // 0.2 s is longer than the lock-out, so it is the missing health that prevents a fourth
    // contact.
    StepFrames(10, kFrame);
    EXPECT_EQ(contacts, 3);
}

TEST_F(Runner, TheFrontEnemyAndTheRegistry) {
    EXPECT_EQ(RunnerController::eFrontRunner(), nullptr);
    EnemyController* first = MakeEnemy(400.0f, "A");
    EnemyController* second = MakeEnemy(400.0f, "B");
    MakeEnemy(600.0f, "C");
    EXPECT_EQ(RunnerController::eFrontRunner(), first->runner());  // a tie: the earlier one
    // One unit is enough: the front is found from the positions at the time of the call, not from
    // the order of registration.
    second->transform()->setPosition({399.0f, -210.0f, 0.0f});
    EXPECT_EQ(RunnerController::eFrontRunner(), second->runner());

    // Disabled runners leave; enabling twice registers once.
    second->runner()->setEnabled(false);
    first->runner()->setEnabled(false);
    first->runner()->setEnabled(true);
    first->runner()->setEnabled(true);
    ASSERT_NE(RunnerController::eRunners(), nullptr);
    EXPECT_EQ(RunnerController::eRunners()->size(), 2u);

    // This runner had already left the list, yet its destruction takes the registry away. Callers
    // therefore have to expect null from eRunners() as well as an empty list.
    engine::Object::Destroy(second->gameObject());
    StepFrames(1);
    EXPECT_EQ(RunnerController::eRunners(), nullptr);
    EXPECT_EQ(RunnerController::eFrontRunner(), nullptr);
    // A new enemy brings the registry back even with its runner disabled, but isn't listed in it.
    MakeEnemy(100.0f, "D", false);
    ASSERT_NE(RunnerController::eRunners(), nullptr);
    EXPECT_TRUE(RunnerController::eRunners()->empty());
}
}  // namespace
