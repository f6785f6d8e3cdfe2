// The main controller's per-frame duties: the developer's demo-route key, the back key and the
// countdown of the battle's status-icon slots.

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "game/battle/AttackStatusController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/MainController.h"

void MainController::Update() {
    if (DeveloperModeEnabled() && engine::Input::GetKeyDown(kDemoRouteKey)) DemoRouteStep();
    BackKey();
    CountDownStatusSlots();
}

void MainController::DemoRouteStep() {
    if (isChangingState) return;
    if (curState == State::BATTLE) {
        ChangeState(State::VILLAGE);
        return;
    }
    // The first stage of the first route, whatever the save has reached.
    setCurSelectedLevel(SelectedLevel(0, 0, false, false));
    ChangeState(State::BATTLE);
}

void MainController::CountDownStatusSlots() {
    const float dt = engine::Time::deltaTime();
    auto countDown = [dt](std::vector<engine::Ref<AttackStatusController>>& slots,
                          std::vector<float>& durations) {
        for (std::size_t i = 0; i < durations.size() && i < slots.size(); ++i) {
            if (!slots[i]) continue;
            durations[i] -= dt;
            if (durations[i] <= 0.0f) slots[i] = {};
        }
    };
    countDown(playerStatusSpawns, playerStatusDuration);
    countDown(enemyStatusSpawns, enemyStatusDuration);
}
