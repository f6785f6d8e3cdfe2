/*
 * Registers two components and their callable methods, then fills the hooks of the shared
 * RunningGame with lambdas. Each lambda looks its source up when called rather than capturing it,
 * so registration can come before the controllers exist and a replaced instance is picked up.
 * Where the controller is absent, the hooks that look one up return an empty result.
 */
#include "game/frame/MainControllerComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScMemoryController.h"
#include "game/records/RunningGame.h"

void RegisterMainControllerComponents(engine::ComponentRegistry& registry) {
    registry.Register<MainController>("MainController").Method("Enable", &MainController::Enable);
    registry.Register<ScMemoryController>("ScMemoryController")
        .Method("EmergencyUnloadMemory", &ScMemoryController::EmergencyUnloadMemory);
    // The records and catalogues below the frame read the running game through these.
    RunningGame& game = RunningGame::Current();
    game.saveSlot = [] { return CachedObject::SAVE_SLOT(); };
    game.gameData = []() -> std::shared_ptr<GameData> {
        InitController* init = InitController::Instance();
        return init ? init->CurGameData() : nullptr;
    };
    game.charData = []() -> std::shared_ptr<CharData> {
        InitController* init = InitController::Instance();
        return init ? init->curCharData() : nullptr;
    };
    // Having no controller and having no current world both give an empty name, so callers can't
    // tell the two apart.
    game.currentWorld = [] {
        MainController* main = MainController::Instance();
        GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
        return world ? world->name : std::string();
    };
    // Save files are written through the main controller's writer while there is one.
    game.writeSaveFile = [](const std::string& path, const std::string& text) -> std::optional<bool> {
        MainController* main = MainController::Instance();
        // An empty optional means there was no writer to try, which differs from the result of an
        // attempted write.
        if (!main) return std::nullopt;
        return main->writer.WriteText(path, text);
    };
}
