// Heal, visual and movement fragments: heals by their source, custom animations under the boss
// and shield rules, the flip kept for the effect's life, the particle stack, the graphic pinned to
// a health bar, and the two runs away from the knight with their interrupts and stepped speed.
#include <gtest/gtest.h>

#include "game/battle/EnemyController.h"
#include "game/battle/SliderController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkillEffectParticle.h"
#include "game/skills/BlockHeal.h"
#include "game/skills/PlayCustomAnim.h"
#include "game/skills/RunBackwardBasedDuration.h"
#include "tests/skills/FragmentFixture.h"

namespace {

// Runs one fragment at a time against simulated frames and reads what it left on the fixture
// units, the knight or the scene. A test configures the fragment on an inactive template, Run
// spawns a pooled copy under the target and starts it, and Advance or Step moves time on. What a
// fragment does at its start is checked straight after Run, before a frame has passed; its end is
// read from the copy going inactive. The units and the knight are shared by the passes inside one
// test, so loops clear the recorded blows and animation names and lower the shield again.
class HealVisualFragmentsTest : public FragmentFixture {
  protected:
    /// A record bound to a blow on the target.
    std::shared_ptr<CastSkillInfo> BoundCast(bool blocked, bool dodged, float damage) {
        // The blow is filled in by hand and never dealt, so the target's health and recorded blows
        // stay untouched by it. Both damage figures get the same value, so the outcome does not
        // depend on which one a heal reads.
        auto info = Cast(caster, target);
        info->dmgInfo = std::make_shared<DamageInfo>();
        info->dmgInfo->isVictimShielded = blocked;
        info->dmgInfo->isDodged = dodged;
        info->dmgInfo->damage = info->dmgInfo->pureDamage = damage;
        return info;
    }
    /// An enemy controller on a fixture unit, so the boss flag can be set.
    EnemyController* EnemyOn(StatUnit* unit) { return unit->gameObject()->AddComponent<EnemyController>(); }
    // A finished effect is recognised by its inactive object. The pointer is still read after the
    // end, so this works only while a finished copy is put aside and not destroyed.
    static bool Live(BaseSkillEffect* e) { return e->gameObject()->activeSelf(); }
};

// Expected figures for the 40-point blow: 30% of it blocked gives 12, the fixed amount gives 25,
// 50% of it dodged gives 20, and 10% of the maximum health gives 30 for the caster (300) or 20 for
// the target (200). The fourth row pairs a block heal with the dodge source, which heals nothing
// even though the blow was blocked.
TEST_F(HealVisualFragmentsTest, HealsFollowTheirSourceAndOnlyTheRightBlow) {
    struct Case {
        bool block;  // BlockHeal, else DodgeHeal
        HealingSource source;
        bool blocked, dodged;
        bool onTarget;  // else the caster
        float healed;   // 0: nothing
        bool returned;
    } cases[] = {
        {true, HealingSource::BLOCKED_DMG, true, false, false, 12.0f, false},
        {true, HealingSource::BLOCKED_DMG, false, false, false, 0.0f, false},
        {true, HealingSource::FIXED_AMOUNT, true, false, false, 25.0f, false},
        {true, HealingSource::DODGED_HP, true, false, false, 0.0f, false},
        {false, HealingSource::DODGED_HP, false, true, false, 20.0f, false},
        {false, HealingSource::CASTER_MAX_HP, false, true, false, 30.0f, true},
        {false, HealingSource::TARGET_MAX_HP, false, true, true, 20.0f, true},
        {false, HealingSource::TARGET_MAX_HP, false, false, true, 0.0f, false},
    };
    // Differs from the target's 200, so the two maximum-health sources give different heals and
    // cannot be mistaken for each other.
    caster->maxHp = 300.0f;
    for (const Case& c : cases) {
        // The units live through all rows; without clearing, the count of one blow below would
        // include heals from earlier rows.
        caster->blows.clear();
        target->blows.clear();
        BaseSkillEffect* prefab = c.block ? MakeEffect<BlockHeal>([&](BlockHeal& f) {
            f.healingSource = c.source;
            f.healPercentages = 30.0f;
            f.healAmount = 25.0f;
            f.duration = 1.0f;
        })
                                          : MakeEffect<DodgeHeal>([&](DodgeHeal& f) {
                                                f.healingSource = c.source;
                                                // The share depends on the source: 50% of the dodged
                                                // 40 is 20, while 10% keeps the two maximum-health
                                                // rows at 30 and 20.
                                                f.healPercentages =
                                                    c.source == HealingSource::DODGED_HP ? 50.0f : 10.0f;
                                                f.duration = 1.0f;
                                            });
        // No frame is stepped between this start and the checks, so the heal has to arrive in the
        // routine's first stretch and not at the end of the duration.
        BaseSkillEffect* effect = Run(prefab, BoundCast(c.blocked, c.dodged, 40.0f));
        StatUnit* healed = c.onTarget ? target : caster;
        StatUnit* other = c.onTarget ? caster : target;
        EXPECT_TRUE(other->blows.empty());
        // Zero in the table means that no blow arrives at all, which is stricter than a blow of
        // zero damage.
        if (c.healed == 0.0f) {
            EXPECT_TRUE(healed->blows.empty()) << static_cast<int>(c.source);
        } else {
            ASSERT_EQ(healed->blows.size(), 1u) << static_cast<int>(c.source);
            // A heal travels as a blow with negative damage: DecrementHP subtracts it, so -12
            // raises the unit's health by 12.
            EXPECT_FLOAT_EQ(healed->blows[0].damage, -c.healed);
            EXPECT_TRUE(healed->blows[0].accuracyPass);
            EXPECT_FALSE(healed->blows[0].isDodged) << "the heal always lands";
            EXPECT_EQ(healed->blows[0].isReturnDmg, c.returned);
        }
        // Goes just past the one-second duration. Rows that healed nothing are checked too, so an
        // effect with nothing to do still has to run out and finish.
        Advance(1.05);
        EXPECT_FALSE(Live(effect)) << "reports after its duration";
    }
}

TEST_F(HealVisualFragmentsTest, CustomAnimationOnTheKnightFollowsTheShieldRule) {
    for (bool shieldedRule : {false, true}) {
        // Cleared before the start so that the first name found afterwards belongs to this pass.
        queue->names.clear();
        // The shield state is set before Run because the choice to play or not is checked right
        // after the start.
        knight->setIsShielded(shieldedRule);
        BaseSkillEffect* effect = Run(MakeEffect<PlayCustomAnim>([](PlayCustomAnim& f) {
                                          f.customAnimName = "spin";
                                          f.customKnockbackAnim = "spin_hit";
                                          f.playAnimDuration = 1.0f;
                                      }),
                                      Cast(caster, knight));
        if (shieldedRule) {
            EXPECT_TRUE(queue->names.empty()) << "the shielded knight plays nothing";
        } else {
            ASSERT_EQ(queue->names.size(), 1u);
            EXPECT_EQ(queue->names[0], "spin");
            EXPECT_EQ(knight->customKnockbackAnim, "spin_hit");
        }
        // 0.9 s is short of the one-second duration and the further 0.2 s passes it, so the end is
        // pinned between 0.9 and 1.1 s for both shield states.
        Advance(0.9);
        EXPECT_TRUE(Live(effect)) << "waits either way";
        Advance(0.2);
        EXPECT_FALSE(Live(effect));
        // In the shielded pass the list was empty after the start, so this idle can only have been
        // queued later; the return to idle is expected even when no custom animation was played.
        EXPECT_EQ(queue->names.back(), "idle");
        EXPECT_TRUE(knight->customKnockbackAnim.empty());
        knight->setIsShielded(false);
    }
}

TEST_F(HealVisualFragmentsTest, CustomAnimationOnAnEnemyKeepsTheBossRuleAndEndsAtTheCastersHit) {
    // The controller sits on the same object as the fixture unit: the boss flag is set on one and
    // the animation is read from the other.
    EnemyController* foe = EnemyOn(target);
    // Stays set for the second effect too. That one leaves applyOnBoss alone and still plays, so
    // the refusal comes from the flag being switched off and not from the boss flag by itself.
    target->boss = true;
    BaseSkillEffect* refused = Run(MakeEffect<PlayCustomAnim>([](PlayCustomAnim& f) {
                                       f.customAnimName = "dizzy";
                                       f.applyOnBoss = false;
                                   }),
                                   Cast(caster, target));
    EXPECT_FALSE(Live(refused)) << "a boss refuses it at once";
    EXPECT_TRUE(foe->customAnim.empty());

    BaseSkillEffect* effect = Run(MakeEffect<PlayCustomAnim>([](PlayCustomAnim& f) {
                                      f.customAnimName = "dizzy";
                                      f.revertAfterHitUnit = true;
                                      // Long enough that an end shortly after 0.5 s can only come
                                      // from the hit, not from the time running out.
                                      f.playAnimDuration = 2.0f;
                                  }),
                                  Cast(caster, target));
    EXPECT_EQ(foe->customAnim, "dizzy");
    Advance(0.5);
    DamageInfo hit;
    // The animation name is cleared inside this call, while the effect itself goes inactive in the
    // frame stepped afterwards; hence the two checks on either side of the Step.
    caster->FireAttackOpponent(hit);
    EXPECT_TRUE(foe->customAnim.empty()) << "the caster's hit ends the animation";
    Step(kStep);
    EXPECT_FALSE(Live(effect)) << "and reports it done";
    caster->FireAttackOpponent(hit);
    EXPECT_TRUE(foe->customAnim.empty()) << "unsubscribed: a later hit changes nothing";
}

TEST_F(HealVisualFragmentsTest, FlipLastsTheEffectsLifeWithTheBarStillReadingForward) {
    // As a child of the caster, the bar inherits the caster's mirroring. A negative local scale
    // under a negative parent scale multiplies to a positive world scale, which is why the test
    // checks both local and world values.
    auto* bar = engine::GameObject::Create("Health Bar Slider", caster->gameObject())
                    ->AddComponent<SliderController>();
    BaseSkillEffect* effect = Run(MakeEffect<FlipSprite>([](FlipSprite&) {}), Cast(caster, caster));
    // The fragment is given no duration, so the flip still being there after a second shows that
    // it is tied to the effect and not to a short timer.
    Advance(1.0);
    EXPECT_LT(caster->transform()->localScale().x, 0.0f);
    EXPECT_LT(bar->transform()->localScale().x, 0.0f) << "mirrored back under the mirrored unit";
    EXPECT_GT(bar->transform()->lossyScale().x, 0.0f) << "reads left to right";
    // Ends the effect from outside; the scales are read one frame later, once the end has been
    // carried out.
    effect->DestroySkillEffect();
    Step(kStep);
    EXPECT_GT(caster->transform()->localScale().x, 0.0f);
    EXPECT_GT(bar->transform()->localScale().x, 0.0f);
}

TEST_F(HealVisualFragmentsTest, ParticleStackSpawnsOnceThenRaisesItsStack) {
    auto* factory = engine::GameObject::Create("ParticlesFactory")->AddComponent<ParticlesFactory>();
    ParticleInfo row;
    // The row ties the stack's particle type to the template that the factory has to load for it.
    row.particleType = ParticleType::CULTIST_LEADER_SKILL_STACK;
    row.particleTemplatePath = "Prefabs/Particles/Skills/Soul Stack";
    factory->particleInfos.push_back(row);
    BaseSkillEffect* prefab = MakeEffect<IncreaseParticleStack>([](IncreaseParticleStack&) {});
    // Two casts from one template: the first has to create the particle, the second has to find it
    // and raise it. A second spawn would show as two entries in the list below, and a lost raise
    // as an intensity of 1.
    for (int i = 0; i < 2; ++i) Run(prefab, Cast(caster, knight));
    ASSERT_EQ(SkillEffectParticle::particles().size(), 1u);
    SkillEffectParticle* stack = SkillEffectParticle::particles()[0].get();
    EXPECT_EQ(stack->transform()->parent(), knight->transform());
    EXPECT_FLOAT_EQ(stack->currentIntensity, 2.0f);
    knight->setIsShielded(true);
    Run(prefab, Cast(caster, knight));
    EXPECT_FLOAT_EQ(stack->currentIntensity, 2.0f) << "a raised shield adds nothing";
    knight->setIsShielded(false);
}

TEST_F(HealVisualFragmentsTest, GraphicPinsToAnEnemysBarButHidesOnTheKnight) {
    auto* bar = engine::GameObject::Create("Health Bar Slider", target->gameObject())
                    ->AddComponent<SliderController>();
    // The target stands at (200, -210), so the bar is at (200, -130), and the offset of (5, 10)
    // puts the graphic at (205, -120).
    bar->transform()->setLocalPosition({0.0f, 80.0f, 0.0f});
    // Built by hand because the fragment needs a reference to a child of its own effect, which
    // MakeEffect does not create.
    auto make = [&] {
        auto* go = engine::GameObject::Create("Pin");
        go->SetActive(false);
        auto* effect = go->AddComponent<BaseSkillEffect>();
        auto* graphic = engine::GameObject::Create("Graphic", go);
        auto* f = go->AddComponent<PosObjectBasedOnHPBar>();
        f->graphicObject = engine::Ref<engine::Transform>(graphic->transform());
        f->duration = 1.0f;
        f->offset = {5.0f, 10.0f, 0.0f};
        return effect;
    };
    // The duration is one second here as well, so being inactive without a single frame stepped
    // means that the wait was skipped.
    BaseSkillEffect* onKnight = Run(make(), Cast(caster, knight));
    EXPECT_FALSE(Live(onKnight)) << "done at once on the knight";

    BaseSkillEffect* onFoe = Run(make(), Cast(caster, target));
    // Looked up under the spawned copy, since the graphic made above belongs to the template,
    // which stays inactive.
    engine::Transform* graphic = onFoe->transform()->Find("Graphic");
    ASSERT_TRUE(graphic);
    EXPECT_TRUE(graphic->gameObject()->activeSelf());
    const engine::Vector3 at = graphic->position();
    EXPECT_NEAR(at.x, bar->transform()->position().x + 5.0f, 0.01f);
    EXPECT_NEAR(at.y, bar->transform()->position().y + 10.0f, 0.01f);
    Advance(1.05);
    EXPECT_FALSE(Live(onFoe));
}

TEST_F(HealVisualFragmentsTest, RunForATimeStopsAtANormalBlowButNotAtReturnedDamage) {
    EnemyController* foe = EnemyOn(target);
    BaseSkillEffect* effect = Run(MakeEffect<RunBackwardBasedDuration>([](RunBackwardBasedDuration& f) {
                                      f.duration = 3.0f;
                                      f.interruptAble = true;
                                  }),
                                  Cast(caster, target));
    EXPECT_EQ(foe->customAnim, "walk");
    const float x0 = target->transform()->position().x;
    Advance(1.0);
    // The lane's own speed is added to the run in the expected distance; without a battle object
    // it counts as zero.
    const float lane = CachedObject::BATTLE() ? CachedObject::BATTLE()->moveSpeed : 0.0f;
    // At 150 units a second one frame of 0.02 s covers 3 units, so the tolerance of 4 allows for
    // about one frame more or less of running.
    EXPECT_NEAR(target->transform()->position().x - x0, lane + 150.0f, 4.0f);
    // Struck at 1 s of a 3 s run, so neither this blow nor the next falls near the natural end.
    target->Hit(5.0f, true);
    Step(kStep);
    EXPECT_TRUE(Live(effect)) << "returned damage does not stop the run";
    target->Hit(5.0f, false);
    Step(kStep);
    EXPECT_FALSE(Live(effect));
    EXPECT_TRUE(foe->customAnim.empty());
    const float stopped = target->transform()->position().x;
    Advance(0.5);
    // Exact equality over half a second: once the run is stopped, neither the running speed nor
    // the lane speed moves the unit any more.
    EXPECT_FLOAT_EQ(target->transform()->position().x, stopped);
}

TEST_F(HealVisualFragmentsTest, RunForADistanceSpeedsUpInStepsAndEndsFarEnough) {
    EnemyOn(target);
    const float lane = CachedObject::BATTLE() ? CachedObject::BATTLE()->moveSpeed : 0.0f;
    const float start = target->transform()->position().x - knight->transform()->position().x;
    BaseSkillEffect* effect = Run(MakeEffect<RunBackwardBasedDistance>([&](RunBackwardBasedDistance& f) {
                                      // Far longer than the run needs, so the distance and not the
                                      // time ends it.
                                      f.duration = 30.0f;
                                      // Worth 3.5 s at an average running speed of 160 on top of
                                      // the lane. At 0.02 s a frame that is about 175 frames,
                                      // enough to reach the third speed at sample 160.
                                      f.preferableDist = start + 3.5f * (lane + 160.0f);
                                  }),
                                  Cast(caster, target));
    std::vector<float> speeds;
    float last = target->transform()->position().x;
    // The cap of 1000 frames is 20 s, so a run that never gets far enough still leaves the loop,
    // before its 30 s are up.
    while (Live(effect) && speeds.size() < 1000) {
        Step(kStep);
        const float x = target->transform()->position().x;
        // Turns one frame's movement into units per second and takes the lane out: with a lane
        // speed of 0, a move of 3 units in 0.02 s gives 150.
        speeds.push_back((x - last) / static_cast<float>(kStep) - lane);
        last = x;
    }
    // Has to be fatal, since sample 160 is read below and would lie outside a shorter list.
    ASSERT_GT(speeds.size(), 160u);
    EXPECT_NEAR(speeds[10], 150.0f, 0.5f);
    // Sample 70 is at about 1.4 s and sample 80 at about 1.6 s. Holding 150 at one and 160 at the
    // other shows a jump of 10 between them and not a gradual rise, which would already show at
    // sample 70.
    EXPECT_NEAR(speeds[70], 150.0f, 0.5f);
    EXPECT_NEAR(speeds[80], 160.0f, 0.5f);
    EXPECT_NEAR(speeds[160], 170.0f, 0.5f);
    EXPECT_GE(target->transform()->position().x - knight->transform()->position().x,
              start + 3.5f * (lane + 160.0f) - 0.01f);
}

}  // namespace
