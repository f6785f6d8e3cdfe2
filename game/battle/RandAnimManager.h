#pragma once
// Draws animation names at random in rounds: each round hands out every name once, and the
// first name of a round is never the last one of the round before, so no name comes twice in a
// row. Draws come from the engine's shared generator, so a seeded run replays.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class RandAnimManager : public CachedObject {
  public:
    /// The names to draw from; the round starts afresh.
    void Init(std::vector<std::string> names);
    /// The next name: the first one every time with fewer than two, empty with none.
    std::string anim();

    std::vector<std::string> anims;
    /// The last name drawn.
    std::string lastAnim;
    /// The names left in the current round.
    std::vector<std::string> randAnims;

    std::string_view typeName() const override { return "RandAnimManager"; }

    ENGINE_FIELDS(RandAnimManager, ENGINE_FIELD(anims))
};
