#pragma once
// Switch a skeleton animation, or an animator, off while its object is off every camera's view:
// off when they start, on when a renderer of the object comes into view, off when it leaves.
#include "engine/fx/Animator.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/sprite/Renderer.h"
#include "game/frame/CachedObject.h"

class SkeletonCuller : public CachedObject, public engine::VisibilityListener {
  public:
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    engine::Ref<engine::SkeletonAnimation> skeleton;
    ENGINE_FIELDS(SkeletonCuller, ENGINE_FIELD(skeleton))
};

class AnimatorCuller : public CachedObject, public engine::VisibilityListener {
  public:
    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    engine::Ref<engine::Animator> thisAnimator;
    ENGINE_FIELDS(AnimatorCuller, ENGINE_FIELD(thisAnimator))
};
