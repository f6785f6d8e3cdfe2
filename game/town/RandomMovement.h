#pragma once
// A villager who strolls between the town's movement points: after each walk it waits 15 to 30 s
// and picks the next point. Walks run at one screen width per 5 s. Each villager's pending next
// walk carries its own tween id, so stopping one villager's wait leaves the others strolling.
// Every draw comes from the engine's seeded generator, so a seeded run replays.
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"

class RandomMovement : public CachedObject {
  public:
    static constexpr const char* MOVEMENT_DELAY = "movement_delay";

    bool nonstopMoving = true;

    /// Picks a movement point and walks there after delay seconds.
    void MoveRandomly(float delay);
    void MoveRandomly() { MoveRandomly(0.0f); }
    /// The town's first stroll of an independent villager.
    void Begin(float firstDelay) { MoveRandomly(firstDelay); }
    /// Walks to local x pos (nothing while already walking); with nonstop the next stroll follows.
    engine::Tween Move(float pos, bool nonstop);
    /// Stops the walk under way.
    void StopMoving();
    /// Stops this villager's pending next walk.
    void StopDelay();
    void StopEverything() {
        StopMoving();
        StopDelay();
    }
    /// The id of this villager's pending walk.
    std::string DelayId() const;

    void OnDisable() override { StopEverything(); }
    std::string_view typeName() const override { return "RandomMovement"; }

    ENGINE_FIELDS(RandomMovement, ENGINE_FIELD(nonstopMoving))
};
