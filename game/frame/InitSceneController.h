#pragma once
// The first scene, run once at launch: signs in to the game service, keeps itself across scene
// loads, loads the default language and checks the device before the splash scene loads.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

class InitSceneController : public engine::Behaviour {
  public:
    void Start() override { StartRoutine(Run()); }
    std::string_view typeName() const override { return "InitSceneController"; }

  private:
    engine::Routine Run();
};
