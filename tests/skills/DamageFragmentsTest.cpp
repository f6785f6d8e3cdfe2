// Damage fragments: the amounts of one-shot blows (boss bonus, shield, reflection, drains), the
// tick count and pace of damage over time, and the knight who is spared while he walks.
#include <gtest/gtest.h>

#include "game/skills/DamageOverTime.h"
#include "game/skills/LifeDrain.h"
#include "game/skills/OneTimeDamage.h"
#include "tests/skills/FragmentFixture.h"

namespace {

// Runs damage fragments on units that record the blows they take, then compares the number and
// size of those blows with worked figures. MakeEffect builds a prefab and sets its fields, Cast
// pairs a caster with a target, and Run starts the effect; strength and incoming damage must be
// put on the cast info before Run. Instant fragments finish inside Run, while ticking ones need
// stepped frames. Negative damage in a record is healing.
class DamageFragmentsTest : public FragmentFixture {};

// The bonus is added before the shield factor: (100 + 50) x 0.5 = 75 for a shielded boss, where
// scaling first would give 100. Without a boss the bonus is left out, so the shield makes it 50.
TEST_F(DamageFragmentsTest, OneTimeDamageAddsTheBossBonusThenScalesForTheShield) {
    struct Case {
        bool boss, shielded;
        float dealt;
    } cases[] = {{true, true, 75.0f}, {true, false, 150.0f}, {false, true, 50.0f}, {false, false, 100.0f}};
    for (const Case& c : cases) {
        // A new unit per case keeps the recorded blows at exactly one.
        StatUnit* foe = MakeStatUnit("Foe", "Enemy", 100.0f);
        foe->boss = c.boss;
        foe->shielded = c.shielded;
        BaseSkillEffect* prefab = MakeEffect<OneTimeDamage>([](OneTimeDamage& f) {
            f.damage = 100.0f;
            f.additionalDmgToBoss = 50.0f;
            f.effectivenessWhenTargetIsShielded = 0.5f;
        });
        BaseSkillEffect* effect = Run(prefab, Cast(caster, foe));
        ASSERT_EQ(foe->blows.size(), 1u);
        EXPECT_FLOAT_EQ(foe->blows[0].damage, c.dealt) << c.boss << c.shielded;
        EXPECT_FLOAT_EQ(foe->blows[0].pureDamage, 100.0f) << "the pure figure stays the field's";
        EXPECT_TRUE(foe->blows[0].accuracyPass);
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << "one instant fragment ends its effect";
    }
}

TEST_F(DamageFragmentsTest, ABlowOfZeroDoesNothingAndAKnightWhoWalksIsSpared) {
    target->shielded = true;
    BaseSkillEffect* zero = MakeEffect<OneTimeDamage>([](OneTimeDamage& f) {
        f.damage = 100.0f;
        // 100 x 0 leaves no damage, and then no blow is recorded at all, not even one of zero.
        f.effectivenessWhenTargetIsShielded = 0.0f;
    });
    Run(zero, Cast(caster, target));
    EXPECT_TRUE(target->blows.empty());

    // A killing blow on a walking knight: the artificial knockback runs, the damage is dropped.
    knight->setCurState(PlayerController::State::WALK);
    BaseSkillEffect* deadly = MakeEffect<OneTimeDamage>([](OneTimeDamage& f) {
        f.damage = 1000.0f;
        f.addArtificialKBIfUnitDies = true;
    });
    // Health is read before the blow, since a walking knight must keep it while his state still
    // changes to knockback.
    const float hp = knight->GetHp();
    Run(deadly, Cast(caster, knight));
    EXPECT_FLOAT_EQ(knight->GetHp(), hp);
    EXPECT_EQ(knight->CurState(), PlayerController::State::KNOCKBACK);
}

TEST_F(DamageFragmentsTest, ASkillBlowThatLeavesTheKnightUnderOneHealthFellsHim) {
    // He is down below 1 health: a blow leaving him a sliver must start his defeat as a lethal
    // one does, or the route never reaches its result.
    struct Case {
        // Health left after the blow: 40 - 39 = 1 keeps him standing, 40 - 39.5 = 0.5 fells him.
        // Exactly 1 is still enough.
        float left;
        bool felled;
    } cases[] = {{1.0f, false}, {0.5f, true}};
    // The fixture's runner came after the knight: a re-enable makes him follow its knockback.
    knight->setEnabled(false);
    knight->setEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // State and health are set anew for each case, so both blows start from 40 in battle.
        knight->setCurState(PlayerController::State::BATTLE);
        knight->charStats()->setHP(40.0f);
        Run(MakeEffect<OneTimeDamage>([&](OneTimeDamage& f) {
                f.damage = 40.0f - c.left;
                f.addArtificialKBIfUnitDies = true;
            }),
            Cast(caster, knight));
        EXPECT_FLOAT_EQ(knight->GetHp(), c.left);
        EXPECT_EQ(knight->CurState() == PlayerController::State::KNOCKBACK, c.felled);
        // The knockback comes at once and the defeat only after it has run, so 3 s pass before the
        // final state is checked.
        Advance(3.0);
        EXPECT_EQ(knight->CurState() == PlayerController::State::DEFEATED, c.felled);
    }
}

TEST_F(DamageFragmentsTest, AReflectionReturnsAShareButNeverReturnsReturnedDamage) {
    struct Case {
        bool returned, ranged;
        // The share is 0.3 of the incoming 50, which is 15. The negative value is only a marker
        // for cases without a blow.
        float dealt;  // -1: nothing
    } cases[] = {{false, false, 15.0f}, {true, false, -1.0f}, {false, true, -1.0f}};
    for (const Case& c : cases) {
        StatUnit* foe = MakeStatUnit("Foe", "Enemy", 100.0f);
        BaseSkillEffect* prefab =
            MakeEffect<OneTimeDamageInfoBasedDamage>([](OneTimeDamageInfoBasedDamage& f) {
                f.damagePercentBasedOnDmgInfo = 0.3f;
                // With this off, a ranged hit is not returned, which is the third case.
                f.returnRangeAtk = false;
            });
        auto info = Cast(caster, foe);
        info->dmgInfo = std::make_shared<DamageInfo>();
        // Both figures are 50, so this test does not tell which of them the share is taken from.
        info->dmgInfo->pureDamage = info->dmgInfo->damage = 50.0f;
        info->dmgInfo->isReturnDmg = c.returned;
        info->dmgInfo->isRangeAtk = c.ranged;
        BaseSkillEffect* effect = Run(prefab, info);
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << "it reports done either way";
        if (c.dealt < 0.0f) {
            EXPECT_TRUE(foe->blows.empty());
            continue;
        }
        ASSERT_EQ(foe->blows.size(), 1u);
        EXPECT_FLOAT_EQ(foe->blows[0].damage, c.dealt);
        EXPECT_TRUE(foe->blows[0].isReturnDmg) << "so the other side does not bounce it back";
    }
}

// The first blow leaves unitStat at its default and takes 0.1 of 400 maximum health, 40. With ATK
// it takes 0.5 of the weapon's 30, 15. The last takes twice that weapon, 60; the caster's 99 would
// have given 198.
TEST_F(DamageFragmentsTest, StatAndWeaponBasedBlowsReadTheTargetsOwnFigures) {
    target->maxHp = 400.0f;
    target->weapon = 30.0f;
    caster->weapon = 99.0f;
    Run(MakeEffect<OneTimeUnitStatBasedDamage>([](OneTimeUnitStatBasedDamage& f) { f.damagePercent = 0.1f; }),
        Cast(caster, target));
    Run(MakeEffect<OneTimeUnitStatBasedDamage>([](OneTimeUnitStatBasedDamage& f) {
            f.damagePercent = 0.5f;
            f.unitStat = UnitStat::ATK;
        }),
        Cast(caster, target));
    Run(MakeEffect<OneTimeWeaponPercentDamage>(
            [](OneTimeWeaponPercentDamage& f) { f.damagePercentBasedOnAtk = 2.0f; }),
        Cast(caster, target));
    ASSERT_EQ(target->blows.size(), 3u);
    EXPECT_FLOAT_EQ(target->blows[0].damage, 40.0f);
    EXPECT_FLOAT_EQ(target->blows[1].damage, 15.0f);
    EXPECT_FLOAT_EQ(target->blows[2].damage, 60.0f) << "the target's weapon, not the caster's";
}

TEST_F(DamageFragmentsTest, DrainsMoveHealthToTheCaster) {
    // Suck blood: 20 % of a blow of 50 heals the caster by 10; nothing when the unit hit is shielded.
    for (bool shielded : {false, true}) {
        StatUnit* me = MakeStatUnit("Me", "Player", 0.0f);
        StatUnit* hit = MakeStatUnit("Hit", "Enemy", 50.0f);
        hit->shielded = shielded;
        auto info = Cast(me, hit);
        // The unit that was hit is set on the info in addition to the cast's target, along with
        // the damage it took.
        info->beingAtkUnit = engine::Ref<engine::Transform>(hit->transform());
        info->dmgInfo = std::make_shared<DamageInfo>();
        info->dmgInfo->damage = 50.0f;
        // This percentage is written in whole points, so 20 means a fifth, while lifeDrainPercent
        // below is a fraction.
        Run(MakeEffect<SuckBlood>([](SuckBlood& f) { f.suckBloodPercent = 20.0f; }), info);
        if (shielded) {
            EXPECT_TRUE(me->blows.empty());
            continue;
        }
        ASSERT_EQ(me->blows.size(), 1u);
        EXPECT_FLOAT_EQ(me->blows[0].damage, -10.0f);
    }

    // Life drain: weapon 20 x 0.5 x effectiveness 0.5 x strength 2 = 10, the effectiveness
    // applied though the target is not shielded; a caster at full health is not healed.
    for (float casterHp : {150.0f, 200.0f}) {
        StatUnit* me = MakeStatUnit("Me", "Player", 0.0f);
        StatUnit* foe = MakeStatUnit("Foe", "Enemy", 50.0f);
        me->hp = casterHp;
        auto info = Cast(me, foe);
        info->mtpEffect = 2.0f;
        Run(MakeEffect<LifeDrain>([](LifeDrain& f) {
                f.lifeDrainPercent = 0.5f;
                f.effectivenessWhenTargetIsShielded = 0.5f;
            }),
            info);
        ASSERT_EQ(foe->blows.size(), 1u);
        EXPECT_FLOAT_EQ(foe->blows[0].damage, 10.0f);
        // The foe is hurt in both cases; only the healing depends on the caster missing health. At
        // 150 he gets it, at 200 he is full and no blow is recorded.
        EXPECT_EQ(me->blows.size(), casterHp < me->maxHp ? 1u : 0u);
        if (!me->blows.empty()) {
            EXPECT_FLOAT_EQ(me->blows[0].damage, -10.0f);
            // The heal is marked as returned damage, the same mark that stops a reflection from
            // bouncing a blow back.
            EXPECT_TRUE(me->blows[0].isReturnDmg);
        }
    }
}

// Strength 2 doubles the damage from 5 to 10 and halves the spacing from 1 s to 0.5 s. The number
// of ticks stays at 3 / 1 = 3, so they fall at 0, 0.5 and 1 s and the effect ends well before its
// 3 s.
TEST_F(DamageFragmentsTest, DamageOverTimeTicksFasterAndHarderWithStrength) {
    BaseSkillEffect* prefab = MakeEffect<DamageOverTime>([](DamageOverTime& f) {
        f.damageRange = {5.0f, 5.0f};
        f.duration = 3.0f;
        f.interval = 1.0f;
    });
    auto info = Cast(caster, target);
    info->mtpEffect = 2.0f;
    BaseSkillEffect* effect = Run(prefab, info);
    ASSERT_EQ(target->blows.size(), 1u) << "the first tick comes at once";
    StepFrames(24, kStep);  // 0.48 s
    EXPECT_EQ(target->blows.size(), 1u);
    // 26 frames of 0.02 s make 0.52 s, just past the second tick; the next 26 reach 1.04 s, just
    // past the third.
    StepFrames(2, kStep);
    EXPECT_EQ(target->blows.size(), 2u) << "half a second apart";
    StepFrames(26, kStep);
    ASSERT_EQ(target->blows.size(), 3u);
    // Ticks are marked as returned and not blockable, unlike a plain blow's default checks, so
    // each record is tested for both.
    for (const DamageInfo& d : target->blows) {
        EXPECT_FLOAT_EQ(d.damage, 10.0f);
        EXPECT_TRUE(d.isReturnDmg);
        EXPECT_FALSE(d.blockable);
    }
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "three ticks, then done";
    // Another 2 s, long enough for further ticks if the count had not ended.
    StepFrames(100, kStep);
    EXPECT_EQ(target->blows.size(), 3u);
}

TEST_F(DamageFragmentsTest, EndlessTicksOnAShieldedTargetClampToOne) {
    for (bool shielded : {true, false}) {
        StatUnit* foe = MakeStatUnit("Foe", "Enemy", 100.0f);
        foe->shielded = shielded;
        BaseSkillEffect* effect = Run(MakeEffect<DamageOverTime>([](DamageOverTime& f) {
                                          f.damageRange = {1.0f, 1.0f};
                                          // A negative duration means no end. On a shielded target
                                          // it is cut to a single tick, after which the effect is
                                          // done.
                                          f.duration = -1.0f;
                                      }),
                                      Cast(caster, foe));
        StepFrames(250, kStep);  // 5 s
        if (shielded) {
            EXPECT_EQ(foe->blows.size(), 1u);
            EXPECT_FALSE(effect->gameObject()->activeSelf());
        } else {
            // Ticks at 0, 1, 2, 3, 4 and 5 s make six, the first one coming at once.
            EXPECT_EQ(foe->blows.size(), 6u) << "no end: a tick each second";
            EXPECT_TRUE(effect->gameObject()->activeSelf());
            // An endless effect has to be ended from outside. The 2 s that follow would bring more
            // ticks if it were still running.
            effect->DestroySkillEffect();
            StepFrames(100, kStep);
            EXPECT_EQ(foe->blows.size(), 6u) << "an ended effect ticks no more";
        }
    }
}

TEST_F(DamageFragmentsTest, AScriptedMomentNeitherHurtsNorCountsTime) {
    target->scripted = true;
    Run(MakeEffect<DamageOverTime>([](DamageOverTime& f) {
            f.damageRange = {2.0f, 2.0f};
            f.duration = 2.0f;
        }),
        Cast(caster, target));
    // 3 s pass, longer than the whole 2 s duration. If the clock ran during the scripted moment,
    // no ticks would be left afterwards.
    StepFrames(150, kStep);
    EXPECT_TRUE(target->blows.empty());
    target->scripted = false;
    StepFrames(150, kStep);
    EXPECT_EQ(target->blows.size(), 2u) << "both ticks still owed, and no more";
}

// Strength divides the spacing, so at 0 the next tick would never come. The effect therefore ends
// inside Run after its first tick, which is recorded with zero damage, unlike a one-time blow of
// zero.
TEST_F(DamageFragmentsTest, NoStrengthEndsTheTicksInsteadOfWaitingForEver) {
    auto info = Cast(caster, target);
    info->mtpEffect = 0.0f;
    BaseSkillEffect* effect = Run(MakeEffect<DamageOverTime>([](DamageOverTime& f) {
                                      f.damageRange = {4.0f, 4.0f};
                                      f.duration = 5.0f;
                                  }),
                                  info);
    ASSERT_EQ(target->blows.size(), 1u);
    EXPECT_FLOAT_EQ(target->blows[0].damage, 0.0f);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

}  // namespace
