#pragma once
// The game's thin layer over skeleton animations: play by name and learn the duration, with one
// house rule: a skeleton that carries an animation named "default" keeps it on track 0 and
// plays the asked one on track 1 above it. Every call takes a figure that may be missing or not
// built yet and then does nothing (durations read 0).
#include <string_view>

#include "engine/core/Math.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

class SkeletonWrapper {
  public:
    static constexpr const char* DEFAULT_STR = "default";

    /// The first animation of that name, or null without figure, state or animation.
    static const engine::AnimationData* GetAnim(const engine::SkeletonAnimation* skeleton,
                                                std::string_view animName);
    /// True when the figure has an animation of that name.
    static bool HasAnim(const engine::SkeletonAnimation* skeleton, std::string_view animName);
    /// The animation's duration in seconds; 0 when it is not found.
    static float Duration(const engine::SkeletonAnimation* skeleton, std::string_view animName);
    /// The figure's first animation, or null.
    static const engine::AnimationData* GetFirstAnim(const engine::SkeletonAnimation* skeleton);
    /// Plays animName on a track, replacing what plays there; its duration (0 when missing).
    static float Play(engine::SkeletonAnimation* skeleton, std::string_view animName, bool loop, int index);
    /// Plays animName once on track 0.
    static float Play(engine::SkeletonAnimation* skeleton, std::string_view animName) {
        return Play(skeleton, animName, false, 0);
    }
    /// Queues animName on a track after what plays there.
    static void PlayAdd(engine::SkeletonAnimation* skeleton, std::string_view animName, bool loop, int index);
    /// "default" once on track 0 and animName on track 1 when the figure has "default", else
    /// animName on track 0; returns animName's duration.
    static float PlayWithDefault(engine::SkeletonAnimation* skeleton, std::string_view animName, bool loop);
    /// Tints the figure.
    static void SetColor(engine::Skeleton* skeleton, engine::Color color);
};
