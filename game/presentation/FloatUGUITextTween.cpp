/*
 * Sets the label's text, starts the shared arc on this object's transform, then scales and
 * recolours the label itself. Without a label the arc still runs and the rest is skipped.
 */
#include "game/presentation/FloatUGUITextTween.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/presentation/FloatTextTween.h"

void FloatUGUITextTween::ApplyChanges(const FloatTextInfo& ffInfo) {
    engine::Text* l = label.get();
    if (l) l->setText(ffInfo.text);
    averageXY = FloatTextArc(transform(), ffInfo);
    if (!l) return;
    const FloatTextConfig& cfg = *ffInfo.config;
    const FloatTextScaleInfo& s = cfg.fontTextScaleInfo;
    engine::Transform* rect = l->transform();
    engine::Vector3 start(s.initSize.x, s.initSize.y, 0.0f);
    rect->setLocalScale(start);
    float r = engine::Random::Range(s.toMinMaxSize.x, s.toMinMaxSize.y);
    // One factor for both axes keeps the proportions: start 0.5 by 0.5 with r = 2 ends at 1 by 1.
    // A factor of 1 leaves nothing to tween.
    engine::Vector3 target(start.x * r, start.y * r, 0.0f);
    if (!(target == rect->localScale()))
        engine::Tweens::Scale(rect, target, s.duration)
            .SetEase(s.Curve())
            .SetDelay(StaggeredDelay(ffInfo, s.delay));
    const FloatTextColorInfo& c = cfg.fontTextColorInfo;
    // The starting colour is set before the comparison, so a reused label does not keep the colour
    // its last run ended with.
    l->setColor(c.fromColor);
    if (!(l->color() == c.toColor))
        engine::Tweens::ColorTo(l, c.toColor, c.duration)
            .SetEase(c.ease)
            .SetDelay(StaggeredDelay(ffInfo, c.delay));
}
