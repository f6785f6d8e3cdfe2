/*
 * Builds queue entries for the knight's animations and sets how long each one stays before handing
 * it to the inherited queue.
 */
#include "game/battle/ScPlayerAnimationController.h"

#include <memory>

#include "game/presentation/effects/SkeletonWrapper.h"

void ScPlayerAnimationController::AddAnimQueue(const std::string& animName, bool loop,
                                               Quillora::AnimationType animationType, int priority) {
    auto info = std::make_shared<Quillora::AnimInfo>();
    info->animName = animName;
    info->animationType = animationType;
    info->priority = priority;
    info->duration = GetAnimInfoDuration(loop, animName);
    AddAnimationInfoQueue(std::move(info));
}

// The clip's length is looked up only for a one-shot entry; a length of 2.0 gives a stay of 1.8.
float ScPlayerAnimationController::GetAnimInfoDuration(bool loop, std::string_view animName) {
    if (loop) return Quillora::AnimInfo::LOOP;
    return ONE_SHOT_SHARE * SkeletonWrapper::Duration(PlayerSkeAnim(), animName);
}
