/*
 * Enabling runs the singleton's own step first and then, in the game state alone, asks the main
 * controller for the town; disabling destroys the container's object if one is still held.
 */
#include "game/town/WorldController.h"

#include "engine/core/Log.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"

void WorldController::OnEnable() {
    Singleton<WorldController>::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    engine::Log::Info("something");
    if (MainController* main = MAIN_GAME()) main->ChangeState(MainController::State::VILLAGE);
}

void WorldController::OnDisable() {
    if (engine::Transform* t = container.get()) engine::Object::Destroy(t->gameObject());
}
