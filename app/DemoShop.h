#pragma once
// Developer scenes of the town shop and the box reveal over the shipped catalogue.

namespace app {

/// The end of a route: the route's chest opens on the reveal screen and is tapped through.
void BuildChestRevealDemo();
/// The town's shop with its stock, then its purchase screen on the first entry.
void BuildShopDemo();

}  // namespace app
