#pragma once
// The route stage being chosen or played. `level` indexes the current world's routes for a normal
// stage and the catalogue's levels for a final or quest stage; for a final run `stage` is 0 for
// normal and 1 for hard (an index into the level's compiled stages).
#include "engine/json/Fields.h"

class SelectedLevel {
  public:
    int level = 0;
    int stage = 0;
    bool isFinal = false;
    bool isQuest = false;

    SelectedLevel() = default;
    SelectedLevel(int level_, int stage_, bool isFinal_, bool isQuest_)
        : level(level_), stage(stage_), isFinal(isFinal_), isQuest(isQuest_) {}

    /// Neither a final nor a quest stage.
    bool isNormal() const { return !isFinal && !isQuest; }

    ENGINE_FIELDS(SelectedLevel,
                  ENGINE_FIELD(level) ENGINE_FIELD(stage) ENGINE_FIELD(isFinal) ENGINE_FIELD(isQuest))
};
