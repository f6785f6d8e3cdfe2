// Ease shapes and the keyframed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Calls EaseValue and AnimationCurve directly, with no engine fixture or clock, so the tests share
// no state and can run in any order. The ease tests pin the end points, bad input, known
// mid-points and overshoot. The curve test covers interpolation, key sorting and values outside
// the keys.
TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    // The range relies on Unset and InOutBounce being the first and last enumerators; an ease
    // added after InOutBounce would not be tried here.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.5f), 1.0f) << "progress past the end is clamped";
        // NaN compares false with everything, so a clamp built only from less-than and
        // greater-than tests could let it through.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(TweenEaseTest, ShapesMatchTheirFormulas) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // For example, InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375, and InExpo at 0.5 is 2^-5 =
    // 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::Unset, 0.5f, 0.75f},  // the default ease is OutQuad
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

    // Back and elastic eases overshoot before they settle.
    float backMax = 0.0f, elasticMax = 0.0f;
    // OutBack peaks at about 1.1 near t = 0.58, so steps of a hundredth come close enough to pass
    // 1.09.
    for (int i = 1; i < 100; ++i) {
        backMax = std::max(backMax, EaseValue(Ease::OutBack, static_cast<float>(i) / 100.0f));
        elasticMax = std::max(elasticMax, EaseValue(Ease::OutElastic, static_cast<float>(i) / 100.0f));
    }
    EXPECT_GT(backMax, 1.09f);
    EXPECT_GT(elasticMax, 1.2f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(99), 0.3f), 0.3f) << "an unknown number eases linearly";
}

TEST(TweenEaseTest, CurveInterpolatesBetweenKeysAndHoldsOutside) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(3.0f), 2.0f);

    // Flat tangents give a smooth step; keys given out of order are sorted.
    AnimationCurve bump({{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
    // 0.25 is halfway between the keys at 0 and 0.5, where a flat-tangent step has covered half
    // the rise.
    EXPECT_NEAR(bump.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_EQ(bump.Evaluate(0.5f), 1.0f);
    EXPECT_NEAR(bump.Evaluate(0.75f), 0.5f, 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}});
    // An infinite tangent holds the left key's value up to the next key; a straight line would
    // give 2.8 here.
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
