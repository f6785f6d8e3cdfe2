#pragma once
// Developer scenes of the item screens over sample data: the premium shop, the bag, the item
// panel and the equip animation.

namespace app {

/// The premium shop's stock drawn from the shipped catalogue.
void BuildPremiumShopDemo();
/// The bag with a handful of stacks, padded with empty cells.
void BuildBagDemo();
/// The item panel on a sword that can be upgraded.
void BuildItemPanelDemo();
/// The equip animation of a main-hand piece over the dimmed screen.
void BuildEquipAnimDemo();
/// The item panel on a fully upgraded novice buckler: stars, gold board and its bonus.
void BuildItemDetailDemo();
/// The blacksmith on tier 1 with the novice set found and the sword worn.
void BuildBlacksmithDemo();
/// The alchemy screen on the healing tonic with this world's materials owned.
void BuildAlchemyDemo();

}  // namespace app
