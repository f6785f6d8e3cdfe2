/*
 * Looks animations up by name in a figure's state data and starts them on numbered tracks. HasAnim
 * and Duration rest on GetAnim, and PlayWithDefault on HasAnim and Play, so the tests for an
 * absent figure or state sit in the lowest calls.
 */
#include "game/presentation/effects/SkeletonWrapper.h"

const engine::AnimationData* SkeletonWrapper::GetAnim(const engine::SkeletonAnimation* skeleton,
                                                      std::string_view animName) {
    if (!skeleton || !skeleton->state()) return nullptr;
    return skeleton->state()->data().FindAnimation(animName);
}

bool SkeletonWrapper::HasAnim(const engine::SkeletonAnimation* skeleton, std::string_view animName) {
    return GetAnim(skeleton, animName) != nullptr;
}

float SkeletonWrapper::Duration(const engine::SkeletonAnimation* skeleton, std::string_view animName) {
    const engine::AnimationData* a = GetAnim(skeleton, animName);
    return a ? a->duration : 0.0f;
}

const engine::AnimationData* SkeletonWrapper::GetFirstAnim(const engine::SkeletonAnimation* skeleton) {
    if (!skeleton || !skeleton->state()) return nullptr;
    const auto& all = skeleton->state()->data().animations();
    // Points into the state's data, so it must not be kept longer than that data.
    return all.empty() ? nullptr : &all.front();
}

float SkeletonWrapper::Play(engine::SkeletonAnimation* skeleton, std::string_view animName, bool loop,
                            int index) {
    if (!skeleton || !skeleton->state()) return 0.0f;
    // Called even for a name the data lacks; the 0 returned below is then the sign of the miss.
    skeleton->state()->SetAnimation(index, animName, loop);
    return Duration(skeleton, animName);
}

void SkeletonWrapper::PlayAdd(engine::SkeletonAnimation* skeleton, std::string_view animName, bool loop,
                              int index) {
    if (!skeleton || !skeleton->state()) return;
    skeleton->state()->AddAnimation(index, animName, loop, 0.0f);
}

float SkeletonWrapper::PlayWithDefault(engine::SkeletonAnimation* skeleton, std::string_view animName,
                                       bool loop) {
    if (HasAnim(skeleton, DEFAULT_STR)) {
        // The length of "default" is dropped: if it lasts 1 s and animName 2 s, the caller gets 2.
        Play(skeleton, DEFAULT_STR, false, 0);
        return Play(skeleton, animName, loop, 1);
    }
    return Play(skeleton, animName, loop, 0);
}

void SkeletonWrapper::SetColor(engine::Skeleton* skeleton, engine::Color color) {
    if (skeleton) skeleton->setColor(color);
}
