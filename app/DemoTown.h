#pragma once
// Developer demos "--demo town" (the sample world's street built from its layout) and
// "--demo level-selection" (the route selection over it, routes then areas).

namespace app {

void BuildTownDemo();
void BuildLevelSelectionDemo();
/// The town with indicator bubbles at both edges and over an NPC ("--demo bubbles").
void BuildBubblesDemo();

}  // namespace app
