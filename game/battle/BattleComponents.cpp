#include "game/battle/BattleComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineTable.h"
#include "game/battle/AttackStatusController.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleController>("BattleController").Method("Enable", &BattleController::Enable);
    engine::RegisterRoutine<BattleController>("Setup", &BattleController::Setup);
    registry.Register<PlayerController>("PlayerController");
    registry.Register<AttackStatusController>("AttackStatusController");
}
