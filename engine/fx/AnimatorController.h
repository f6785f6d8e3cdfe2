#pragma once
// The data of an animator state machine: parameters with their defaults, and layers of states
// with transitions. It is plain declared data, read from a template or its own JSON like any
// record. A transition with no `from` state leaves any state. It fires when every condition holds
// and, if it has an exit time, once the state's normalized time has reached it; a transition with
// neither conditions nor exit time never fires.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    ENGINE_FIELDS(AnimatorParameter, ENGINE_FIELD(name) ENGINE_FIELD(type) ENGINE_FIELD(defaultFloat)
                                         ENGINE_FIELD(defaultInt) ENGINE_FIELD(defaultBool))
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;  // If/IfNot: bools and triggers
    std::string parameter;
    float threshold = 0.0f;  // Greater/Less/Equals/NotEqual: floats and ints
    ENGINE_FIELDS(AnimatorCondition, ENGINE_FIELD(mode) ENGINE_FIELD(parameter) ENGINE_FIELD(threshold))
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalized time of the source state
    float offset = 0.0f;              // normalized time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only
    ENGINE_FIELDS(AnimatorTransition,
                  ENGINE_FIELD(from) ENGINE_FIELD(to) ENGINE_FIELD(conditions) ENGINE_FIELD(hasExitTime)
                      ENGINE_FIELD(exitTime) ENGINE_FIELD(offset) ENGINE_FIELD(canTransitionToSelf))
};

/// One key of a state's scale curve: at that normalized time of the state, the object's x and y
/// scale.
struct AnimatorScaleKey {
    float time = 0.0f;
    float x = 1.0f;
    float y = 1.0f;
    ENGINE_FIELDS(AnimatorScaleKey, ENGINE_FIELD(time) ENGINE_FIELD(x) ENGINE_FIELD(y))
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass of the state's clip
    bool loop = true;
    float speed = 1.0f;
    // The clip's only curve: while the state plays, the object's local x and y scale follow these
    // keys (linear between them, held past the ends). No keys: the state leaves the object alone.
    std::vector<AnimatorScaleKey> scaleKeys;
    ENGINE_FIELDS(AnimatorState, ENGINE_FIELD(name) ENGINE_FIELD(length) ENGINE_FIELD(loop)
                                     ENGINE_FIELD(speed) ENGINE_FIELD(scaleKeys))

    /// The scale the keys give at a normalized time (a looping state wraps it); false without keys.
    bool SampleScale(double normalizedTime, float& x, float& y) const;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    ENGINE_FIELDS(AnimatorLayer, ENGINE_FIELD(name) ENGINE_FIELD(defaultState) ENGINE_FIELD(states)
                                     ENGINE_FIELD(transitions))

    /// The index of a state by name, or -1.
    int FindState(std::string_view stateName) const;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    ENGINE_FIELDS(AnimatorController, ENGINE_FIELD(name) ENGINE_FIELD(parameters) ENGINE_FIELD(layers))

    /// A parameter by name, or nullptr.
    const AnimatorParameter* FindParameter(std::string_view paramName) const;
    /// Logs one line for each reference to a missing state or parameter and each bad length;
    /// true when there was none.
    bool Validate() const;
};

}  // namespace engine
