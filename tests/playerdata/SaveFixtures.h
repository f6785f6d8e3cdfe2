#pragma once
// A two-world catalogue for the save-slot suites: world 0 runs "Meadow" (3 stages, with a final
// and its hard variant) then "Brook" (1 stage); world 1 runs "Ridge" (2 stages); "Post" is a
// quest route with one stage.
#include <memory>
#include <string>
#include <vector>

#include "game/playerdata/GameData.h"

namespace save_fixtures {

inline GameData::LevelPtr Route(const std::string& id, const std::string& name, int stages,
                                GameData::Level::Type type = GameData::Level::Type::Normal) {
    auto l = std::make_shared<GameData::Level>();
    l->specialID = id;
    l->name = name;
    l->type = type;
    for (int i = 0; i < stages; ++i) {
        auto s = std::make_shared<GameData::Stage>();
        s->name = name + " " + std::to_string(i + 1);
        l->stages.push_back(s);
        auto c = std::make_shared<GameData::CompiledStage>();
        c->stage = std::make_shared<GameData::Stage>();
        c->stage->name = name + (i == 0 ? " Final" : " Final Hard");
        l->compiledStages.push_back(c);
    }
    return l;
}

inline std::shared_ptr<GameData> Catalogue() {
    auto g = std::make_shared<GameData>();
    g->levels = {Route("L-1", "Meadow", 3), Route("L-2", "Brook", 1), Route("L-3", "Ridge", 2),
                 Route("L-Q", "Post", 1, GameData::Level::Type::Quest)};
    auto w0 = std::make_shared<GameData::World>();
    w0->name = "Green Vale";
    w0->assignedLevels = {NameAndID{"Meadow", "L-1"}, NameAndID{"Brook", "L-2"}};
    auto w1 = std::make_shared<GameData::World>();
    w1->name = "High Rock";
    w1->assignedLevels = {NameAndID{"Ridge", "L-3"}};
    g->worlds = {w0, w1};
    return g;
}

}  // namespace save_fixtures
