// The cast routine: its order from the delay to the cooldown, like effects, animators that trigger
// inside Play, and a channel broken by a blow.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "game/skills/BaseSkillStaff.h"
#include "tests/skills/SkillFixture.h"

namespace {

// Adds nothing to SkillFixture. It gives these tests a suite name of their own.
class SkillCastTest : public SkillFixture {};

TEST_F(SkillCastTest, ACastWaitsItsDelayAndTheTriggerAndCoolsDownFromTheAnimationsEnd) {
    auto* book = MakeBook<BaseSkillbook>("Book", {0.0f});
    book->delay = 0.5f;
    book->coolDown = 2.0f;
    auto* anim = book->gameObject()->AddComponent<ProbeAnimator>();
    anim->length = 1.0f;
    book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);

    book->StartRoutine(book->Activate(CastOn(caster, victim)));
    EXPECT_TRUE(book->isCoolDowning) << "cooling from the request";
    // 0.4 of the 0.5 seconds have passed, so nothing may be spawned yet. The frames that follow
    // carry the cast over the limit and start the animator.
    Step(0.4);
    EXPECT_EQ(LiveEffects(victim), 0) << "still in its delay";
    StepFrames(10, kFrame);
    ASSERT_EQ(anim->plays, 1);
    EXPECT_EQ(LiveEffects(victim), 1) << "spawned under the target's SpellEffects";
    EXPECT_FALSE(Logged("apply BookEffect0")) << "the effect waits for the trigger";

    StepFrames(10, kFrame);
    // The probe's trigger is fired by hand, which separates the two steps: the effect object
    // already exists from the start of the animation but is applied only now.
    anim->Trigger();
    StepFrames(1, kFrame);
    EXPECT_TRUE(Logged("apply BookEffect0"));

    // The rest of the one-second animation, then two seconds of cooldown on real time, which a
    // paused game does not hold.
    StepFrames(40, kFrame);
    EXPECT_FALSE(book->coolDownTween.empty());
    // With the time scale at zero only real time moves. After 1.5 seconds the book still cools,
    // and the further 0.6 make 2.1, past its 2 seconds.
    engine::Time::setTimeScale(0.0f);
    Step(1.5);
    EXPECT_TRUE(book->isCoolDowning);
    Step(0.6);
    EXPECT_FALSE(book->isCoolDowning);
    // The time scale is global, so it is restored for the tests that run after this one.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(SkillCastTest, OnlyStackableEffectsPileUpOnOneTarget) {
    struct Case {
        SkillId id;
        int effects;
    } cases[] = {{SkillId::STACKABLE, 2}, {SkillId::POISON, 1}};
    for (const Case& c : cases) {
        // Each case gets its own target, so effects left by the previous one are not counted.
        FakeUnit* target = MakeUnit("Target", "Player", 50.0f);
        auto* book = MakeBook<BaseSkillbook>("Book", {5.0f});
        book->skillId = c.id;
        book->StartRoutine(book->Activate(CastOn(caster, target)));
        // The reset clears the cooling left by the first cast, so the book can be cast again at
        // once. Two casts then leave two stackable effects, but a single poison.
        book->ResetSkillbook();
        book->StartRoutine(book->Activate(CastOn(caster, target)));
        EXPECT_EQ(LiveEffects(target), c.effects) << static_cast<int>(c.id);
    }
}

// Here the trigger comes while Play is still running, before the cast could begin to wait for it.
// It must be remembered, or the cast would wait for good. No frame is stepped before the checks.
TEST_F(SkillCastTest, AnAnimatorTriggeringInsidePlayReleasesTheCastAtOnce) {
    auto* book = MakeBook<BaseSkillbook>("Book", {0.0f});
    auto* particles =
        engine::GameObject::Create("Sparks", book->gameObject())->AddComponent<engine::ParticleSystem>();
    auto* anim = book->gameObject()->AddComponent<SkillSystem::ParticleSystemAnimator>();
    anim->particles = engine::Ref<engine::ParticleSystem>(particles);
    book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);

    book->StartRoutine(book->Activate(CastOn(caster, victim)));
    EXPECT_TRUE(Logged("apply BookEffect0")) << "the effect started in the same frame";
    EXPECT_FALSE(book->coolDownTween.empty()) << "and the cooldown with it";
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(SkillCastTest, AResetDuringTheTriggerWaitEndsTheCastAndItsCooling) {
    auto* book = MakeBook<BaseSkillbook>("Book", {0.0f});
    auto* anim = book->gameObject()->AddComponent<ProbeAnimator>();
    book->castSkillAnimator = engine::Ref<SkillSystem::BaseAnimator>(anim);
    auto* staffGo = engine::GameObject::Create("Staff", caster->gameObject());
    auto* staff = staffGo->AddComponent<SatchelierStaff>();

    // The routine runs on the staff, not on the book, so the book's reset has to stop a cast that
    // another object is hosting.
    staff->StartRoutine(book->Activate(CastOn(caster, victim)));
    StepFrames(30, kFrame);
    EXPECT_TRUE(book->isCoolDowning) << "a trigger that never comes keeps it cooling";
    book->ResetSkillbook();
    StepFrames(5, kFrame);
    // A trigger arriving after the reset must find nobody waiting: no effect is applied and no
    // cooldown starts.
    anim->Trigger();
    StepFrames(5, kFrame);
    EXPECT_FALSE(book->isCoolDowning);
    EXPECT_FALSE(Logged("apply BookEffect0")) << "the stopped cast never activates";
    EXPECT_TRUE(book->coolDownTween.empty());
}

TEST_F(SkillCastTest, AChannelCoolsFromItsStartAndABlowBreaksIt) {
    for (bool withInterrupt : {false, true}) {
        // The log is shared by both rounds, so entries of the first would otherwise satisfy or
        // spoil the checks of the second.
        ProbeLog().clear();
        auto* staff =
            engine::GameObject::Create("Staff", caster->gameObject())->AddComponent<SatchelierStaff>();
        auto* book = MakeBook<ChannelSkillbook>("Channel", {0.0f}, staff->gameObject());
        book->channelDuration = 1.0f;
        book->coolDown = 0.5f;
        if (withInterrupt)
            book->skillEffectWhenInterupt =
                engine::Ref<BaseSkillEffect>(MakeEffect(book->gameObject(), {3.0f}, "Interrupted"));
        auto info = CastOn(caster, victim);
        // The staff is given only the cast info, so the book to be cast has to travel inside it.
        info->skillbook = engine::Ref<BaseSkillbook>(book);
        book->targetType = SkillTargetType::OPPONENT;
        staff->StartRoutine(staff->CastSkill(info));
        EXPECT_FALSE(book->coolDownTween.empty()) << "the cooldown starts before the channel";

        StepFrames(10, kFrame);
        DamageInfo blow;
        // The caster is the one struck here, by the target of its own channel. The blow lands well
        // before the one-second channel is over.
        blow.victim = engine::Ref<engine::Transform>(caster->transform());
        blow.attacker = engine::Ref<engine::Transform>(victim->transform());
        caster->OnReceivedDamageEventHandler.Invoke(blow);
        // Checked with no frame in between: the blow itself ends the cooling.
        EXPECT_FALSE(book->isCoolDowning) << "the broken cast loses its cooldown";
        StepFrames(60, kFrame);
        EXPECT_FALSE(Logged("apply ChannelEffect0")) << "no effect on the target";
        EXPECT_EQ(Logged("apply Interrupted0"), withInterrupt);
        // The interruption effect lands on the caster and not on the target, and only when the
        // book has one.
        EXPECT_EQ(LiveEffects(caster), withInterrupt ? 1 : 0);
        // Destroying the staff takes the book beneath it along. The extra frame lets the removal
        // take effect before the next round builds its own.
        engine::Object::Destroy(staff->gameObject());
        StepFrames(1, kFrame);
    }
}

}  // namespace
