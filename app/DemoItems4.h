#pragma once
// Developer scenes of the merchant's offer, the statistics page and the profile's bonds over the
// shipped catalogue and sample data.

namespace app {

/// The travelling merchant's offer, sold through the local store stand-in.
void BuildBundleOfferDemo();
/// The statistics page of a knight some way into the game, with its delete button.
void BuildStatisticsDemo();
/// The profile's bonds page: one unlocked dateable with two and a half hearts, the others locked.
void BuildBondsDemo();

}  // namespace app
