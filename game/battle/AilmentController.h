#pragma once
// The lasting conditions on one fighter. A stun holds the fighter in place for as long as it is
// current; nothing counts its time down, it stays until cleared.
#include <string_view>
#include <vector>

#include "game/battle/Ailment.h"
#include "game/frame/CachedObject.h"

class AilmentController : public CachedObject {
  public:
    /// The current ailments, at most one of each type.
    std::vector<Ailment> ailments;

    /// The sum of the current stuns' times; above 0 the fighter may not walk.
    float stopMoveTime() const;
    /// Removes every current ailment, first to last.
    void ClearAll();

    std::string_view typeName() const override { return "AilmentController"; }
};
