#pragma once
// The route stage being chosen or played. `level` indexes the current world's routes for a normal
// stage and the catalogue's levels for a final or quest stage; for a final run `stage` is 0 for
// normal and 1 for hard (an index into the level's compiled stages). The two names are looked up
// once, when the record is made, from the catalogue the game has loaded; an index that leads
// nowhere gives empty names (never a crash), and without a catalogue both stay empty.
#include <string>

#include "engine/json/Fields.h"

class SelectedLevel {
  public:
    int level = 0;
    int stage = 0;
    bool isFinal = false;
    bool isQuest = false;

    /// All zero, no names.
    SelectedLevel() = default;
    /// A normal stage of the current world.
    SelectedLevel(int level_, int stage_);
    SelectedLevel(int level_, int stage_, bool isFinal_, bool isQuest_);
    /// A stage of another world (worldIndex); its stage index is not clamped.
    SelectedLevel(int worldIndex, int level_, int stage_);
    SelectedLevel(int worldIndex, int level_, int stage_, bool isFinal_, bool isQuest_);

    /// Current world; the stage index is clamped into the stage list for its name.
    void Init(int level_, int stage_, bool isFinal_, bool isQuest_);
    /// The world at worldIndex; out-of-range indexes give empty names.
    void Init(int worldIndex, int level_, int stage_, bool isFinal_, bool isQuest_);

    /// Neither a final nor a quest stage.
    bool isNormal() const { return !isFinal && !isQuest; }
    const std::string& levelName() const { return levelName_; }
    const std::string& stageName() const { return stageName_; }

    ENGINE_FIELDS(SelectedLevel,
                  ENGINE_FIELD(level) ENGINE_FIELD(stage) ENGINE_FIELD(isFinal) ENGINE_FIELD(isQuest))

  private:
    void Fill(int worldIndex, bool clamp);

    std::string levelName_;
    std::string stageName_;
};
