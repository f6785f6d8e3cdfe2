/*
 * Turns queued animation requests into poses on the knight's two skeleton tracks.
 * AddAnimationInfoQueue files each entry in one of three queues sorted by priority and raises
 * change flags; Update reads those flags and starts the front entries, with the full-body queue
 * going first. Entries with a duration are removed later by a delayed call, which raises no flag.
 */
#include "game/battle/PlayerAnimationController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using Quillora::AnimationType;
using Quillora::AnimInfo;

namespace {
// Highest priority first; equal priorities keep their queue order.
void SortQueue(BaseAnimationController::Queue& q) {
    std::stable_sort(q.begin(), q.end(), [](const auto& a, const auto& b) { return *a < *b; });
}
}  // namespace

engine::SkeletonAnimation* PlayerAnimationController::PlayerSkeAnim() {
    // Set before the search, so a figure without a skeleton is not searched again every frame.
    if (!tryGetPlayerSkeAnim) {
        tryGetPlayerSkeAnim = true;
        playerSkeAnim =
            engine::Ref<engine::SkeletonAnimation>(GetComponentInChildren<engine::SkeletonAnimation>(true));
    }
    return playerSkeAnim.get();
}

std::shared_ptr<engine::TrackEntry> PlayerAnimationController::GetCurrentPlayingTrack(
    engine::SkeletonAnimation* skeAnim, int track) {
    if (!skeAnim || !skeAnim->state()) return nullptr;
    return skeAnim->state()->GetCurrent(track);
}

void PlayerAnimationController::Init() {
    auto walk = std::make_shared<AnimInfo>();
    walk->animName = "walkLB";
    walk->animationType = AnimationType::LOWER_BODY;
    walk->priority = 0;
    // A looping entry gets no removal timer, so the walk stays queued as the legs' base pose.
    walk->duration = AnimInfo::LOOP;
    AddAnimationInfoQueue(std::move(walk));
}

void PlayerAnimationController::Start() {
    Init();
}

void PlayerAnimationController::AddAnimationInfoQueue(std::shared_ptr<AnimInfo> animInfo) {
    if (!animInfo) return;
    // Runs for upper- and lower-body entries too: a looping full-body pose left in its queue would
    // keep Update from ever reaching the upper-body branch.
    std::erase_if(fullBodyAnimQueue,
                  [](const auto& e) { return e->animationType == AnimationType::FULL_BODY && e->loops(); });
    switch (animInfo->animationType) {
        case AnimationType::FULL_BODY:
        case AnimationType::FULL_BODY_STICKY:
            // Only a loop clears the sticky entries; a timed full-body entry leaves them queued,
            // ready to be chosen at a later change.
            if (animInfo->loops())
                std::erase_if(fullBodyAnimQueue, [](const auto& e) {
                    return e->animationType == AnimationType::FULL_BODY_STICKY;
                });
            AddToQueue(&BaseAnimationController::fullBodyAnimQueue, animInfo);
            FBQhanged = true;
            break;
        case AnimationType::UPPER_BODY:
            AddToQueue(&BaseAnimationController::upperBodyAnimQueue, animInfo);
            // Raising both flags makes Update look at the full-body queue first. With UBQhanged
            // alone, the arms and legs would replace a full-body pose that is still queued.
            FBQhanged = true;
            UBQhanged = true;
            break;
        case AnimationType::LOWER_BODY:
            // Raises no flag, so a new lower-body entry starts with the next upper-body change
            // that gets played.
            AddToQueue(&BaseAnimationController::lowerBodyAnimQueue, animInfo);
            break;
        case AnimationType::NO_CONFIG:
            break;
    }
}

void PlayerAnimationController::AddToQueue(Queue BaseAnimationController::*which,
                                           const std::shared_ptr<AnimInfo>& animInfo) {
    Queue& queue = this->*which;
    queue.push_back(animInfo);
    if (!animInfo->loops()) {
        // Real time: entries leave during the settings pause as well. Leaving marks nothing.
        std::weak_ptr<AnimInfo> entry = animInfo;
        engine::Ref<PlayerAnimationController> self(this);
        engine::Tweens::DelayedCall(
            this, std::max(animInfo->duration, 0.0f),
            [self, which, entry] {
                PlayerAnimationController* c = self.get();
                std::shared_ptr<AnimInfo> e = entry.lock();
                if (!c || !e) return;
                Queue& q = c->*which;
                // Compares pointers, so an AnimInfo queued twice loses both places when its first
                // timer ends; queue a new object for each showing.
                std::erase(q, e);
                SortQueue(q);
            },
            true);
    }
    SortQueue(queue);
}

void PlayerAnimationController::Play(int track, const AnimInfo& entry) {
    engine::SkeletonAnimation* sk = PlayerSkeAnim();
    if (!sk || !sk->state()) return;
    sk->state()->SetAnimation(track, entry.animName, entry.loops());
}

void PlayerAnimationController::Update() {
    engine::SkeletonAnimation* sk = PlayerSkeAnim();
    engine::AnimationState* state = sk ? sk->state() : nullptr;
    // An upper-body entry takes two frames: the first finds the full-body queue empty and returns
    // with UBQhanged still set, the second enters the other branch and plays it.
    if (FBQhanged) {
        FBQhanged = false;
        // The upper body's change, if any, waits for a frame with an empty full-body queue.
        if (fullBodyAnimQueue.empty()) return;
        const AnimInfo& top = *fullBodyAnimQueue.front();
        std::shared_ptr<engine::TrackEntry> current = GetCurrentPlayingTrack(sk, 1);
        // Matched by name, so queueing the pose that is already on track 1 does not restart it.
        if (state && (!current || current->animation().name != top.animName)) {
            state->SetAnimation(0, DEFAULT_STR, false);
            Play(1, top);
        }
        // The full-body pose wins, so the pending upper-body change is dropped; its entry stays
        // queued but needs a new change to be played.
        UBQhanged = false;
    } else if (UBQhanged) {
        UBQhanged = false;
        if (!state) return;
        // Clears the old arm pose even when no upper-body entry is left; if there is one, the next
        // line replaces this reset at once.
        state->SetAnimation(0, DEFAULT_STR, false);
        if (!upperBodyAnimQueue.empty()) Play(0, *upperBodyAnimQueue.front());
        if (!lowerBodyAnimQueue.empty()) Play(1, *lowerBodyAnimQueue.front());
    }
}
