/*
 * Plain records, stored through their ENGINE_FIELDS lists, that the text classes read when a text
 * starts to play. FloatTextConfig gathers them: spawn settings, an arc or an impulse for the
 * motion, and separate scale and colour sets for text and graphic. A MinMax vector is a range, low
 * end in x and high end in y, from which one random value is drawn.
 */
#pragma once
// How one kind of floating text moves, scales and fades: editor data, one record per entry of
// the factory's table. Defaults are those a new configuration gets.
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"

/// One key of a scale curve (progress 0..1 to eased progress).
struct FloatTextCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    ENGINE_FIELDS(FloatTextCurveKey,
                  ENGINE_FIELD(time) ENGINE_FIELD(value) ENGINE_FIELD(inTangent) ENGINE_FIELD(outTangent))
};

// Settings for FloatTextArc. Both ranges are distances relative to where the text starts, not
// positions.
struct FloatTextTweenPosInfo {
    engine::Vector2 peakPointMinMaxY;
    // Sideways travel. A zero vector selects the motion that only rises and never comes back down.
    engine::Vector2 destinationMinMaxX;
    float tweenDuration = 0.0f;
    // Extra peak height per damage index: with 30 here, index 2 lifts a drawn peak of 100 to 160.
    float increYForEachIndex = 0.0f;
    engine::Ease ease = engine::Ease::Unset;
    ENGINE_FIELDS(FloatTextTweenPosInfo,
                  ENGINE_FIELD(peakPointMinMaxY) ENGINE_FIELD(destinationMinMaxX) ENGINE_FIELD(tweenDuration)
                      ENGINE_FIELD(increYForEachIndex) ENGINE_FIELD(ease))
};

// Ranges for the launch impulse on each axis. As an impulse, the speed it gives also depends on
// the body's mass.
struct FloatTextVelocityInfo {
    engine::Vector2 veloMinMaxX;
    engine::Vector2 veloMinMaxY;
    ENGINE_FIELDS(FloatTextVelocityInfo, ENGINE_FIELD(veloMinMaxX) ENGINE_FIELD(veloMinMaxY))
};

struct FloatTextScaleInfo {
    float delay = 0.0f;
    engine::Vector2 initSize;
    // On the canvas text this is a range of factors on initSize, not of final sizes: initSize 0.5
    // with a drawn 2 ends at scale 1.
    engine::Vector2 toMinMaxSize;
    float duration = 0.0f;
    /// The curve's keys; none eases linearly.
    std::vector<FloatTextCurveKey> ease;
    /// The keys as a curve for the tween library.
    engine::AnimationCurve Curve() const;
    ENGINE_FIELDS(FloatTextScaleInfo, ENGINE_FIELD(delay) ENGINE_FIELD(initSize) ENGINE_FIELD(toMinMaxSize)
                                          ENGINE_FIELD(duration) ENGINE_FIELD(ease))
};

// On the canvas text fromColor applies at once, so it also shows during the delay; only the change
// to toColor waits.
struct FloatTextColorInfo {
    float delay = 0.0f;
    engine::Color fromColor;
    engine::Color toColor;
    engine::Color fromColor2;
    engine::Color toColor2;
    float duration = 0.0f;
    engine::Ease ease = engine::Ease::Unset;
    ENGINE_FIELDS(FloatTextColorInfo,
                  ENGINE_FIELD(delay) ENGINE_FIELD(fromColor) ENGINE_FIELD(toColor) ENGINE_FIELD(fromColor2)
                      ENGINE_FIELD(toColor2) ENGINE_FIELD(duration) ENGINE_FIELD(ease))
};

struct FloatTextConfig {
    bool usePhysic = true;  // not read: the template's kind decides the motion
    bool tweenTextScale = true;
    bool tweenGraphicScale = false;
    bool tweenTextColor = true;
    bool tweenGraphicColor = false;
    float lifeSpan = 5.0f;
    engine::Vector3 minSpawnOffset;
    engine::Vector3 maxSpawnOffset;
    bool ownerAsParent = false;
    // Added start delay of the arc per damage index: 0.1 makes index 3 start 0.3 s late.
    float delayTweenForEachIndex = 0.0f;
    FloatTextTweenPosInfo fontTweenPosInfo;
    FloatTextVelocityInfo fontVeloInfo;
    FloatTextScaleInfo fontTextScaleInfo;
    FloatTextScaleInfo fontGraphicScaleInfo;
    FloatTextColorInfo fontTextColorInfo;
    FloatTextColorInfo fontGraphicColorInfo;
    ENGINE_FIELDS(FloatTextConfig,
                  ENGINE_FIELD(usePhysic) ENGINE_FIELD(tweenTextScale) ENGINE_FIELD(tweenGraphicScale)
                      ENGINE_FIELD(tweenTextColor) ENGINE_FIELD(tweenGraphicColor) ENGINE_FIELD(lifeSpan)
                          ENGINE_FIELD(minSpawnOffset) ENGINE_FIELD(maxSpawnOffset)
                              ENGINE_FIELD(ownerAsParent) ENGINE_FIELD(delayTweenForEachIndex)
                                  ENGINE_FIELD(fontTweenPosInfo) ENGINE_FIELD(fontVeloInfo)
                                      ENGINE_FIELD(fontTextScaleInfo) ENGINE_FIELD(fontGraphicScaleInfo)
                                          ENGINE_FIELD(fontTextColorInfo) ENGINE_FIELD(fontGraphicColorInfo))
};
