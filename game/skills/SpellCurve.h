#pragma once
// A keyframed curve over 0..1 as the spell templates store it: the curve magic fragments read
// their multipliers from it while their tween runs. A curve without keys reads 0.
#include <vector>

#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"

struct SpellCurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    ENGINE_FIELDS(SpellCurveKey,
                  ENGINE_FIELD(time) ENGINE_FIELD(value) ENGINE_FIELD(inTangent) ENGINE_FIELD(outTangent))
};

class SpellCurve {
  public:
    std::vector<SpellCurveKey> keys;

    SpellCurve() = default;
    /// A flat curve at v.
    static SpellCurve Constant(float v) { return Line(v, v); }
    /// A straight line from (0, v0) to (1, v1).
    static SpellCurve Line(float v0, float v1) {
        SpellCurve c;
        c.keys = {{0.0f, v0, v1 - v0, v1 - v0}, {1.0f, v1, v1 - v0, v1 - v0}};
        return c;
    }
    float Evaluate(float t) const {
        std::vector<engine::Keyframe> k;
        k.reserve(keys.size());
        for (const SpellCurveKey& key : keys)
            k.push_back({key.time, key.value, key.inTangent, key.outTangent});
        return engine::AnimationCurve(std::move(k)).Evaluate(t);
    }

    ENGINE_FIELDS(SpellCurve, ENGINE_FIELD(keys))
};
