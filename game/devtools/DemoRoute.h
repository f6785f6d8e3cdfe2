#pragma once
// The developer route of a headless run: once the town is up after start-up, it asks the main
// controller for the first stage of the first route; once the fight runs, it leaves the route as a
// player would, through the back key's settings and their Return, and waits for the town, logging
// each step; then it ends the run. The developer key (F2) switches between the two by hand.
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"

class DemoRouteDriver : public CachedObject {
  public:
    void Start() override;
    std::string_view typeName() const override { return "DemoRouteDriver"; }

  private:
    engine::Routine Drive();
};

/// Makes the driver (kept across scene loads); the app calls it for --demo-route.
void StartDemoRoute();
