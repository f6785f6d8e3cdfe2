#pragma once
// Developer scenes of two battle screens over the shipped content: the checkpoint offer and the
// boss health panel.

namespace app {

/// The checkpoint screen with its two offers and their coin prices.
void BuildCheckpointUpgradeDemo();
/// The boss panel of the vault's warden, part-way through the fight.
void BuildBossPanelDemo();

}  // namespace app
