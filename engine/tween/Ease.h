#pragma once
// Easing functions and the keyframed curve. Every ease maps progress 0..1 to 0..1 and gives
// exactly 0 and 1 at the ends, so a finished tween lands exactly on its end value; back and
// elastic ease overshoot in between. Unset means the library's default ease (OutQuad).
#include <vector>

namespace engine {

/// Easing kinds, numbered as editor data stores them.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for t in 0..1 (t outside is clamped).
float EaseValue(Ease ease, float t);

/// One key of a curve: time, value and the slopes entering and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A keyframed curve, evaluated as cubic Hermite segments; flat beyond its first and last key.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    /// The value at time t; 0 for a curve without keys.
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
