#pragma once
// A unit's health bar over its head: it shows only while the value lies strictly between empty
// and full, and a change slides the bar so that a whole bar takes two seconds.
#include <string_view>

#include "engine/core/Object.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class SliderController : public CachedObject {
  public:
    static constexpr float tweenTime = 2.0f;

    engine::Ref<engine::SpriteRenderer> foreground;
    engine::Ref<engine::SpriteRenderer> background;
    /// The foreground's parent, scaled along x.
    engine::Ref<engine::Transform> tweenTarget;

    /// Current and maximum become max; the bar is full and hidden.
    void Init(int max);
    int CurValue() const { return _curValue; }
    /// Slides the bar to the new value; nothing when unchanged.
    void setCurValue(int value);
    int maxValue() const { return _maxValue; }
    /// Shown while 0 < value < max.
    bool shown() const { return _curValue > 0 && _curValue < _maxValue; }

    void Awake() override;
    std::string_view typeName() const override { return "SliderController"; }

    ENGINE_FIELDS(SliderController,
                  ENGINE_FIELD(foreground) ENGINE_FIELD(background) ENGINE_FIELD(tweenTarget))

  private:
    void UpdateVisibility();

    int _curValue = 0;
    int _maxValue = 0;
    engine::Tween hpSliderTween;
};
