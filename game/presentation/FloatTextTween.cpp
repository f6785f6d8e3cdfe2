/*
 * Plays the arc motion and then the base class's scale and colour tweens. FloatTextArc is a free
 * function so that the canvas text can share it without deriving from this class.
 */
#include "game/presentation/FloatTextTween.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

float FloatTextArc(engine::Transform* target, const FloatTextInfo& ffInfo) {
    const FloatTextConfig& cfg = *ffInfo.config;
    const FloatTextTweenPosInfo& p = cfg.fontTweenPosInfo;
    const int i = ffInfo.damageIndex;
    const float T = p.tweenDuration;
    float delay = 0.0f, extra = 0.0f;
    if (i > 0) {
        delay = cfg.delayTweenForEachIndex * static_cast<float>(i);
        extra = p.increYForEachIndex * static_cast<float>(i);
    }
    float peak = extra + engine::Random::Range(p.peakPointMinMaxY.x, p.peakPointMinMaxY.y);
    // Middle of the peak range plus middle of the sideways range; peaks 80..120 and destinations
    // 20..40 give 130. The per-index extra is left out.
    float average = (p.peakPointMinMaxY.x + p.peakPointMinMaxY.y) * 0.5f +
                    (p.destinationMinMaxX.x + p.destinationMinMaxX.y) * 0.5f;
    if (!target) return average;
    engine::Vector2 d = p.destinationMinMaxX;
    // No sideways range: a single rise with the configured ease. With T = 1, average 100 and peak
    // 110 it lasts 1.1 s.
    if (d.x * d.x + d.y * d.y < 1e-10f) {
        engine::Tweens::BlendableLocalMoveBy(target, {0.0f, peak, 0.0f},
                                             T * (1.0f + (peak - average) * 0.01f))
            .SetEase(p.ease)
            .SetDelay(delay);
        return average;
    }
    float dx = engine::Random::Range(d.x, d.y);
    // Each unit beyond the average adds one percent: peak 110 and dx 40 against 130 give 1.2 T.
    // Later indexes keep T exactly.
    float dur = i > 0 ? T : T * (1.0f + (peak + dx - average) * 0.01f);
    engine::Tweens::BlendableLocalMoveBy(target, {dx, 0.0f, 0.0f}, dur)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay);
    engine::Tweens::BlendableLocalMoveBy(target, {0.0f, peak, 0.0f}, dur * FloatTextTween::RAISE_RATIO)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(delay);
    // The drop undoes the rise exactly. Its delay uses a literal half of the duration, which must
    // match RAISE_RATIO for the drop to begin as the rise ends.
    engine::Tweens::BlendableLocalMoveBy(target, {0.0f, -peak, 0.0f}, dur * FloatTextTween::DROP_RATIO)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(delay + dur * 0.5f);
    return average;
}

void FloatTextTween::ApplyChanges(const FloatTextInfo& ffInfo) {
    averageXY = FloatTextArc(transform(), ffInfo);
    ApplyScaleTweens(ffInfo);
    ApplyColorTweens(ffInfo);
}
