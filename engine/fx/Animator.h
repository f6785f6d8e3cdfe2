#pragma once
// An animator state machine on an object. It runs its controller (engine/fx/AnimatorController.h)
// once a frame in LateUpdate, after the frame's Updates and routines, on scaled time x `speed`:
// each layer's state advances, then at most one transition per layer fires: any-state
// transitions first, then the current state's, each list in data order. A trigger stays set
// until a firing transition uses it (or ResetTrigger), so a trigger set while nothing can use it
// fires later; parameters are shared by all layers. Play switches state at once; a state entered
// in a frame starts advancing the next frame. A state with scale keys sets the object's local x
// and y scale each evaluation, so a state played this frame already shows its first key.
// Disabling the component freezes it as it is.
// Unknown parameters and states log once per name and change nothing.
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/AnimatorController.h"
#include "engine/json/Fields.h"

namespace engine {

/// What a layer is playing.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;  // passes through the state: 1.5 is halfway through the second
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// The state machine's data; setting it resets states and parameters to their defaults.
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<AnimatorController> c);
    /// Multiplies the time every state advances by.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

    /// Switches a layer to a state (layer -1: the first layer that has it). With the default time
    /// a state already playing carries on; otherwise it starts at `normalizedTime`.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// True when the parameter is a trigger that is set.
    bool IsTriggerSet(std::string_view name) const;

    /// Back to the default states and parameter values.
    void Rebind();
    /// Advances the machine by `micros` of time (LateUpdate does this each frame).
    void Evaluate(std::int64_t micros);

    void Awake() override;
    void LateUpdate() override;
    std::string_view typeName() const override { return "Animator"; }

    ENGINE_FIELDS(Animator, ENGINE_FIELD_NAMED("controller", controller_) ENGINE_FIELD_NAMED("speed", speed_))

  private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        double normalizedTime = 0.0;
        int enteredFrame = -1;
    };

    Param* FindParam(std::string_view name, AnimatorParameterType type, bool forWrite) const;
    bool Holds(const AnimatorTransition& t, const LayerState& ls) const;
    void Enter(int layer, int state, double normalizedTime);
    float StateLength(const AnimatorState& s) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    bool built_ = false;
    mutable std::vector<Param> params_;
    std::vector<LayerState> layers_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
