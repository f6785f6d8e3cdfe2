#include "game/devtools/DemoRoute.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/frame/MainController.h"

namespace {
bool Arrived(MainController::State state) {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->InitCompleted() && !main->isChangingState && main->CurState() == state;
}
}  // namespace

void DemoRouteDriver::Start() {
    StartRoutine(Drive());
}

engine::Routine DemoRouteDriver::Drive() {
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition1 = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(condition1);
    engine::Log::Infof("Demo route: in the town at {:.2f} s", engine::Time::unscaledTime());
    if (MainController* main = CachedObject::MAIN_GAME()) main->DemoRouteStep();
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition2 = [] { return Arrived(MainController::State::BATTLE); };
    co_await engine::WaitUntil(condition2);
    engine::Log::Infof("Demo route: in the battle at {:.2f} s", engine::Time::unscaledTime());
    if (MainController* main = CachedObject::MAIN_GAME()) main->DemoRouteStep();
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition3 = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(condition3);
    engine::Log::Infof("Demo route: back in the town at {:.2f} s", engine::Time::unscaledTime());
    engine::Application::Quit();
}

void StartDemoRoute() {
    engine::GameObject* go = engine::GameObject::Create("DemoRoute");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<DemoRouteDriver>();
}
