#pragma once
// Tween actions: the parts of a popup that move or fade when its animator shows or hides it. Each
// action starts one tween per call and returns it (an empty handle when it only snapped or had
// nothing to animate). Every tween here runs on unscaled time, so popups animate while the game's
// time is stopped; the per-call record is never written to, since all actions of a popup share it.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/presentation/TweenActionInfo.h"

class BaseTweenAction : public CachedObject {
  public:
    float tweenInSpeed = 0.5f;
    float tweenOutSpeed = 0.4f;
    float tweenDelay = 0.0f;
    engine::Ease easeInType = engine::Ease::Unset;
    engine::Ease easeOutType = engine::Ease::Unset;

    /// Standard show; returns the started tween or an empty one.
    virtual engine::Tween Play(const TweenActionInfo& actionInfo) = 0;
    /// Standard hide; returns the started tween or an empty one.
    virtual engine::Tween Hide(const TweenActionInfo& actionInfo) = 0;
    /// Per-call tween; returns the started tween or an empty one.
    virtual engine::Tween PlayCustom(const TweenActionCustom& actionInfo) = 0;

    void Awake() override;

    ENGINE_FIELDS(BaseTweenAction,
                  ENGINE_FIELD(tweenInSpeed) ENGINE_FIELD(tweenOutSpeed) ENGINE_FIELD(tweenDelay)
                      ENGINE_FIELD(easeInType) ENGINE_FIELD(easeOutType))

  protected:
    /// The transform cached at creation, else the component's own.
    engine::Transform* ActionTransform();
    engine::Ref<engine::GameObject> cachedObject_;
    engine::Ref<engine::Transform> cachedTransform_;
};

/// Fades the object's canvas group, else its image; does nothing with neither.
class TweenAlpha : public BaseTweenAction {
  public:
    float maxAlpha = 1.0f;
    float minAlpha = 0.0f;

    engine::Tween Play(const TweenActionInfo& actionInfo) override;
    engine::Tween Hide(const TweenActionInfo& actionInfo) override;
    engine::Tween PlayCustom(const TweenActionCustom& actionInfo) override;
    std::string_view typeName() const override { return "TweenAlpha"; }

    ENGINE_FIELDS(TweenAlpha,
                  ENGINE_FIELDS_BASE(BaseTweenAction) ENGINE_FIELD(maxAlpha) ENGINE_FIELD(minAlpha))

  private:
    bool HasTarget() const;
    float GetAlpha() const;
    void SetAlpha(float a);
    engine::Tween FadeTo(float alpha, float duration);
};

/// Moves the local position between a shown and a hidden position.
class TweenPosition : public BaseTweenAction {
  public:
    engine::Vector3 showPosition{};
    engine::Vector3 hidePosition{};

    engine::Tween Play(const TweenActionInfo& actionInfo) override;
    engine::Tween Hide(const TweenActionInfo& actionInfo) override;
    engine::Tween PlayCustom(const TweenActionCustom& actionInfo) override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "TweenPosition"; }

    ENGINE_FIELDS(TweenPosition,
                  ENGINE_FIELDS_BASE(BaseTweenAction) ENGINE_FIELD(showPosition) ENGINE_FIELD(hidePosition))
};
