#pragma once
// The load check of what each stage's script needs from its own assets. A stage instantiates its
// `gameAssets` once, at its set-up, and its script only ever takes pooled copies from them, so a
// stage that holds too few copies of an enemy, or none, waits for an enemy that never comes.
// Each such fault is reported with one clear line, as are a batch of an unknown type and an enemy
// template whose name has no stat block (it could never be set up). The pools of projectiles,
// loot pick-ups and stat bonuses are checked the same way: a stage must hold as many of each
// projectile type as the ranged enemies of one batch can have in flight (their shoot counts), as
// many coin piles as one batch has enemies that drop coins, as many "Default" pick-ups as its
// largest scripted drop, and as many stat bonuses as one area floats. Nothing is changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/Projectile.h"

class GameData;
class CharData;

/// What a gameAssets path holds.
enum class StageAssetKind { Missing, Enemy, Other };

/// Looks a template path up; the default form reads the current bundle.
using StageAssetLookup = std::function<StageAssetKind(std::string_view path)>;

/// The kind of the bundle's template at that path (Missing for no template or a path that leaves
/// the bundle).
StageAssetKind BundleStageAsset(std::string_view path);

/// The pooled parts a template holds, as far as the checks need them.
struct StageAssetParts {
    /// An enemy: whether it shoots, with what and how many per cycle.
    bool rangedEnemy = false;
    Projectile::Type enemyProjectile = Projectile::Type::None;
    int shootCount = 0;
    /// A projectile template's type.
    Projectile::Type projectile = Projectile::Type::None;
    /// A loot pick-up's kind (empty for none).
    std::string pickUpKind;
    bool statBonus = false;
};
using StageAssetPartsLookup = std::function<StageAssetParts(std::string_view path)>;

/// The parts of the bundle's template at that path (none for a missing one).
StageAssetParts BundleStageAssetParts(std::string_view path);

/// Every fault of every stage (normal and compiled), one line each, in catalogue order; each is
/// also logged as a warning.
std::vector<std::string> CheckStageContent(const GameData& game, const CharData& chars,
                                           const StageAssetLookup& lookup = BundleStageAsset,
                                           const StageAssetPartsLookup& parts = BundleStageAssetParts);
