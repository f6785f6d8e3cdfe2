#pragma once
// A unit's health bar over its head. So far it keeps its figures; the bar's tween follows with
// the battle HUD.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/frame/CachedObject.h"

class SliderController : public CachedObject {
  public:
    /// A full bar of max.
    void Init(std::int32_t max) {
        maxValue = max;
        _curValue = max;
    }
    std::int32_t CurValue() const { return _curValue; }
    /// Clamped to 0 .. maxValue.
    void setCurValue(std::int32_t value) {
        _curValue = std::clamp<std::int32_t>(value, 0, std::max(maxValue, 0));
    }

    std::int32_t _curValue = 0;
    std::int32_t maxValue = 0;

    std::string_view typeName() const override { return "SliderController"; }
};
