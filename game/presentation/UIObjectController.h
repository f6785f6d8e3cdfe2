#pragma once
// A part of a screen that slides between a hidden and a shown local position: enabling the
// component slides it in, disabling it slides it out (allowTweenHide) or snaps it out. At
// creation it learns the axes it keeps from where it stands, goes to its hidden position and
// disables itself; that first disable always snaps. Tweens run on scaled time.
#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"
#include "game/frame/CachedObject.h"

class UIObjectController : public CachedObject {
  public:
    /// The two positions and the speed of the slide.
    struct Init {
        bool moveX = true;
        bool moveY = true;
        bool moveZ = false;
        engine::Vector3 showAxis{};
        engine::Vector3 hideAxis{};
        float tweenSpeed = 0.5f;

        /// Every axis that does not move takes current's value in both positions.
        void Setup(engine::Vector3 current);

        ENGINE_FIELDS(Init, ENGINE_FIELD(moveX) ENGINE_FIELD(moveY) ENGINE_FIELD(moveZ) ENGINE_FIELD(showAxis)
                                ENGINE_FIELD(hideAxis) ENGINE_FIELD(tweenSpeed))
    };

    Init init;
    bool allowTweenHide = false;
    bool initiated = false;
    engine::Ease showTweenType = engine::Ease::OutBack;
    engine::Ease hideTweenType = engine::Ease::InBack;

    void Awake() override;
    void OnDisable() override;
    void OnEnable() override;
    std::string_view typeName() const override { return "UIObjectController"; }

    ENGINE_FIELDS(UIObjectController, ENGINE_FIELD(init) ENGINE_FIELD(allowTweenHide)
                                          ENGINE_FIELD(showTweenType) ENGINE_FIELD(hideTweenType))
};
