#pragma once
// A villager who strolls between the town's movement points: after each walk it waits 15 to 30 s
// and picks the next point. Walks run at one screen width per 5 s.
#include <string_view>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class RandomMovement : public CachedObject {
  public:
    bool nonstopMoving = true;

    /// Picks a movement point and walks there after delay seconds.
    void MoveRandomly(float delay);
    void MoveRandomly() { MoveRandomly(0.0f); }
    /// The town's first stroll of an independent villager.
    void Begin(float firstDelay) { MoveRandomly(firstDelay); }
    /// Walks to local x pos (nothing while already walking); with nonstop the next stroll follows.
    void Move(float pos, bool nonstop);
    void StopMoving();
    void StopDelay();
    void StopEverything() {
        StopMoving();
        StopDelay();
    }

    void OnDisable() override { StopEverything(); }
    std::string_view typeName() const override { return "RandomMovement"; }

    ENGINE_FIELDS(RandomMovement, ENGINE_FIELD(nonstopMoving))
};
