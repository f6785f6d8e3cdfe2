// Skeleton animation on the stepped clock: events at their times, completion at the duration,
// queued entries, loop wraps, time scales and handlers that change the track while it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Durations and event times chosen so that 0.05 s frames land on them exactly.
constexpr const char* kFigure = R"({
  "name": "Probe",
  "animations": [
    { "name": "attack", "duration": 0.5,
      "events": [ { "name": "hit", "time": 0.25 }, { "name": "swing_end", "time": 0.5 } ] },
    { "name": "idle", "duration": 1.0 },
    { "name": "sleep", "duration": 2.0, "events": [ { "name": "snore", "time": 0.0 } ] },
    { "name": "run", "duration": 0.6,
      "events": [ { "name": "step", "time": 0.15 }, { "name": "step", "time": 0.45 } ] }
  ]
})";

class SkeletonAnimationTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data_ = SkeletonData::Parse(kFigure, "probe");
        ASSERT_TRUE(data_);
        GameObject* go = GameObject::Create("Figure");
        go->SetActive(false);
        anim_ = go->AddComponent<SkeletonAnimation>();
        anim_->setSkeletonData(data_);
        go->SetActive(true);  // Awake builds the figure from the data
        ASSERT_TRUE(anim_->state());
        AnimationState& s = *anim_->state();
        s.Start.AddListener(go, [this](TrackEntry& e) { Record("start " + e.animation().name); });
        s.Event.AddListener(go, [this](TrackEntry& e, const EventData& ev) {
            Record("event " + ev.name + " of " + e.animation().name);
        });
        s.Complete.AddListener(go, [this](TrackEntry& e) { Record("complete " + e.animation().name); });
        s.End.AddListener(go, [this](TrackEntry& e) { Record("end " + e.animation().name); });
    }
    // Each notice with the frame it came in.
    void Record(const std::string& what) { log_.push_back(std::to_string(Time::frameCount()) + " " + what); }

    AnimationState& state() { return *anim_->state(); }

    std::shared_ptr<const SkeletonData> data_;
    SkeletonAnimation* anim_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(SkeletonAnimationTest, EventFiresAtItsTimeAndCompletionAtTheDuration) {
    auto entry = state().SetAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(state().GetCurrent(0), entry);
    StepFrames(12, 0.05);
    // Frame 5 reaches 0.25 s, frame 10 reaches 0.5 s: the event at the end comes before completion.
    EXPECT_EQ(log_, (std::vector<std::string>{"0 start attack", "5 event hit of attack",
                                              "10 event swing_end of attack", "10 complete attack"}));
    // Played once, it stays current, held at its end.
    EXPECT_EQ(state().GetCurrent(0), entry);
    EXPECT_TRUE(entry->isComplete());
}

TEST_F(SkeletonAnimationTest, QueuedAnimationFollowsTheCurrentOne) {
    state().SetAnimation(0, "attack", false);
    auto queued = state().AddAnimation(0, "idle", true, 0.0f);
    ASSERT_TRUE(queued);
    StepFrames(2, 0.3);  // the hand-over falls inside frame 2; the rest of the frame plays on idle
    EXPECT_EQ(log_, (std::vector<std::string>{"0 start attack", "1 event hit of attack",
                                              "2 event swing_end of attack", "2 complete attack",
                                              "2 end attack", "2 start idle"}));
    EXPECT_EQ(state().GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(queued->trackTime(), 0.1f);
}

TEST_F(SkeletonAnimationTest, QueueDelaysCountFromTheStartOrTheEnd) {
    struct Case {
        const char* first;
        bool loop;
        float delay;
        int startFrame;  // 0.05 s frames
    };
    const Case cases[] = {
        {"attack", false, 0.2f, 4},   // above 0: from the start of the entry before
        {"attack", false, -0.1f, 8},  // 0 or less: from its end, plus the delay
        {"run", true, 0.0f, 12},      // a loop: the end of the cycle playing now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " delay " + std::to_string(c.delay));
        state().ClearTracks();
        state().SetAnimation(0, c.first, c.loop);
        state().AddAnimation(0, "idle", false, c.delay);
        int started = -1;
        for (int i = 1; i <= 20 && started < 0; ++i) {
            Step(0.05);
            if (state().GetCurrent(0)->animation().name == "idle") started = i;
        }
        EXPECT_EQ(started, c.startFrame);
    }
}

TEST_F(SkeletonAnimationTest, LoopEventFiresOncePerCycleAcrossTheWrap) {
    state().SetAnimation(0, "sleep", true);
    // 0.5 s frames land exactly on the 2 s wrap: the event at 0 belongs to the new cycle only once.
    StepFrames(5, 0.5);
    EXPECT_EQ(log_, (std::vector<std::string>{"0 start sleep", "1 event snore of sleep", "4 complete sleep",
                                              "4 event snore of sleep"}));
    log_.clear();
    // One long frame crossing a wrap fires each event of each cycle once, in time order.
    state().SetAnimation(0, "run", true);
    Step(0.5);  // 0.5: both steps
    Step(0.4);  // 0.9: wrap at 0.6, then the step at 0.75
    EXPECT_EQ(log_,
              (std::vector<std::string>{"5 end sleep", "5 start run", "6 event step of run",
                                        "6 event step of run", "7 complete run", "7 event step of run"}));
}

TEST_F(SkeletonAnimationTest, TimeScalesOfTheEngineTheFigureAndTheEntry) {
    anim_->setTimeScale(2.0f);
    state().SetAnimation(0, "attack", false);
    StepFrames(5, 0.05);
    EXPECT_EQ(log_.back(), "5 complete attack");

    log_.clear();
    anim_->setTimeScale(1.0f);
    auto e = state().SetAnimation(0, "attack", false);
    e->setTimeScale(0.5f);
    Time::setTimeScale(0.0f);  // a stopped game stops figures
    StepFrames(10, 0.05);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    Time::setTimeScale(1.0f);
    StepFrames(20, 0.05);
    EXPECT_EQ(log_.back(), "35 complete attack");

    // A disabled figure is frozen.
    anim_->setEnabled(false);
    auto idle = state().SetAnimation(0, "idle", false);
    StepFrames(5, 0.05);
    EXPECT_FLOAT_EQ(idle->trackTime(), 0.0f);
}

TEST_F(SkeletonAnimationTest, ClearingEndsTheCurrentAndDropsTheQueueSilently) {
    state().SetAnimation(0, "attack", false);
    state().AddAnimation(0, "idle", false, 0.0f);
    state().SetAnimation(1, "run", true);
    StepFrames(1, 0.05);
    state().ClearTrack(0);
    EXPECT_EQ(state().GetCurrent(0), nullptr);
    StepFrames(20, 0.05);  // the queued idle never starts
    state().ClearTracks();
    std::vector<std::string> ends;
    for (const auto& line : log_)
        if (line.find("idle") != std::string::npos || line.find("end") != std::string::npos)
            ends.push_back(line);
    EXPECT_EQ(ends, (std::vector<std::string>{"1 end attack", "21 end run"}));
}

TEST_F(SkeletonAnimationTest, HandlerMayReplaceTheEntryItIsCalledFor) {
    // Completion hands straight over to another animation from inside the notice.
    state().Complete.AddListener(anim_, [this](TrackEntry& e) {
        if (e.animation().name == "attack") state().SetAnimation(0, "idle", true);
    });
    // An event handler that rebuilds the whole figure mid-update must not pull the state away.
    state().Event.AddListener(anim_, [this](TrackEntry&, const EventData& ev) {
        if (ev.name == "snore") anim_->Initialize(true);
    });
    state().SetAnimation(0, "attack", false);
    StepFrames(10, 0.05);
    EXPECT_EQ(state().GetCurrent(0)->animation().name, "idle");
    EXPECT_EQ(log_.back(), "10 start idle");

    state().SetAnimation(0, "sleep", true);
    StepFrames(1, 0.05);  // snore at 0 rebuilds the figure during the update
    ASSERT_TRUE(anim_->state());
    EXPECT_EQ(anim_->state()->GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, LookupsAndRefusals) {
    EXPECT_TRUE(state().HasAnimation("run"));
    EXPECT_FALSE(state().HasAnimation("Run"));  // names are exact
    EXPECT_FLOAT_EQ(state().GetDuration("run"), 0.6f);
    EXPECT_FLOAT_EQ(state().GetDuration("missing"), 0.0f);

    Log::ClearCaptured();
    EXPECT_EQ(state().SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state().SetAnimation(-1, "run", false), nullptr);
    EXPECT_EQ(state().AddAnimation(0, "missing", false, 0.0f), nullptr);
    EXPECT_EQ(Log::Count("cannot"), 3);
    EXPECT_EQ(state().GetCurrent(0), nullptr);
    EXPECT_EQ(state().GetCurrent(99), nullptr);
}

TEST_F(SkeletonAnimationTest, AddingToAnEmptyTrackPlaysAfterTheDelay) {
    auto e = state().AddAnimation(2, "attack", false, 0.1f);
    ASSERT_TRUE(e);
    EXPECT_EQ(log_, (std::vector<std::string>{"0 start attack"}));
    StepFrames(2, 0.05);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    StepFrames(5, 0.05);  // 0.25 s of play after the 0.1 s wait
    EXPECT_EQ(log_.back(), "7 event hit of attack");
}

}  // namespace
