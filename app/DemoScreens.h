#pragma once
// Developer scenes of the title, credits and profile screens, built from the bundle's templates.

namespace app {

/// The splash fading off the title; Start with no name opens the name entry, which gets "a b".
void BuildTitleDemo();
/// The credits popup scrolling by itself.
void BuildCreditsDemo();
/// The profile popup over a save with a named knight and his figures.
void BuildProfileDemo();

}  // namespace app
