#include "game/town/VillageController.h"

#include "game/frame/MainController.h"

engine::Routine VillageController::Setup() {
    OnPreSetupVillage.Invoke(*this);
    OnSetupVillage.Invoke(*this);
    // The town's houses and NPCs are built here once the town content exists; the empty town
    // still takes its frame so waiting callers see a real routine.
    co_await engine::NextFrame{};
}

void VillageController::StartBattle() {
    walkingTo = WalkingTo::NONE;
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::BATTLE);
}

void VillageController::GoToVillage() {
    walkingTo = WalkingTo::NONE;
    if (MainController* main = CachedObject::MAIN_GAME()) main->ChangeState(MainController::State::VILLAGE);
}
