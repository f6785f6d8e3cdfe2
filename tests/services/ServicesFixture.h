#pragma once
// The main scene in small (main controller, town, battle, knight) with a catalogue of named routes
// whose stages and finals carry names, for the services that listen to the game's events.
#include <memory>
#include <string>
#include <vector>

#include "game/playerdata/GameData.h"
#include "tests/frame/MainControllerFixture.h"

class ServicesFixture : public MainControllerFixture {
  protected:
    /// One world holding the routes, each with stages "<n>-1", "<n>-2" and finals "<name> FINAL" /
    /// "<name> HARD"; routes are catalogue levels 0.. in the order given.
    static std::shared_ptr<GameData> Routes(const std::vector<std::string>& names) {
        auto data = std::make_shared<GameData>();
        auto world = std::make_shared<GameData::World>();
        world->name = "Test World";
        world->worldID = "test_world";
        int n = 0;
        for (const std::string& name : names) {
            ++n;
            world->assignedLevels.push_back(NameAndID{name, "L-" + std::to_string(n)});
            auto route = std::make_shared<GameData::Level>();
            route->name = name;
            for (int s = 1; s <= 2; ++s) {
                auto stage = std::make_shared<GameData::Stage>();
                stage->name = std::to_string(n) + "-" + std::to_string(s);
                route->stages.push_back(stage);
            }
            for (const char* kind : {" FINAL", " HARD"}) {
                auto compiled = std::make_shared<GameData::CompiledStage>();
                compiled->stage->name = name + kind;
                route->compiledStages.push_back(compiled);
            }
            data->levels.push_back(route);
        }
        data->worlds.push_back(world);
        return data;
    }

    void UseRoutes(const std::vector<std::string>& names) { AddInit()->_curGameData = Routes(names); }
};
