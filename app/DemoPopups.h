#pragma once
// The "--demo popups" scene: the popup frame of the game alone.
namespace app {

/// Builds the popups demo into the current scene.
void BuildPopupsDemo();

}  // namespace app
