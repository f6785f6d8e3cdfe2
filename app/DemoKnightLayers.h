#pragma once
// Developer demo "--demo knight-layers": knights dressed in the sample armour sets run over the
// meadow, their arms cycling attacks, shield and charge poses over the walking legs.
#include "engine/core/Math.h"

namespace app {

/// Where the demo's knights stand on the screen's ground line, in world units.
constexpr float kKnightLayersGroundY = -430.0f;
/// The horizontal distance between two of its knights, in world units.
constexpr float kKnightLayersSpacing = 180.0f;
/// The middle knight's place in the running group: the camera's usual lead, so he is centred.
constexpr float kKnightLayersMiddleX = 200.0f;

/// Builds the knight-layers demo scene.
void BuildKnightLayersDemo();

}  // namespace app
