#include "game/town/TownComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineTable.h"
#include "game/town/NPCController.h"
#include "game/town/RankingController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

void RegisterTownComponents(engine::ComponentRegistry& registry) {
    registry.Register<VillageController>("VillageController").Method("Enable", &VillageController::Enable);
    engine::RegisterRoutine<VillageController>("Setup", &VillageController::Setup);
    registry.Register<UIVillageController>("UIVillageController").Method("OnSettingBtn", &UIVillageController::OnSettingBtn);
    registry.Register<RankingController>("RankingController");
    registry.Register<NPCController>("NPCController");
}
