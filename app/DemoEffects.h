#pragma once
// Developer demo "--demo effects": the route background, floating combat text and battle
// particles together, as a fight shows them.

namespace app {

/// Builds the effects demo scene.
void BuildEffectsDemo();

}  // namespace app
