// The knight's layered animation queue on the stepped clock, against a figure that records every
// animation started on it: loops replacing loops, sticky poses, one-shots leaving on real time,
// the upper body waiting for an empty full-body queue, and no restart of what already plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "support/EngineFixture.h"

using Quillora::AnimationType;

namespace {

// Clip lengths chosen so that 0.05 s frames land on 0.9 of them.
constexpr const char* kFigure = R"({
  "name": "Recorder",
  "animations": [
    { "name": "default", "duration": 0.1 },
    { "name": "walkLB", "duration": 0.6 },
    { "name": "idle", "duration": 1.0 },
    { "name": "run", "duration": 0.6 },
    { "name": "knockback", "duration": 1.0 },
    { "name": "knockbackShieldup", "duration": 1.0 },
    { "name": "attack", "duration": 0.5 },
    { "name": "defeatedLoop", "duration": 1.0 }
  ]
})";

class PlayerAnimationQueueTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto data = engine::SkeletonData::Parse(kFigure, "recorder");
        ASSERT_TRUE(data);
        engine::GameObject* knight = engine::GameObject::Create("Knight");
        engine::GameObject* figure = engine::GameObject::Create("Figure", knight);
        figure->SetActive(false);
        auto* anim = figure->AddComponent<engine::SkeletonAnimation>();
        anim->setSkeletonData(data);
        figure->SetActive(true);
        anim->state()->Start.AddListener(figure, [this](engine::TrackEntry& e) {
            played_.push_back(std::to_string(e.trackIndex()) + ":" + e.animation().name);
        });
        skeleton_ = anim;
        queue_ = knight->AddComponent<ScPlayerAnimationController>();
        StepFrames(1, 0.05);  // Start queues the legs' loop
    }

    void Queue(const char* name, bool loop, AnimationType layer, int priority) {
        queue_->AddAnimQueue(name, loop, layer, priority);
    }
    static std::vector<std::string> Names(const BaseAnimationController::Queue& q) {
        std::vector<std::string> out;
        for (const auto& e : q) out.push_back(e->animName);
        return out;
    }
    std::string OnTrack(int track) {
        auto e = skeleton_->state()->GetCurrent(track);
        return e ? e->animation().name : "(none)";
    }
    /// What started since the last call.
    std::vector<std::string> Played() { return std::exchange(played_, {}); }

    engine::SkeletonAnimation* skeleton_ = nullptr;
    ScPlayerAnimationController* queue_ = nullptr;
    std::vector<std::string> played_;
};

using List = std::vector<std::string>;

TEST_F(PlayerAnimationQueueTest, ANewLoopReplacesTheLoopAndTheLegsLoopStays) {
    EXPECT_EQ(Names(queue_->lowerBodyAnimQueue), List{"walkLB"});
    EXPECT_EQ(queue_->lowerBodyAnimQueue.front()->duration, Quillora::AnimInfo::LOOP);
    EXPECT_TRUE(Played().empty());  // the legs' loop alone marks nothing to play

    Queue("run", true, AnimationType::FULL_BODY, 90);
    StepFrames(1, 0.05);
    EXPECT_EQ(Played(), (List{"0:default", "1:run"}));
    Queue("idle", true, AnimationType::FULL_BODY, 50);
    StepFrames(1, 0.05);
    EXPECT_EQ(Names(queue_->fullBodyAnimQueue), List{"idle"});  // the lower priority still replaces
    EXPECT_EQ(Played(), (List{"0:default", "1:idle"}));
    EXPECT_TRUE(skeleton_->state()->GetCurrent(1)->loop());
}

TEST_F(PlayerAnimationQueueTest, StickyEntriesLeaveOnlyForALoop) {
    // A layerless entry is not queued, but still clears the full-body loops.
    Queue("run", true, AnimationType::FULL_BODY, 90);
    Queue("attack", false, AnimationType::NO_CONFIG, 10);
    EXPECT_TRUE(queue_->fullBodyAnimQueue.empty());

    Queue("defeatedLoop", true, AnimationType::FULL_BODY_STICKY, 100);
    Queue("knockback", false, AnimationType::FULL_BODY, 80);
    Queue("attack", false, AnimationType::UPPER_BODY, 55);
    Queue("walkLB", true, AnimationType::LOWER_BODY, 0);
    EXPECT_EQ(Names(queue_->fullBodyAnimQueue), (List{"defeatedLoop", "knockback"}));
    Queue("idle", true, AnimationType::FULL_BODY, 50);
    EXPECT_EQ(Names(queue_->fullBodyAnimQueue), (List{"knockback", "idle"}));
}

TEST_F(PlayerAnimationQueueTest, AOneShotLeavesAtItsShareOfTheClipOnRealTime) {
    engine::Time::setTimeScale(0.0f);  // the settings pause: real time runs on
    Queue("knockback", false, AnimationType::FULL_BODY, 80);
    EXPECT_FLOAT_EQ(queue_->fullBodyAnimQueue.front()->duration, 0.9f);
    StepFrames(17, 0.05);
    EXPECT_EQ(Names(queue_->fullBodyAnimQueue), List{"knockback"});
    StepFrames(1, 0.05);  // 0.9 s
    EXPECT_TRUE(queue_->fullBodyAnimQueue.empty());
    EXPECT_EQ(OnTrack(1), "knockback");  // leaving plays nothing: the pose stays until a change
    engine::Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(queue_->GetAnimInfoDuration(false, "attack"), 0.45f);
    EXPECT_FLOAT_EQ(queue_->GetAnimInfoDuration(true, "attack"), Quillora::AnimInfo::LOOP);
}

TEST_F(PlayerAnimationQueueTest, TheUpperBodyPlaysOnlyOverAnEmptyFullBodyQueue) {
    Queue("knockback", false, AnimationType::FULL_BODY, 80);
    StepFrames(1, 0.05);
    Played();
    Queue("attack", false, AnimationType::UPPER_BODY, 55);
    StepFrames(2, 0.05);
    EXPECT_TRUE(Played().empty());  // the knockback wins and already plays
    StepFrames(20, 0.05);           // the knockback left; the attack left too, unplayed
    EXPECT_TRUE(queue_->fullBodyAnimQueue.empty());
    EXPECT_TRUE(Played().empty());

    Queue("attack", false, AnimationType::UPPER_BODY, 55);
    StepFrames(1, 0.05);
    EXPECT_TRUE(Played().empty());  // the full body's mark is cleared first, a frame before
    StepFrames(1, 0.05);
    EXPECT_EQ(Played(), (List{"0:default", "0:attack", "1:walkLB"}));  // the arms over the walking legs
}

TEST_F(PlayerAnimationQueueTest, ThePlayingAnimationIsNotRestarted) {
    Queue("run", true, AnimationType::FULL_BODY, 90);
    StepFrames(1, 0.05);
    Played();
    Queue("run", true, AnimationType::FULL_BODY, 90);
    StepFrames(2, 0.05);
    EXPECT_TRUE(Played().empty());
    EXPECT_GE(skeleton_->state()->GetCurrent(1)->trackTime(), 0.099f);
}

TEST_F(PlayerAnimationQueueTest, EqualPrioritiesKeepTheirQueueOrder) {
    for (const char* name : {"knockback", "knockbackShieldup", "attack", "idle"})
        Queue(name, false, AnimationType::FULL_BODY, std::string(name) == "idle" ? 90 : 80);
    EXPECT_EQ(Names(queue_->fullBodyAnimQueue), (List{"idle", "knockback", "knockbackShieldup", "attack"}));
    StepFrames(1, 0.05);
    EXPECT_EQ(OnTrack(1), "idle");
}

TEST_F(PlayerAnimationQueueTest, ADisabledQueuePlaysItsChangesOnceEnabled) {
    queue_->setEnabled(false);
    Queue("run", true, AnimationType::FULL_BODY, 90);
    StepFrames(3, 0.05);
    EXPECT_TRUE(Played().empty());
    queue_->setEnabled(true);
    StepFrames(1, 0.05);
    EXPECT_EQ(Played(), (List{"0:default", "1:run"}));
}

}  // namespace
