#include "game/battle/RunnerManager.h"

#include "engine/core/Object.h"
#include "game/battle/RunnerController.h"

void RunnerManager::Collided(RunnerController& player, RunnerController& enemy) {
    // The knight's handlers may take the enemy away: hold it by handle.
    engine::Ref<RunnerController> e(&enemy);
    player.SendKnockbackEvent();
    if (RunnerController* still = e.get()) still->SendKnockbackEvent();
}
