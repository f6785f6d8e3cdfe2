/*
 * Keeps the current state and its running time for each controller layer, plus one set of
 * parameter values shared by the layers. Rebind builds both from the controller; Awake, Play, the
 * parameter calls and Evaluate run it first if it has not run yet, so calls made before Awake
 * work. Setters only change parameter values, and their effect shows when Evaluate next tests the
 * transitions. Every state change, whether from Rebind, Play or a transition, goes through Enter.
 * layers_ runs parallel to controller_->layers, so a new controller needs a Rebind, which
 * setController does.
 */
#include "engine/fx/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller_ = std::move(c);
    // The result is ignored because Validate only logs: a controller with bad references still
    // runs, and the code below skips or replaces what is missing.
    if (controller_) controller_->Validate();
    Rebind();
}

void Animator::Awake() {
    // An earlier Play or setter has already built the state, and a second Rebind here would throw
    // its effect away.
    if (!built_) Rebind();
}

void Animator::Rebind() {
    // Set even when there is no controller, so the lazy callers do not come back here each time.
    // Clearing reported_ below lets each warning appear once more.
    built_ = true;
    params_.clear();
    layers_.clear();
    reported_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        params_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        layers_.push_back({});
        // An empty or unknown default falls back to state 0. Only a layer without states keeps -1,
        // which Evaluate skips. The LayerState is pushed before this because Enter writes into it.
        int s = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        if (s < 0 || layer.states.empty()) s = layer.states.empty() ? -1 : 0;
        if (s >= 0) Enter(static_cast<int>(l), s, 0.0);
    }
}

// Zero, negative, infinite and NaN lengths become 1, as Evaluate divides by the result.
float Animator::StateLength(const AnimatorState& s) const {
    return (s.length > 0.0f && std::isfinite(s.length)) ? s.length : 1.0f;
}

void Animator::Enter(int layer, int state, double normalizedTime) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    ls.state = state;
    ls.normalizedTime = normalizedTime;
    // Evaluate compares this with the current frame to hold a new state still until the next one;
    // -1 is used when there is no Runtime.
    ls.enteredFrame = Runtime::Exists() ? Time::frameCount() : -1;
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!built_) Rebind();
    int found = -1, state = -1;
    if (controller_) {
        for (int l = 0; l < layerCount(); ++l) {
            // A negative layer searches them all and takes the first that has the name; a layer
            // number past the end finds nothing and ends in the warning.
            if (layer >= 0 && l != layer) continue;
            int s = controller_->layers[static_cast<std::size_t>(l)].FindState(stateName);
            if (s >= 0) {
                found = l;
                state = s;
                break;
            }
        }
    }
    if (found < 0) {
        // insert().second is true only the first time, so the warning comes once per name until
        // Rebind. The prefix keeps a state and a parameter of the same name apart.
        if (reported_.insert("state:" + std::string(stateName)).second)
            Log::Warningf("Animator of '{}': no state '{}' on layer {}",
                          gameObject() ? gameObject()->name() : "", stateName, layer);
        return;
    }
    LayerState& ls = layers_[static_cast<std::size_t>(found)];
    // kKeepTime is negative infinity, so it must be tested before the isfinite line below turns it
    // into 0. Any finite time restarts the state even when it is already playing.
    if (normalizedTime == kKeepTime) {
        if (ls.state == state) return;
        normalizedTime = 0.0f;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    Enter(found, state, normalizedTime);
}

// Asks the controller rather than layers_, so it can answer before Rebind has run;
// GetCurrentAnimatorStateInfo reads layers_ and returns an empty info until then.
bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
           controller_->layers[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    if (ls.state < 0) return info;
    const AnimatorState& s =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(ls.normalizedTime);
    info.length = StateLength(s);
    info.loop = s.loop;
    return info;
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool forWrite) const {
    // A const getter may be the first call on the component, hence the cast. The pointer returned
    // goes into params_ and is invalid after the next Rebind.
    if (!built_) const_cast<Animator*>(this)->Rebind();
    for (Param& p : params_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        if (reported_.insert("type:" + std::string(name)).second)
            Log::Warningf("Animator of '{}': parameter '{}' is a {}, not a {}",
                          gameObject() ? gameObject()->name() : "", name, TypeName(p.type), TypeName(type));
        // A wrong type ends the search, so SetBool cannot set a trigger and GetFloat gives 0 for
        // an int parameter.
        return nullptr;
    }
    if (reported_.insert("param:" + std::string(name)).second)
        Log::Warningf("Animator of '{}': parameter '{}' does not exist{}",
                      gameObject() ? gameObject()->name() : "", name, forWrite ? "; not set" : "");
    return nullptr;
}

// A trigger is stored in the same flag as a bool, so setting it twice before a transition uses it
// counts once.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Trigger, false);
    return p && p->b;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, false);
    return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, false);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, true)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, false);
    return p ? p->f : 0.0f;
}

// ---------------------------------------------------------------- evaluation

bool Animator::Holds(const AnimatorTransition& t, const LayerState& ls) const {
    // Without this, a transition with nothing to test would reach the final return and fire on
    // each evaluation. Normalized time is not wrapped, so once a looping state has passed an exit
    // time of 0.75 that test stays true in later passes too.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // A hair of slack so steps that add up to the exit time reach it despite rounding.
    if (t.hasExitTime && ls.normalizedTime + 1e-9 < static_cast<double>(t.exitTime)) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = nullptr;
        for (const Param& q : params_)
            if (q.name == c.parameter) p = &q;
        // An unknown parameter fails the condition without logging, as this runs on each
        // evaluation.
        if (!p) return false;
        // Ints are compared as floats: 3 equals a threshold of 3, but above 2^24 neighbouring ints
        // can become the same float.
        float v = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
        bool flag = p->b;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (v != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (v == c.threshold) return false;
                break;
        }
    }
    return true;
}

void Animator::LateUpdate() {
    Evaluate(Time::deltaMicros());
}

void Animator::Evaluate(std::int64_t micros) {
    if (!built_) Rebind();
    if (!controller_) return;
    int frame = Time::frameCount();
    double seconds = static_cast<double>(micros) / 1e6 * static_cast<double>(speed_);
    for (int l = 0; l < layerCount(); ++l) {
        const AnimatorLayer& layer = controller_->layers[static_cast<std::size_t>(l)];
        LayerState& ls = layers_[static_cast<std::size_t>(l)];
        if (ls.state < 0) continue;
        const AnimatorState& cur = layer.states[static_cast<std::size_t>(ls.state)];
        // Time is counted in passes of the state: 500000 micros at speed_ 1, in a state with speed
        // 2 and length 4, adds 0.5 * 2 / 4 = 0.25. A zero or negative speed_ adds nothing.
        if (ls.enteredFrame != frame && seconds > 0.0)
            ls.normalizedTime +=
                seconds * static_cast<double>(cur.speed) / static_cast<double>(StateLength(cur));
        float sx = 1.0f, sy = 1.0f;
        // Sampled before the transitions are tested, so a state entered by a transition first sets
        // the scale at the next Evaluate. Keys hold no z, so the object's own is kept.
        if (cur.SampleScale(ls.normalizedTime, sx, sy))
            if (Transform* t = transform()) {
                Vector3 scale = t->localScale();
                t->setLocalScale({sx, sy, scale.z});
            }

        const AnimatorTransition* fire = nullptr;
        for (int pass = 0; pass < 2 && !fire; ++pass) {
            for (const AnimatorTransition& t : layer.transitions) {
                bool any = t.from.empty();
                // Pass 0 takes only transitions without a source and pass 1 only those from the
                // current state, so an any-state transition wins even when it is listed later.
                if (pass == 0 ? !any : (any || t.from != cur.name)) continue;
                // With a condition that stays true, such as a bool, an any-state transition would
                // otherwise restart its own target on each evaluation.
                if (any && !t.canTransitionToSelf && t.to == cur.name) continue;
                // Passing over a missing target here keeps it from using up triggers and keeps -1
                // out of Enter.
                if (layer.FindState(t.to) < 0) continue;
                if (Holds(t, ls)) {
                    fire = &t;
                    break;
                }
            }
        }
        if (!fire) continue;
        // Only triggers named by the fired transition are cleared; bools keep their value. Layers
        // run in index order on shared parameters, so a trigger used by layer 0 is already off
        // when layer 1 tests it.
        for (const AnimatorCondition& c : fire->conditions)
            for (Param& p : params_)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.b = false;
        Enter(l, layer.FindState(fire->to), static_cast<double>(fire->offset));
    }
}

}  // namespace engine
