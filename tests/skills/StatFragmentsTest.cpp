// Stat and behaviour fragments: buff durations and the boss rule, which buffs count as marks,
// the active and passive endings, knockbacks, an interrupt that ends its whole effect, and a
// projectile change undone when the enemy goes back to its pool.
#include <gtest/gtest.h>

#include "game/skills/BuffUnitStat.h"
#include "game/skills/ChangeProjectile.h"
#include "game/skills/InterruptAble.h"
#include "game/skills/KnockbackPower.h"
#include "tests/skills/FragmentFixture.h"

namespace {

// The fixture adds a stopwatch to the shared helpers, so tests can compare how long a buff really
// stays on a unit with the duration they expect.
class StatFragmentsTest : public FragmentFixture {
  protected:
    /// Seconds the buff stays on the unit, stepped in frames.
    float BuffSeconds(StatUnit* unit, double limit = 20.0) {
        float t = 0.0f;
        // The loop moves the whole world forward, not just this unit. A unit without buffs gives 0
        // at once, and the limit stops the loop for a buff that does not end. The result is a
        // whole number of frames, so callers compare with a tolerance.
        while (!unit->buffs.empty() && t < limit) {
            Step(kStep);
            t += static_cast<float>(kStep);
        }
        return t;
    }
};

// The duration is 4.0 times the effect factor of 1.5, which is 6. A shielded target scales that by
// the effectiveness, so 0.5 gives 3. With useSpellbookCoolDown the book's 2.5 seconds are taken as
// they are, with neither factor applied, as the last row shows.
TEST_F(StatFragmentsTest, BuffDurationsFollowStrengthShieldAndSpellBook) {
    struct Case {
        float effectiveness;
        bool shielded, spellbook;
        float seconds;
    } cases[] = {{0.5f, true, false, 3.0f},
                 {0.5f, false, false, 6.0f},
                 {1.0f, true, false, 6.0f},
                 {0.5f, true, true, 2.5f}};
    for (const Case& c : cases) {
        // Each case gets a new unit, so a buff from one round cannot lengthen or hide the next
        // one's time.
        StatUnit* foe = MakeStatUnit("Foe", "Enemy", 100.0f);
        foe->shielded = c.shielded;
        BaseSkillEffect* prefab = MakeEffect<BuffUnitStat>([&](BuffUnitStat& f) {
            f.statBuffDuration = 4.0f;
            f.effectivenessWhenTargetIsShielded = c.effectiveness;
            f.useSpellbookCoolDown = c.spellbook;
        });
        auto info = Cast(caster, foe);
        info->mtpEffect = 1.5f;
        info->spellbookCoolDown = 2.5f;
        BaseSkillEffect* effect = Run(prefab, info);
        // BuffSeconds would return 0 for a unit that has no buff, so its presence is checked
        // before the timing starts.
        ASSERT_EQ(foe->buffs.size(), 1u);
        EXPECT_NEAR(BuffSeconds(foe), c.seconds, 0.03f) << c.effectiveness << c.shielded << c.spellbook;
        // One more frame lets the effect go inactive after its buff has run out.
        Step(kStep);
        EXPECT_FALSE(effect->gameObject()->activeSelf());
    }
}

// The boss check refuses the buff before anything is added. The fragment then does not report
// done, so the effect stays active beyond its own duration until something else clears it.
TEST_F(StatFragmentsTest, ABossRefusedBuffAddsNothingAndKeepsItsEffect) {
    target->boss = true;
    BaseSkillEffect* effect = Run(MakeEffect<BuffUnitStat>([](BuffUnitStat& f) {
                                      f.applyOnBoss = false;
                                      f.statBuffDuration = 1.0f;
                                  }),
                                  Cast(caster, target));
    StepFrames(100, kStep);
    EXPECT_TRUE(target->buffs.empty());
    EXPECT_TRUE(effect->gameObject()->activeSelf()) << "no report: the effect waits to be cleared";
}

// Three buffs with the same stat sit on the target, but only the two from BuffUnitStat count as
// marks. The ActiveBuffUnitStat adds its modifier and is left out of the count.
TEST_F(StatFragmentsTest, OnlyTheBaseBuffCountsAsAMarkWhileItLasts) {
    auto mark = [](BuffUnitStat& f) {
        f.statBuffInfo->statType = StatType::POISON_MARKED;
        f.statBuffDuration = 2.0f;
    };
    BaseSkillEffect* base = MakeEffect<BuffUnitStat>(mark);
    BaseSkillEffect* active = MakeEffect<ActiveBuffUnitStat>(mark);
    Run(base, Cast(caster, target));
    Run(active, Cast(caster, target));
    Run(base, Cast(caster, target));
    EXPECT_EQ(target->buffs.size(), 3u);
    // The same prefab run twice puts two separate modifiers on the unit, so a second cast stacks
    // and does not refresh the first.
    EXPECT_NE(target->buffs[0], target->buffs[2]) << "each pooled copy adds its own modifier";
    EXPECT_EQ(CountMarks(target->transform(), StatType::POISON_MARKED), 2);
    EXPECT_EQ(CountMarks(target->transform(), StatType::SOUL_MARKED), 0);
    Step(2.1);
    EXPECT_EQ(CountMarks(target->transform(), StatType::POISON_MARKED), 0);
}

// The effect ends once it has as many reports as fragments, here two, whichever fragments they
// come from. The buff reports at the blow after 1 second and again when its 3-second wait ends, so
// the effect closes while the other fragment still has about 7 of its 10 seconds left.
TEST_F(StatFragmentsTest, AnActiveBuffEndsAtTheCastersNextBlowAndReportsTwice) {
    auto* go = engine::GameObject::Create("TwoFragments");
    go->SetActive(false);
    auto* prefab = go->AddComponent<BaseSkillEffect>();
    auto* buff = go->AddComponent<ActiveBuffUnitStat>();
    buff->statBuffDuration = 3.0f;
    auto* waiting = go->AddComponent<InterruptAble>();
    waiting->duration = 10.0f;

    StatUnit* me = MakeStatUnit("Me", "Player", 0.0f);
    // The unit is both caster and target, so the blow it deals removes the buff that it carries
    // itself.
    BaseSkillEffect* effect = Run(prefab, Cast(me, me));
    ASSERT_EQ(me->buffs.size(), 1u);
    Step(1.0);
    DamageInfo blow;
    me->FireAttackOpponent(blow);
    EXPECT_TRUE(me->buffs.empty()) << "gone at the caster's blow";
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    // The total is 3.1 seconds, just past the buff's wait of 3, which runs on although the buff
    // was already removed at 1 second.
    Step(2.1);
    EXPECT_FALSE(effect->gameObject()->activeSelf())
        << "the second report at the end of the wait ends the effect before the other fragment";
}

// The blow lands at 1.0 second and the buff goes at 1.5, so it is still there at 1.4 and gone at
// 1.6. The effect is released with it, well before the 5-second duration.
TEST_F(StatFragmentsTest, APassiveBuffOutlivesTheBlowThatEndsItByHalfASecond) {
    StatUnit* me = MakeStatUnit("Me", "Player", 0.0f);
    BaseSkillEffect* effect =
        Run(MakeEffect<PassiveBuffUnitStat>([](PassiveBuffUnitStat& f) { f.statBuffDuration = 5.0f; }),
            Cast(me, me));
    Step(1.0);
    me->Hit(10.0f);
    Step(0.4);
    EXPECT_EQ(me->buffs.size(), 1u);
    Step(0.2);
    EXPECT_TRUE(me->buffs.empty());
    EXPECT_FALSE(effect->gameObject()->activeSelf());

    // Never hit: the buff goes at the end of the wait but nothing reports.
    StatUnit* other = MakeStatUnit("Other", "Player", 0.0f);
    BaseSkillEffect* lasting =
        Run(MakeEffect<PassiveBuffUnitStat>([](PassiveBuffUnitStat& f) { f.statBuffDuration = 1.0f; }),
            Cast(other, other));
    // The one-second wait removes the buff, but in this fragment only a received blow leads to a
    // report, so the effect stays active.
    Step(1.1);
    EXPECT_TRUE(other->buffs.empty());
    EXPECT_TRUE(lasting->gameObject()->activeSelf());
}

// The power is 100 times the effect factor of 1.5, which is 150. For a shielded knight the
// effectiveness of 0.5 brings it down to 75.
TEST_F(StatFragmentsTest, KnockbacksPushEnemiesAndTheShieldedKnightByHalf) {
    Enemy foe = MakeEnemy(80.0f);
    Run(MakeEffect<KnockbackPower>([](KnockbackPower& f) { f.knockbackPower = 100.0f; }),
        Cast(caster, foe.controller));
    EXPECT_EQ(foe.controller->CurState(), EnemyController::State::Knockback);

    auto* kb = engine::GameObject::Create("Kb")->AddComponent<KnockbackPower>();
    kb->knockbackPower = 100.0f;
    kb->effectivenessWhenTargetIsShielded = 0.5f;
    auto info = Cast(caster, knight);
    info->mtpEffect = 1.5f;
    // The record is set by hand because the fragment is used without an effect around it, and
    // GetKnockbackPower takes the factor of 1.5 from it.
    kb->info = info;
    EXPECT_FLOAT_EQ(kb->GetKnockbackPower(knight), 150.0f);
    knight->setIsShielded(true);
    EXPECT_FLOAT_EQ(kb->GetKnockbackPower(knight), 75.0f);
    kb->Apply(info);
    EXPECT_EQ(knight->CurState(), PlayerController::State::KNOCKBACK);
}

// Both fragments would last 5 seconds. The blow at 1 second makes InterruptAble end the whole
// effect, which also reverts the neighbouring buff without waiting for its report.
TEST_F(StatFragmentsTest, ABlowToTheTargetEndsAnInterruptibleEffectAndItsBuff) {
    auto* go = engine::GameObject::Create("Breakable");
    go->SetActive(false);
    auto* prefab = go->AddComponent<BaseSkillEffect>();
    go->AddComponent<InterruptAble>()->duration = 5.0f;
    go->AddComponent<BuffUnitStat>()->statBuffDuration = 5.0f;
    BaseSkillEffect* effect = Run(prefab, Cast(caster, target));
    ASSERT_EQ(target->buffs.size(), 1u);
    Step(1.0);
    target->Hit(5.0f);
    EXPECT_TRUE(target->buffs.empty()) << "reverted at the blow";
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(StatFragmentsTest, AProjectileChangeIsUndoneWhenTheEnemyGoesBackToItsPool) {
    // A pooled enemy with a staff, spawned: its staff clears its effects when it goes back.
    auto* go = engine::GameObject::Create("Foe");
    go->setTag("Enemy");
    engine::GameObject::Create("Skill Staff", go)->AddComponent<SatchelierStaff>();
    auto* enemy = go->AddComponent<EnemyController>();
    // The enemy gets its own copy of the stat block, so initialising it does not change the one
    // held in the character data.
    auto block = init->curCharData()->enemies.front()->Clone();
    block->Init(false);
    enemy->charStats = block;
    enemy->defaultProjectile = Projectile::Type::arrow;
    enemy->setEnabled(true);
    go->transform()->setPosition({80.0f, -210.0f, 0.0f});

    BaseSkillEffect* prefab = MakeEffect<ChangeProjectile>([](ChangeProjectile& f) {
        f.newProjectile = Projectile::Type::fireball;
        f.duration = 10.0f;
    });
    BaseSkillEffect* effect = Run(prefab, Cast(caster, enemy));
    EXPECT_EQ(enemy->defaultProjectile, Projectile::Type::fireball);
    Step(1.0);
    // Disabling the enemy sends it back to its pool 9 seconds before the change would run out, so
    // the arrow can only return because the effect was cleared.
    enemy->setEnabled(false);
    EXPECT_EQ(enemy->defaultProjectile, Projectile::Type::arrow);
    EXPECT_FALSE(effect->gameObject()->activeSelf());

    // Two changes restore in the order they end.
    enemy->setEnabled(true);
    // The long change remembers arrow and sets fireball, then the short one remembers fireball and
    // sets the dart. The short one ends at about 1 second and puts back fireball, and the long one
    // ends at about 10 and puts back arrow.
    BaseSkillEffect* shortOne = MakeEffect<ChangeProjectile>([](ChangeProjectile& f) {
        f.newProjectile = Projectile::Type::dart_projectile;
        f.duration = 1.0f;
    });
    Run(prefab, Cast(caster, enemy));
    Run(shortOne, Cast(caster, enemy));
    Step(1.1);
    EXPECT_EQ(enemy->defaultProjectile, Projectile::Type::fireball) << "the shorter one put back what it saw";
    Step(9.0);
    EXPECT_EQ(enemy->defaultProjectile, Projectile::Type::arrow);
}

}  // namespace
