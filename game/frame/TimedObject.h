#pragma once
// Removes its object a while after it is enabled, and (when asked) at the next town set-up.
// Each enabling schedules one release on real time (the game's time scale does not slow it);
// none is cancelled, so a pooled object released and spawned again early may be released by the
// older call. Every call is bound to this component: once the object is destroyed (by the town
// set-up or anyone else) a pending release does nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"

class VillageController;

class TimedObject : public engine::Behaviour {
  public:
    /// Seconds of real time after enabling at which the object is released.
    float duration = 5.0f;
    /// Also destroy the object when the town is set up again.
    bool destroyWhenGoBackToVillage = true;

    void OnEnable() override;
    void Start() override;
    /// The town is being set up again: the object goes.
    void OnPreSetupVillage(VillageController& village);

    std::string_view typeName() const override { return "TimedObject"; }
    ENGINE_FIELDS(TimedObject, ENGINE_FIELD(duration) ENGINE_FIELD(destroyWhenGoBackToVillage))

  private:
    void Release();
};
