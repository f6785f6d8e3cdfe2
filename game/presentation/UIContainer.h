#pragma once
// A part of a screen that moves in when enabled and out when disabled: each direction is a tween
// of the local position, on scaled time, to a display record's position. A record replaces only
// the axes it marks as used, so a container can slide along one axis and keep the others.
#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"
#include "game/frame/CachedObject.h"

class UIContainer : public CachedObject {
  public:
    /// Where one direction of the move ends and how it gets there.
    struct Display {
        engine::Vector3 pos{};
        bool useX = false;
        bool useY = false;
        bool useZ = false;
        engine::Ease ease = engine::Ease::Unset;
        float tweenTime = 0.0f;

        /// current with x, y and z replaced by pos where useX, useY, useZ are set.
        engine::Vector3 GetPos(engine::Vector3 current) const;

        ENGINE_FIELDS(Display, ENGINE_FIELD(pos) ENGINE_FIELD(useX) ENGINE_FIELD(useY) ENGINE_FIELD(useZ)
                                   ENGINE_FIELD(ease) ENGINE_FIELD(tweenTime))
    };

    Display showDisplay;
    Display hideDisplay;

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIContainer"; }

    ENGINE_FIELDS(UIContainer, ENGINE_FIELD(showDisplay) ENGINE_FIELD(hideDisplay))

  private:
    void MoveTo(const Display& display);
};
