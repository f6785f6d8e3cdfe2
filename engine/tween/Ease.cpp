/*
 * Computes eased progress from a formula chosen by enum, and values along a keyframed curve.
 * EaseValue deals with the ends itself and passes the open range between them to small helpers,
 * most of which come as an "in" shape, its mirror image, and a half-size pair of both joined at t
 * = 0.5. AnimationCurve sorts its keys when built, and Evaluate depends on that order to find the
 * segment around a time.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

float PowIn(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float PowOut(float t, int n) {
    // PowIn turned by half a turn, so it starts fast and slows down: t = 0.5 with n = 2 gives 1 -
    // 0.25 = 0.75.
    return 1.0f - PowIn(1.0f - t, n);
}
float PowInOut(float t, int n) {
    // Each half runs a full curve at double speed and half height, so they meet at 0.5. With n =
    // 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return PowIn(2.0f * t, n) * 0.5f;
    return 1.0f - PowIn(2.0f - 2.0f * t, n) * 0.5f;
}

float BounceOut(float t) {
    constexpr float k = 7.5625f;
    // Four parabolas of equal steepness, each shifted to its own lowest point. They meet at height
    // 1: the first ends at 7.5625 / 2.75² = 1, and the second starts at 0.25 + 0.75 = 1.
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float ElasticIn(float t, float period) {
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the result there is
    // exactly the full swing, 1.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}
float ElasticOut(float t, float period) {
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The two end tests also pin formulas that only come close: InExpo would give 2^-10, about
    // 0.001, at t = 0. Past them, t lies strictly between 0 and 1.
    if (!(t > 0.0f)) return 0.0f;  // NaN lands at the start
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Unset:
            // Recurses once only, because kDefaultEase is not Unset.
            return EaseValue(kDefaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return PowIn(t, 2);
        case Ease::OutQuad:
            return PowOut(t, 2);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f;
            return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            return ElasticIn(t, 0.3f);
        case Ease::OutElastic:
            return ElasticOut(t, 0.3f);
        case Ease::InOutElastic:
            if (t < 0.5f) return ElasticIn(2.0f * t, 0.45f) * 0.5f;
            return ElasticOut(2.0f * t - 1.0f, 0.45f) * 0.5f + 0.5f;
        case Ease::InBack:
            // Negative early on, which is the pull backwards: t = 0.5 gives 0.25 * (1.35079 -
            // 1.70158), about -0.088.
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f;
            return BounceOut(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    return t;  // a number outside the enumeration (bad editor data): linear
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order; between the end keys such a pair
    // makes a jump, with the later one's value holding from that time on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both tangents equal to the slope, the cubic reduces to a straight line: (0, 0) to (2,
    // 10) has slope 5 and gives 5 at t = 1. Equal times would divide by zero, hence the flat
    // slope.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // Written as a negation so that NaN also takes the first value. After both end tests the
    // search below cannot return begin or end, so *it and *(it - 1) both exist.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite slope is a step: hold the left key's value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // s is the share of the segment covered. Tangents are slopes per unit of time, so they are
    // multiplied by dt below to fit the 0..1 range.
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
