#pragma once
// The load check of what each stage's script needs from its own assets. A stage instantiates its
// `gameAssets` once, at its set-up, and its script only ever takes pooled copies from them, so a
// stage that holds too few copies of an enemy, or none, waits for an enemy that never comes.
// Each such fault is reported with one clear line, as are a batch of an unknown type and an enemy
// template whose name has no stat block (it could never be set up). Nothing is changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GameData;
class CharData;

/// What a gameAssets path holds.
enum class StageAssetKind { Missing, Enemy, Other };

/// Looks a template path up; the default form reads the current bundle.
using StageAssetLookup = std::function<StageAssetKind(std::string_view path)>;

/// The kind of the bundle's template at that path (Missing for no template or a path that leaves
/// the bundle).
StageAssetKind BundleStageAsset(std::string_view path);

/// Every fault of every stage (normal and compiled), one line each, in catalogue order; each is
/// also logged as a warning.
std::vector<std::string> CheckStageContent(const GameData& game, const CharData& chars,
                                           const StageAssetLookup& lookup = BundleStageAsset);
