#pragma once
// The suite's check that every asset the content names is really shipped: pictures of images,
// sprite renderers and skeleton parts, atlas regions, skeletons and the clips and skins asked of
// them, sounds and their files, localization ids and the templates the catalogue points at. A
// name that resolves to nothing makes the window draw a labelled box or stay silent, so each miss
// is one line naming the file that asks and the key it asks for. It also refuses a skeleton that
// would show no picture at all, and an item, armour or chest whose cell icon has no sprite
// reference or is a blank picture (a white square in the shop), and a quest whose box would show
// no figure in some world. Files are read as JSON from a
// content folder, and the icons' pictures decoded; nothing is loaded into an engine.
#include <string>
#include <vector>

/// Every miss in the content folder (the one holding sc_resources and localization), one line
/// each: "<file>: <kind> '<key>' <why>", sorted.
std::vector<std::string> CheckContentAssets(const std::string& contentDir);
