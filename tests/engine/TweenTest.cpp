// Tweens on the stepped clock: timing, time scales, ids, targets, loops, blends and sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Makes tweens through the Tweens factories, moves the clock by hand with Step and StepFrames,
// then checks positions, callbacks and handles. SetUp spends frame 1, so the first step in a test
// is frame 2 and the expected frame numbers count from there. Steps are mostly 0.02 s, which makes
// each expected value a matter of steps times step length over duration. Callbacks capture locals
// by reference, so a tween that could still call back must not be stepped after those locals are
// gone.
class TweenTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StepFrames(1, 0.02);  // frame 1: tweens made now first advance in frame 2
    }
    Transform* Obj(const char* name = "T") { return GameObject::Create(name)->transform(); }
    std::vector<std::string> trace;
};

// Records the frame in which a timed wait ends, to compare with a tween of the same length. The
// trace pointer must be set before the routine is started, as it is written through without a
// check.
class RoutineProbe : public Behaviour {
  public:
    std::vector<std::string>* trace = nullptr;
    Routine WaitThenRecord(float seconds) {
        co_await WaitForSeconds(seconds);
        trace->push_back("routine@" + std::to_string(Time::frameCount()));
    }
};

TEST_F(TweenTest, AdvancesFromTheNextFrameAndLandsExactlyOnTheEnd) {
    Transform* t = Obj();
    t->setLocalPosition({0.1f, 0.0f, 0.0f});
    int completedAt = 0;
    Tween tw = Tweens::LocalMoveX(t, 0.7f, 0.1f).SetEase(Ease::Linear).OnComplete(nullptr, [&] {
        completedAt = Time::frameCount();
    });
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.1f) << "nothing moves in the frame a tween is made";
    Step(0.02);
    // One step is 0.02 / 0.1 = 0.2 of the way, and 0.1 + 0.2 * 0.6 = 0.22.
    EXPECT_NEAR(t->localPosition().x, 0.22f, 1e-6f);
    StepFrames(3, 0.02);
    EXPECT_TRUE(tw.IsPlaying());
    Step(0.02);  // elapsed 0.1 >= 0.1
    // Frame 1 passed in SetUp and five steps of 0.02 s make up the 0.1 s, so the end falls in
    // frame 6.
    EXPECT_EQ(completedAt, 6);
    // Compared exactly: the last step has to write the end value itself, since start plus
    // difference can be off by a rounding error.
    EXPECT_EQ(t->localPosition().x, 0.7f);
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(TweenTest, DelayCountsAsPlayingAndTheStartValueIsReadWhenItEnds) {
    Transform* t = Obj();
    bool started = false;
    Tween tw = Tweens::LocalMoveX(t, 10.0f, 0.1f).SetEase(Ease::Linear).SetDelay(0.04f).SetId("later");
    tw.OnStart(nullptr, [&] { started = true; });
    Step(0.02);
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening("later"));
    // Were the start read when the tween was made, the move would run from 0 and stand at 5
    // instead of 7.5 halfway through.
    t->setLocalPosition({5.0f, 0.0f, 0.0f});  // moved during the delay
    Step(0.02);                               // delay over: starts at 5, position 0
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5.0f);
    Step(0.05);
    EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-5f);
}

TEST_F(TweenTest, TimeScalesHoldScaledTweensAndSlowUnscaledOnes) {
    Transform* a = Obj("A");
    Transform* b = Obj("B");
    Tweens::LocalMoveX(a, 1.0f, 0.1f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(b, 1.0f, 0.1f).SetEase(Ease::Linear).SetUnscaled();
    int calledAt = 0;
    Tweens::DelayedCall(nullptr, 0.1f, [&] { calledAt = Time::frameCount(); });  // unscaled by default
    Time::setTimeScale(0.0f);
    Time::setTweenTimeScale(0.5f);
    StepFrames(4, 0.02);
    EXPECT_EQ(a->localPosition().x, 0.0f);
    // Four steps of 0.02 s at half speed are 0.04 s, or 0.4 of the way, although the ordinary time
    // scale is zero.
    EXPECT_NEAR(b->localPosition().x, 0.4f, 1e-5f);
    StepFrames(5, 0.02);
    EXPECT_EQ(calledAt, 0) << "0.18 s at half speed is 0.09 s";
    Step(0.02);
    // The tenth step brings the slowed clock to 0.1 s; with the frame from SetUp that is frame 11.
    EXPECT_EQ(calledAt, 11);
}

TEST_F(TweenTest, TweensAreHandledBeforeRoutinesInTheSameFrame) {
    auto* probe = GameObject::Create("P")->AddComponent<RoutineProbe>();
    probe->trace = &trace;
    probe->StartRoutine(probe->WaitThenRecord(0.1f));
    // The closing false turns off the unscaled default. Both waits are 0.1 s and fall due in frame
    // 6, so only the order of the trace entries tells which ran first.
    Tweens::DelayedCall(
        probe, 0.1f, [&] { trace.push_back("tween@" + std::to_string(Time::frameCount())); }, false);
    StepFrames(5, 0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"tween@6", "routine@6"}));
}

TEST_F(TweenTest, KillByIdAcrossTargetsNeverRunsOnComplete) {
    Transform* a = Obj("A");
    Transform* b = Obj("B");
    int completes = 0, kills = 0;
    Tweens::LocalMoveX(a, 5.0f, 1.0f)
        .SetId("slide")
        .OnComplete(nullptr, [&] { ++completes; })
        .OnKill(nullptr, [&] { ++kills; });
    Tweens::LocalMoveY(b, 5.0f, 1.0f)
        .SetId("slide")
        .OnComplete(nullptr, [&] { ++completes; })
        .OnKill(nullptr, [&] { ++kills; });
    // This id is a number while the others are strings, and it sits on the same target as one of
    // the "slide" tweens, so a kill by id must leave it alone.
    Tween other = Tweens::LocalMoveX(b, 3.0f, 1.0f).SetId(3).OnComplete(nullptr, [&] { ++completes; });
    Step(0.1);
    EXPECT_EQ(Tweens::Kill("slide"), 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(Tweens::IsTweening("slide"));
    EXPECT_TRUE(Tweens::IsTweening(3));
    EXPECT_EQ(Tweens::Kill("missing"), 0);

    // Complete, unlike Kill, puts the value at its end and runs OnComplete, all without a step of
    // the clock.
    EXPECT_EQ(Tweens::Complete(3), 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b->localPosition().x, 3.0f);
    EXPECT_FALSE(other.IsPlaying());
    other.Kill();  // a handle of an ended tween is harmless

    Tween onA = Tweens::Scale(a, 2.0f, 1.0f);
    Tween onB = Tweens::Scale(b, 2.0f, 1.0f);
    // Only the scale tween counts: the earlier slide on this object was already killed by id.
    EXPECT_EQ(Tweens::KillTarget(a), 1);
    EXPECT_FALSE(onA.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweeningTarget(b));
    EXPECT_TRUE(onB.IsPlaying());
}

// Each blendable tween adds its own change to the position instead of writing an absolute value,
// which is why three can share one transform. At 0.4 s x is half of 30, the upward move is done at
// 110 and the downward one is just starting. At 0.8 s the two vertical moves cancel out to 0.
TEST_F(TweenTest, BlendableMovesOnOneTransformAddUp) {
    Transform* t = Obj();
    const float d = 0.8f;
    Tweens::BlendableLocalMoveBy(t, {30.0f, 0.0f, 0.0f}, d).SetEase(Ease::Linear);
    Tweens::BlendableLocalMoveBy(t, {0.0f, 110.0f, 0.0f}, d * 0.5f).SetEase(Ease::OutQuad);
    Tweens::BlendableLocalMoveBy(t, {0.0f, -110.0f, 0.0f}, d * 0.5f).SetEase(Ease::InQuad).SetDelay(d * 0.5f);
    StepFrames(20, 0.02);  // 0.4 s
    EXPECT_NEAR(t->localPosition().x, 15.0f, 1e-3f);
    EXPECT_NEAR(t->localPosition().y, 110.0f, 1e-3f);
    StepFrames(20, 0.02);  // 0.8 s
    EXPECT_NEAR(t->localPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(t->localPosition().y, 0.0f, 1e-3f);
    EXPECT_FALSE(Tweens::IsTweeningTarget(t));
}

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedEndsWithoutCallingIntoIt) {
    GameObject* go = GameObject::Create("Target");
    int sets = 0, callbacks = 0;
    Tween tw = Tweens::To(
                   go, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 1.0f)
                   .OnUpdate(nullptr, [&] { ++callbacks; })
                   .OnComplete(nullptr, [&] { ++callbacks; })
                   .OnKill(nullptr, [&] { ++callbacks; });
    GameObject* maker = GameObject::Create("Maker");
    bool called = false;
    Tweens::DelayedCall(maker, 0.1f, [&] { called = true; });
    Step(0.02);
    // Taken after one ordinary frame, so the checks below can tell calls made before the
    // destruction from those made in its frame.
    const int setsBefore = sets, callbacksBefore = callbacks;
    Object::Destroy(go);
    Object::Destroy(maker);
    Step(0.02);  // still alive during this frame: destruction happens at its end
    const int setsAtFlush = sets, callbacksAtFlush = callbacks;
    // Ten more steps bring the total to 0.24 s. That is past the 0.1 s delayed call but well short
    // of the tween's 1 s, so the tween can only have ended because its target went away.
    StepFrames(10, 0.02);
    EXPECT_GT(setsBefore, 0);
    EXPECT_EQ(sets, setsAtFlush);
    EXPECT_EQ(callbacks, callbacksAtFlush);
    // The one extra call is the OnUpdate of the frame in which the target was still alive; neither
    // OnKill nor OnComplete ran at the flush.
    EXPECT_EQ(callbacksBefore + 1, callbacksAtFlush);
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_FALSE(called) << "a delayed call dies with the object that made it";
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
    Transform* t = Obj();
    t->gameObject()->SetActive(false);
    Tweens::LocalMoveY(t, 4.0f, 0.04f);
    StepFrames(2, 0.02);
    EXPECT_EQ(t->localPosition().y, 4.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndRunForEver) {
    struct Case {
        // A negative count loops without end.
        int loops;
        LoopType type;
        int frames;  // of 0.03 s
        float x;
        bool playing;
    };
    // A yoyo with an even number of cycles finishes at the start value and one with an odd number
    // at the end value, hence 0 for two loops and 10 for three.
    const Case cases[] = {
        {3, LoopType::Restart, 5, 5.0f, true},  // 0.15 s: half of the second cycle
        {3, LoopType::Restart, 10, 10.0f, false},
        {2, LoopType::Yoyo, 4, 8.0f, true},  // 0.12 s: on the way back
        {2, LoopType::Yoyo, 7, 0.0f, false},
        {3, LoopType::Yoyo, 10, 10.0f, false},
        {-1, LoopType::Yoyo, 101, 3.0f, true},  // 3.03 s: cycle 30 runs forwards again
    };
    for (const Case& c : cases) {
        Transform* t = Obj();
        Tween tw = Tweens::LocalMoveX(t, 10.0f, 0.1f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        StepFrames(c.frames, 0.03);
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " frames " << c.frames);
        EXPECT_NEAR(t->localPosition().x, c.x, 1e-3f);
        EXPECT_EQ(tw.IsPlaying(), c.playing);
        // Some cases are still playing here; killing them keeps them from running on through the
        // steps of later cases.
        tw.Kill();
    }
}

TEST_F(TweenTest, RelativePunchAndValueTweens) {
    Transform* t = Obj();
    t->setLocalPosition({2.0f, 0.0f, 0.0f});
    Tweens::LocalMoveX(t, 5.0f, 0.1f).SetRelative();
    StepFrames(5, 0.02);
    // Relative adds the given value to the start: 2 + 5 = 7.
    EXPECT_EQ(t->localPosition().x, 7.0f);

    // A punch swings out towards the punch and comes back to rest where it began; without
    // elasticity it never swings past the start.
    for (float elasticity : {0.0f, 1.0f}) {
        Transform* p = Obj("P");
        p->setLocalPosition({0.0f, 3.0f, 0.0f});
        Tweens::PunchLocalPosition(p, {0.0f, 10.0f, 0.0f}, 1.0f, 10, elasticity);
        // Both begin at the rest height, so lo stays exactly 3 only if no sampled frame fell below
        // it.
        float lo = 3.0f, hi = 3.0f;
        for (int i = 0; i < 50; ++i) {
            Step(0.02);
            lo = std::min(lo, p->localPosition().y);
            hi = std::max(hi, p->localPosition().y);
        }
        EXPECT_EQ(p->localPosition().y, 3.0f);
        EXPECT_GT(hi, 8.0f);
        if (elasticity == 0.0f)
            EXPECT_EQ(lo, 3.0f);
        else
            EXPECT_LT(lo, -3.0f);
    }

    std::vector<float> seen;
    Tweens::Value(t, 1.0f, 0.0f, 0.04f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    StepFrames(3, 0.02);
    // The setter is not called when the tween is made, and the third step adds nothing because the
    // tween ended at 0.04 s.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.0f}));
}

TEST_F(TweenTest, SequencesPlaceTweensIntervalsAndCallbacksOnOneTimeline) {
    Transform* t = Obj();
    GameObject* owner = GameObject::Create("Owner");
    bool callback = false, completed = false;
    Sequence s = Tweens::NewSequence(owner);
    s.Append(Tweens::LocalMoveX(t, 10.0f, 0.1f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(t, 5.0f, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.05f)
        .AppendCallback(nullptr, [&] { callback = true; })
        .Append(Tweens::LocalMoveX(t, 0.0f, 0.1f).SetEase(Ease::Linear))
        .Insert(0.0f, Tweens::ScaleX(t, 3.0f, 0.04f).SetEase(Ease::Linear));
    s.SetId("seq").OnComplete(nullptr, [&] { completed = true; });
    // The moves take 0 to 0.1 s, the pause lasts to 0.15 s, the callback sits there, and the move
    // back ends at 0.25 s. Join and Insert overlap the first move and add no length.
    EXPECT_FLOAT_EQ(s.FullDuration(), 0.25f);
    StepFrames(3, 0.02);  // 0.06 s
    EXPECT_NEAR(t->localPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 3.0f, 1e-4f);
    EXPECT_EQ(t->localScale().x, 3.0f);
    StepFrames(4, 0.02);  // 0.14 s
    // 0.14 s lies in the pause, so the first move's end value must hold.
    EXPECT_EQ(t->localPosition().x, 10.0f);
    EXPECT_FALSE(callback);
    Step(0.02);  // 0.16 s: the second move starts from where the first ended
    EXPECT_TRUE(callback);
    // 0.01 s into the second move is a tenth of the way from 10 to 0. A start read when that move
    // was made would have been 0.
    EXPECT_NEAR(t->localPosition().x, 9.0f, 1e-4f);
    EXPECT_TRUE(Tweens::IsTweening("seq"));
    StepFrames(5, 0.02);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    EXPECT_FALSE(Tweens::IsTweening("seq"));
}

}  // namespace
