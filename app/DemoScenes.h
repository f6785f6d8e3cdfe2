#pragma once
// Developer demo scenes ("--demo ui", "--demo world") and the back-key quitter they share.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace app {

// Until the game's own first scene exists, the back key leaves the scene.
class QuitOnBack : public engine::Behaviour {
  public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Back)) engine::Application::Quit();
    }
};

/// A screen-space canvas tagged "MainCanvas" (as the game's own), leaving on the back key, with a
/// full-screen background of the given colour.
engine::GameObject* MakeDemoCanvas(engine::Color background, const char* name = "DemoCanvas");

/// A knight figure running in place at the given world position.
engine::GameObject* DemoRunningKnight(engine::Vector3 position);

/// One developer demo: its `--demo` name and the scene it registers and loads.
struct DemoEntry {
    const char* name;
    const char* scene;
    void (*build)();
};

/// Every developer demo, in the order `--help` lists them.
const std::vector<DemoEntry>& Demos();

/// The scene of a demo name, or nullptr when there is no such demo.
const char* DemoScene(const std::string& name);

/// "ui, world, ...": the demo names for messages.
std::string DemoNames();

/// Registers every demo's scene.
void RegisterDemoScenes();

}  // namespace app
