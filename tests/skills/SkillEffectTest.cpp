// Skill effects and animators: the success roll, counting done reports, a pooled effect returned
// mid-wait, looping graphics that linger, and when a skeleton animator raises its trigger.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/skills/SkillAnimators.h"
#include "tests/skills/SkillFixture.h"

namespace {

// Drives single effects and one animator by hand and compares a log of what happened with the
// expected order. An effect is built as an inactive template, set up, copied through the pool with
// Spawn, and only then started with Activate, so settings have to be on the template before the
// copy is made. Its probe fragments write to the shared ProbeLog, which the fixture clears before
// each test. Time moves only when a test steps it.
class SkillEffectTest : public SkillFixture {
  protected:
    /// A live pooled copy of the template under the victim.
    BaseSkillEffect* Spawn(BaseSkillEffect* prefab) {
        // The book is there just to reach the pooled spawn call. It plays no part in what the
        // effect does afterwards.
        auto* book = engine::GameObject::Create("Spawner")->AddComponent<BaseSkillbook>();
        return book->SpawnAndAttachToTarget(victim->transform(), prefab, nullptr);
    }
    // The routine runs up to its first wait before this returns, so tests can read the log and the
    // counter straight away, without a frame in between.
    void Activate(BaseSkillEffect* effect) { effect->StartRoutine(effect->Activate(CastOn(caster, victim))); }
};

TEST_F(SkillEffectTest, TheSuccessRollAtZeroNeverAndAtHundredAlwaysTakesHold) {
    for (int percent : {0, 100}) {
        ProbeLog().clear();
        BaseSkillEffect* prefab = MakeEffect(nullptr, {0.0f}, "Roll");
        prefab->skillSuccessPercent = percent;
        int ended = 0;
        // Repeated so that a roll that is off by one at either end has twenty chances to show.
        for (int i = 0; i < 20; ++i) {
            BaseSkillEffect* effect = Spawn(prefab);
            effect->OnSkillEndEventHandler.RemoveAllListeners();  // a reused copy keeps its listeners
            effect->OnSkillEndEventHandler.AddListener(effect, [&](BaseSkillEffect*) { ++ended; });
            Activate(effect);
            EXPECT_FALSE(effect->gameObject()->activeSelf()) << "either way it ended at once";
        }
        EXPECT_EQ(ended, 20);
        // Each success logs an apply and a revert, so 20 rounds give 40 lines. At zero percent no
        // fragment starts, yet the end event still came 20 times.
        EXPECT_EQ(ProbeLog().size(), percent == 100 ? 40u : 0u) << percent;
    }
}

TEST_F(SkillEffectTest, FragmentsStartInOrderAndTheLastPendingReportEndsTheEffect) {
    BaseSkillEffect* effect = Spawn(MakeEffect(nullptr, {0.0f, 1.0f, 2.0f}, "E"));
    // The counter is already set on the spawned copy, one for each fragment, before anything is
    // activated.
    EXPECT_EQ(effect->skillDoneCounter, 3);
    Activate(effect);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply E0", "revert E0", "apply E1", "apply E2"}))
        << "an instant fragment has applied and reported before the next starts";
    // 3 pending less the instant one leaves 2. The others report at 1 s and 2 s.
    EXPECT_EQ(effect->skillDoneCounter, 2);
    // Steps go slightly past the wait, so that rounding in the frame times cannot leave it a hair
    // short.
    Step(1.01);
    EXPECT_TRUE(effect->gameObject()->activeSelf()) << "one fragment still runs";
    Step(1.01);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

TEST_F(SkillEffectTest, ADoubleReportCountsTwiceAndNothingElse) {
    BaseSkillEffect* prefab = MakeEffect(nullptr, {0.0f, 5.0f, 5.0f}, "D");
    // Set on the template: the flag is a registered field, so the copy made next has it too.
    prefab->GetComponents<ProbeFragment>()[0]->reportTwice = true;
    BaseSkillEffect* effect = Spawn(prefab);
    Activate(effect);
    // Two reports from the instant fragment take 3 down to 1, so a single further report is enough
    // to end the effect.
    EXPECT_EQ(effect->skillDoneCounter, 1);
    Step(5.01);
    EXPECT_FALSE(effect->gameObject()->activeSelf()) << "the first of the two timed ones ended it";
    // Ending early also reverts the other timed fragment, and the counter still rests at 0 and not
    // below.
    EXPECT_EQ(effect->skillDoneCounter, 0);
}

TEST_F(SkillEffectTest, AnEffectBackInThePoolMidWaitRevertsItsFragmentWhichNeverResumes) {
    BaseSkillEffect* effect = Spawn(MakeEffect(nullptr, {2.0f}, "T"));
    Activate(effect);
    Step(1.0);
    // Comes halfway through the 2 s wait, so the revert logged next is caused by the return to the
    // pool and not by the fragment's own timer.
    effect->DestroySkillEffect();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"apply T0", "revert T0"}));
    Step(3.0);
    EXPECT_EQ(ProbeLog().size(), 2u) << "the routine did not come back";
}

TEST_F(SkillEffectTest, WithoutFragmentsAnEffectStaysUntilCleared) {
    BaseSkillEffect* effect = Spawn(MakeEffect(nullptr, {}, "Empty"));
    Activate(effect);
    // Nothing will ever report done, so no length of time ends it by itself.
    Step(30.0);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
}

TEST_F(SkillEffectTest, LoopingGraphicsRevertAtOnceAndReturnAfterTheirLifeSpan) {
    // The second fragment waits 10 s to keep the effect running, so it is the call below that ends
    // it.
    BaseSkillEffect* prefab = MakeEffect(nullptr, {0.0f, 10.0f}, "L");
    auto* ps =
        engine::GameObject::Create("Loop", prefab->gameObject())->AddComponent<engine::ParticleSystem>();
    prefab->loopParticles = engine::Ref<engine::ParticleSystem>(ps);
    prefab->graphicLifeSpan = 1.0f;
    BaseSkillEffect* effect = Spawn(prefab);
    Activate(effect);
    effect->DestroySkillEffect();
    EXPECT_TRUE(Logged("revert L1")) << "reverted while the graphics fade";
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    effect->DestroySkillEffect();  // asked again while fading: still one release
    // 0.9 s is inside the 1 s life span and the further 0.2 s makes 1.1 s, just past it.
    Step(0.9);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    Step(0.2);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

// The ignored event comes first, at 0.2 s, so counting it by mistake would show up as an extra
// trigger at frame 4.
constexpr const char* kCaster = R"({
  "name": "Caster",
  "animations": [
    { "name": "cast", "duration": 1.0,
      "events": [ { "name": "skill_start", "time": 0.2 }, { "name": "shoot", "time": 0.6 } ] },
    { "name": "cast_end", "duration": 0.4 }
  ]
})";

TEST_F(SkillEffectTest, SkeletonAnimatorTriggersOnEventsButSkillStartOrOnItsTimer) {
    auto data = engine::SkeletonData::Parse(kCaster, "caster");
    ASSERT_TRUE(data);
    struct Case {
        bool useEvents;
        std::string endAnim;
        float triggerTime;
        // Time divided by 0.05 s: the event at 0.6 gives 12, the timer at 0.5 gives 10, and 1.0 -
        // 0.4 = 0.6 gives 12. A trigger time of -1 leaves the timer out.
        std::vector<int> triggerFrames;  // frames of 0.05 s after Play
    } cases[] = {
        {true, "", -1.0f, {12}},           // "shoot" only; "skill_start" does not count
        {false, "", 0.5f, {10}},           // the timer
        {false, "cast_end", -1.0f, {12}},  // the end animation's start: 1.0 - 0.4
    };
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Figure");
        // Kept inactive until every field is set, so the animator never starts half configured.
        go->SetActive(false);
        auto* skel = go->AddComponent<engine::SkeletonAnimation>();
        skel->setSkeletonData(data);
        auto* anim = go->AddComponent<SkillSystem::SkeletonAnimator>();
        anim->skeAnim = engine::Ref<engine::SkeletonAnimation>(skel);
        anim->animName = "cast";
        anim->animLength = 1.0f;
        anim->useAnimEventTrigger = c.useEvents;
        anim->endAnimName = c.endAnim;
        anim->triggerTime = c.triggerTime;
        go->SetActive(true);
        StepFrames(1, 0.05);  // Start subscribes to the skeleton's events
        std::vector<int> frames;
        // Declared outside the loop because the listener holds it by reference and records
        // whichever frame is being stepped.
        int frame = 0;
        anim->OnSkillTriggeredEventHandler.AddListener(go, [&](const SkillSystem::AnimTriggerInfo& info) {
            EXPECT_EQ(info.animator.get(), anim);
            frames.push_back(frame);
        });
        anim->Play();
        // Twenty frames cover the whole 1 s animation, so a second trigger would also land in the
        // list and break the comparison.
        for (frame = 1; frame <= 20; ++frame) StepFrames(1, 0.05);
        EXPECT_EQ(frames, c.triggerFrames) << c.useEvents << c.endAnim << c.triggerTime;
        anim->ResetAnimator();
        engine::Object::Destroy(go);
        StepFrames(1, 0.05);
    }
}

}  // namespace
