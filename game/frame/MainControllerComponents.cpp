#include "game/frame/MainControllerComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/frame/MainController.h"
#include "game/frame/ScMemoryController.h"

void RegisterMainControllerComponents(engine::ComponentRegistry& registry) {
    registry.Register<MainController>("MainController").Method("Enable", &MainController::Enable);
    registry.Register<ScMemoryController>("ScMemoryController")
        .Method("EmergencyUnloadMemory", &ScMemoryController::EmergencyUnloadMemory);
}
