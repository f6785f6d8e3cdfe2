/*
 * Plays a fixed trip from town to battle and back without a player, then quits the application.
 * StartDemoRoute creates the driver object, and its Start launches one coroutine that waits for a
 * condition, acts, and waits for the next. The waits have no time limit, so a state that is never
 * reached keeps the run going.
 */
#include "game/devtools/DemoRoute.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"
#include "game/presentation/UISetting.h"

namespace {
// The state value alone is not enough: start-up must be complete and no change under way, or the
// route would act during a transition. A missing controller counts as not arrived, so the wait
// simply goes on.
bool Arrived(MainController::State state) {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->InitCompleted() && !main->isChangingState && main->CurState() == state;
}

// Checks two state machines, the main controller's and the battle's own, since the battle scene
// can be up before the fight runs.
bool SettingsMayOpen() {
    BattleController* battle = BattleController::Instance();
    return Arrived(MainController::State::BATTLE) && battle &&
           battle->CurState() == BattleController::State::BATTLE && battle->canOpenSettings;
}

bool SettingsOpen() {
    return CachedObject::UI_SETTING() != nullptr;
}
}  // namespace

void DemoRouteDriver::Start() {
    StartRoutine(Drive());
}

engine::Routine DemoRouteDriver::Drive() {
    // Named conditions: GCC 12 destroys a lambda temporary inside co_await twice.
    auto inTown = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(inTown);
    engine::Log::Infof("Demo route: in the town at {:.2f} s", engine::Time::unscaledTime());
    if (MainController* main = CachedObject::MAIN_GAME()) main->DemoRouteStep();
    auto inBattle = [] { return Arrived(MainController::State::BATTLE); };
    co_await engine::WaitUntil(inBattle);
    engine::Log::Infof("Demo route: in the battle at {:.2f} s", engine::Time::unscaledTime());
    // The player's way out: the back key opens the battle's settings, whose Return leaves.
    auto mayOpen = [] { return SettingsMayOpen(); };
    co_await engine::WaitUntil(mayOpen);
    engine::Log::Infof("Demo route: the fight runs at {:.2f} s", engine::Time::unscaledTime());
    engine::Input::state().InjectKeyDown(engine::Key::Back);
    // The key stays down across a frame boundary, so that code polling input once per frame can
    // see the press before the release.
    co_await engine::NextFrame{};
    engine::Input::state().InjectKeyUp(engine::Key::Back);
    auto open = [] { return SettingsOpen(); };
    co_await engine::WaitUntil(open);
    engine::Log::Infof("Demo route: leaving the route from the settings at {:.2f} s",
                       engine::Time::unscaledTime());
    if (UISetting* settings = CachedObject::UI_SETTING()) settings->OnBtn_Return();
    auto backHome = [] { return Arrived(MainController::State::VILLAGE); };
    co_await engine::WaitUntil(backHome);
    engine::Log::Infof("Demo route: back in the town at {:.2f} s", engine::Time::unscaledTime());
    engine::Application::Quit();
}

void StartDemoRoute() {
    engine::GameObject* go = engine::GameObject::Create("DemoRoute");
    // The route spans scene changes; if a load destroyed this object, its coroutine could not go
    // on.
    engine::DontDestroyOnLoad(go);
    go->AddComponent<DemoRouteDriver>();
}
