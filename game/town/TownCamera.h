#pragma once
// The camera that draws the town. The town's sections, buildings, NPCs and knight figure live
// under the town HUD's scroll view, whose world space is screen pixels; this camera shows exactly
// the screen in those units and only the town's layer, so the street scrolls with the view.
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

class TownCamera : public engine::Behaviour {
  public:
    /// Fits the camera on the same object to the screen.
    void Fit();
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    std::string_view typeName() const override { return "TownCamera"; }
};
