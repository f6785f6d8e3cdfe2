#pragma once
// Developer demo scenes ("--demo ui", "--demo world") and the back-key quitter they share.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace app {

// Until the game's own first scene exists, the back key leaves the scene.
class QuitOnBack : public engine::Behaviour {
  public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Back)) engine::Application::Quit();
    }
};

/// Registers "DemoUi", "DemoWorld" and "DemoPopups".
void RegisterDemoScenes();

}  // namespace app
