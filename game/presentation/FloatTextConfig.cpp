/*
 * Turns the saved scale keys into an engine curve, keeping their order; an empty list gives a
 * curve without keys.
 */
#include "game/presentation/FloatTextConfig.h"

engine::AnimationCurve FloatTextScaleInfo::Curve() const {
    std::vector<engine::Keyframe> keys;
    keys.reserve(ease.size());
    for (const FloatTextCurveKey& k : ease) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return engine::AnimationCurve(std::move(keys));
}
