#pragma once
// The base of components that subscribe to other objects' events. Enabling starts
// RegisterListeners as a routine on the listener, so it can wait frames for the objects whose
// events it wants; disabling and destroying call RemoveListeners (both run on the way out). The
// owner calls Init when it wants; the base never does.
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Quillora {

class BaseListener : public engine::Behaviour {
  public:
    virtual void Init() = 0;
    /// Subscribes; a routine, resumed on later frames.
    virtual engine::Routine RegisterListeners() = 0;
    virtual void RemoveListeners() = 0;

    void OnEnable() override { StartRoutine(RegisterListeners()); }
    void OnDisable() override { RemoveListeners(); }
    void OnDestroy() override { RemoveListeners(); }
};

}  // namespace Quillora
