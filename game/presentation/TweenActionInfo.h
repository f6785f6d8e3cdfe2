#pragma once
// The settings records a popup animator hands to its tween actions: one for the standard show and
// hide with each action's own editor settings, one for a per-call tween that the popup manager
// builds (end position, alpha, duration, delay, ease). Both are plain values.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"

enum class OverlayDirection : int { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

/// Settings of a standard show or hide.
struct TweenActionInfo {
    bool toTween = true;
    bool overlay = false;
    OverlayDirection overlayDirection = OverlayDirection::NONE;
    engine::Vector3 overlayPosition{0.0f, 3000.0f, 0.0f};
    std::string tweenPlayID = "tween_action_play";
    std::string tweenPauseID = "tween_action_pause";
    std::string tweenHideID = "tween_action_hide";

    ENGINE_FIELDS(TweenActionInfo, ENGINE_FIELD(toTween) ENGINE_FIELD(overlay) ENGINE_FIELD(overlayDirection)
                                       ENGINE_FIELD(overlayPosition) ENGINE_FIELD(tweenPlayID)
                                           ENGINE_FIELD(tweenPauseID) ENGINE_FIELD(tweenHideID))
};

/// Settings of a per-call tween, shared unchanged by every action of one popup.
struct TweenActionCustom {
    bool toTween = true;
    bool overlay = false;
    bool resetBeforeTween = false;
    float speed = 0.5f;
    float delay = 0.0f;
    engine::Vector3 endPos{0.0f, 0.0f, 0.0f};
    engine::Vector3 startPos{0.0f, 0.0f, 0.0f};
    float endAlpha = 0.0f;
    float startAlpha = 0.0f;
    engine::Ease easeType = engine::Ease::Unset;
    bool showDim = false;
    std::string customPlayID = "tween_action_custom";

    ENGINE_FIELDS(TweenActionCustom,
                  ENGINE_FIELD(toTween) ENGINE_FIELD(overlay) ENGINE_FIELD(resetBeforeTween)
                      ENGINE_FIELD(speed) ENGINE_FIELD(delay) ENGINE_FIELD(endPos) ENGINE_FIELD(startPos)
                          ENGINE_FIELD(endAlpha) ENGINE_FIELD(startAlpha) ENGINE_FIELD(easeType)
                              ENGINE_FIELD(showDim) ENGINE_FIELD(customPlayID))
};
