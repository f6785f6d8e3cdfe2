#pragma once
// The developer route of a headless run: once the town is up after start-up, it asks the main
// controller for the empty battle, and once the battle is up, for the town again, logging each
// arrival; then it ends the run. The developer key (F2) does the same steps by hand.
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
