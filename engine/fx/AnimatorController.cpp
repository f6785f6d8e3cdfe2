/*
 * Looks up states and parameters by name, samples scale curves and checks the data for broken
 * references, without changing any of it. Validate only reports; Animator goes on to use the same
 * data through FindState and SampleScale whatever the result was.
 */
#include "engine/fx/AnimatorController.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// The first of equal names wins, so a later duplicate cannot be reached by name.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

bool AnimatorState::SampleScale(double normalizedTime, float& x, float& y) const {
    if (scaleKeys.empty()) return false;
    double t = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    // Only times past 1 wrap: 1.25 becomes 0.25, while exactly 1 stays at 1 and a negative time
    // holds the first key.
    if (loop && t > 1.0) t -= std::floor(t);
    const AnimatorScaleKey* before = &scaleKeys.front();
    if (t <= static_cast<double>(before->time)) {
        x = before->x;
        y = before->y;
        return true;
    }
    // Finds the first key at or past t and blends from the one before it, so the keys must be in
    // time order. With x 1 at time 0 and x 2 at time 0.5, t = 0.25 gives f = 0.5 and x = 1.5. Two
    // keys at one time make a jump: that exact time gives the first, and later times start from
    // the second.
    for (const AnimatorScaleKey& k : scaleKeys) {
        if (t <= static_cast<double>(k.time)) {
            const double span = static_cast<double>(k.time) - static_cast<double>(before->time);
            const float f =
                span > 0.0 ? static_cast<float>((t - static_cast<double>(before->time)) / span) : 1.0f;
            x = before->x + (k.x - before->x) * f;
            y = before->y + (k.y - before->y) * f;
            return true;
        }
        before = &k;
    }
    x = before->x;
    y = before->y;
    return true;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view paramName) const {
    for (const auto& p : parameters)
        if (p.name == paramName) return &p;
    return nullptr;
}

bool AnimatorController::Validate() const {
    bool ok = true;
    // Goes on after a fault, so one call logs them all.
    for (const AnimatorLayer& layer : layers) {
        if (layer.states.empty()) {
            ok = false;
            Log::Warningf("Animator controller '{}': layer '{}' has no states", name, layer.name);
        }
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0) {
            ok = false;
            Log::Warningf("Animator controller '{}': default state '{}' of layer '{}' does not exist", name,
                          layer.defaultState, layer.name);
        }
        // This is the test in Animator::StateLength negated; the two must change together for the
        // logged fallback of 1 to stay true.
        for (const AnimatorState& s : layer.states)
            if (!(s.length > 0.0f) || !std::isfinite(s.length)) {
                ok = false;
                Log::Warningf("Animator controller '{}': state '{}' has length {}; taken as 1", name, s.name,
                              s.length);
            }
        for (const AnimatorState& s : layer.states)
            for (std::size_t k = 0; k < s.scaleKeys.size(); ++k) {
                const AnimatorScaleKey& key = s.scaleKeys[k];
                // Equal times pass, since SampleScale treats them as a jump; only a step back in
                // time is out of order.
                if (!std::isfinite(key.time) || !std::isfinite(key.x) || !std::isfinite(key.y) ||
                    (k > 0 && key.time < s.scaleKeys[k - 1].time)) {
                    ok = false;
                    Log::Warningf(
                        "Animator controller '{}': scale key {} of state '{}' is not finite or out of order",
                        name, k, s.name);
                }
            }
        for (const AnimatorTransition& t : layer.transitions) {
            if (!t.from.empty() && layer.FindState(t.from) < 0) {
                ok = false;
                Log::Warningf("Animator controller '{}': transition from missing state '{}'", name, t.from);
            }
            if (layer.FindState(t.to) < 0) {
                ok = false;
                Log::Warningf("Animator controller '{}': transition to missing state '{}'", name, t.to);
            }
            for (const AnimatorCondition& c : t.conditions)
                if (!FindParameter(c.parameter)) {
                    ok = false;
                    Log::Warningf("Animator controller '{}': condition on missing parameter '{}'", name,
                                  c.parameter);
                }
        }
    }
    return ok;
}

}  // namespace engine
