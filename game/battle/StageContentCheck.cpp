/*
 * Checks that each stage's asset list can supply what its spawn script asks for, and describes
 * each mismatch in a line of text. CheckStageContent walks the levels and hands every stage it
 * finds to CheckStage, which compares enemy copies and then calls CheckPools for projectiles,
 * pick-ups and stat bonuses. What an asset path holds is answered by two lookup functions the
 * caller passes in; the two Bundle functions here answer from the current bundle. Findings gather
 * in one shared list, so one problem does not hide the next.
 */
#include "game/battle/StageContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/EnemyController.h"
#include "game/battle/ItemController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/StatBonusController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"

namespace {
// True for a path that is empty, starts with a slash, or contains a backslash, a colon or a '..'
// segment. Only whole segments count: 'a/../b' is refused while 'a/..b' passes.
bool LeavesBundle(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // On the last segment slash is npos, and passing that as the length makes substr take the
        // rest of the path.
        if (path.substr(start, slash == std::string_view::npos ? slash : slash - start) == "..") return true;
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

// Relies on Enemy being the lowest and TreasureBox the highest value of Spawn::Type. A type added
// outside that range would be reported as unknown.
bool KnownType(Spawn::Type t) {
    return static_cast<int>(t) >= static_cast<int>(Spawn::Type::Enemy) &&
           static_cast<int>(t) <= static_cast<int>(Spawn::Type::TreasureBox);
}

void CheckPools(const std::string& where, const GameData::Stage& stage, const CharData& chars,
                const StageAssetPartsLookup& parts, std::vector<std::string>& out);

void CheckStage(const std::string& where, const GameData::Stage& stage, const CharData& chars,
                const StageAssetLookup& lookup, const StageAssetPartsLookup& parts,
                std::vector<std::string>& out) {
    // Copies by object name (the set-up names every copy after its asset entry), and the names
    // whose template is an enemy.
    std::map<std::string, int, std::less<>> copies;
    std::set<std::string, std::less<>> enemyTemplates;
    for (const GameAsset& asset : stage.gameAssets) {
        const StageAssetKind kind = lookup(asset.path);
        // A missing asset adds no copies, so a script that spawns its name is reported further
        // down as lacking a template.
        if (kind == StageAssetKind::Missing) continue;
        // Entries that share a name add up, so quantities of 2 and 3 give 5 copies. A negative
        // quantity counts as 0.
        copies[asset.name] += std::max(asset.quantity, 0);
        // The insert succeeds once per name, which keeps a repeated entry from reporting the same
        // missing stat block again.
        if (kind == StageAssetKind::Enemy && enemyTemplates.insert(asset.name).second &&
            !chars.GetEnemyStat(asset.name))
            out.push_back(fmt::format("{}: the enemy template '{}' ({}) has no stat block", where, asset.name,
                                      asset.path));
    }
    // The most copies of each name the script can hold at once, and where.
    struct Need {
        int count = 0;
        std::string at;
    };
    std::map<std::string, Need, std::less<>> needs;
    for (std::size_t a = 0; a < stage.areas.size(); ++a) {
        // Starts empty in each area, so the last batch of one area is not counted as overlapping
        // the first batch of the next.
        const std::vector<std::string>* before = nullptr;
        const auto& spawns = stage.areas[a].spawns;
        for (std::size_t b = 0; b < spawns.size(); ++b) {
            const Spawn& batch = spawns[b];
            const std::string at = fmt::format("area {} batch {}", a + 1, b + 1);
            if (!KnownType(batch.type)) {
                out.push_back(fmt::format("{} {}: the batch type {} is unknown", where, at,
                                          static_cast<int>(batch.type)));
                continue;
            }
            // Skipped batches leave before untouched, so two enemy batches with another kind
            // between them still count as neighbours.
            if (batch.type != Spawn::Type::Enemy) continue;
            std::set<std::string, std::less<>> seen;
            for (const std::string& name : batch.enemies) {
                // The count below already covers repeats within the batch, so each name is handled
                // once.
                if (!seen.insert(name).second) continue;
                // If one batch is A, A and the next is A, A, A, the second needs 3 + 1 = 4 copies
                // of A.
                int held = static_cast<int>(std::count(batch.enemies.begin(), batch.enemies.end(), name));
                // The last enemy of the batch before still holds its copy while this one spawns.
                if (before && std::find(before->begin(), before->end(), name) != before->end()) ++held;
                Need& need = needs[name];
                // Strictly greater, so on a tie the message names the earliest place that reaches
                // the peak.
                if (held > need.count) need = {held, at};
            }
            before = &batch.enemies;
        }
    }
    for (const auto& [name, need] : needs) {
        // Having copies is not enough: the name must also belong to an enemy template, as any
        // other kind of asset can carry it too.
        auto it = copies.find(name);
        if (it == copies.end() || enemyTemplates.find(name) == enemyTemplates.end()) {
            out.push_back(fmt::format(
                "{}: the script spawns '{}', which has no enemy template in its gameAssets", where, name));
            continue;
        }
        if (it->second < need.count)
            out.push_back(fmt::format("{}: gameAssets hold {} of '{}' but {} can hold {} at once", where,
                                      it->second, name, need.at, need.count));
    }
    CheckPools(where, stage, chars, parts, out);
}

void CheckPools(const std::string& where, const GameData::Stage& stage, const CharData& chars,
                const StageAssetPartsLookup& parts, std::vector<std::string>& out) {
    // The parts lookup is optional, and without it the pool checks are left out.
    if (!parts) return;
    // What the stage pools, and what its enemies are, by asset entry.
    std::map<int, int> projectiles;
    std::map<std::string, int, std::less<>> pickUps;
    int statBonuses = 0;
    std::map<std::string, StageAssetParts, std::less<>> enemyParts;
    for (const GameAsset& asset : stage.gameAssets) {
        // Such a path is not handed to the lookup and adds nothing to any pool.
        if (LeavesBundle(asset.path)) continue;
        const StageAssetParts p = parts(asset.path);
        const int n = std::max(asset.quantity, 0);
        // The three pool tests are independent, so one asset can add to several pools. The enum is
        // stored as an int, which is also how the message prints it.
        if (p.projectile != Projectile::Type::None) projectiles[static_cast<int>(p.projectile)] += n;
        if (!p.pickUpKind.empty()) pickUps[p.pickUpKind] += n;
        if (p.statBonus) statBonuses += n;
        // Only ranged enemies are kept, and emplace lets the first entry of a name win over later
        // ones.
        if (p.rangedEnemy) enemyParts.emplace(asset.name, p);
    }
    struct Need {
        int count = 0;
        std::string at;
    };
    std::map<int, Need> shotNeeds;
    Need coinNeed, dropNeed, bonusNeed;
    for (std::size_t a = 0; a < stage.areas.size(); ++a) {
        int bonusesInArea = 0;
        const auto& spawns = stage.areas[a].spawns;
        for (std::size_t b = 0; b < spawns.size(); ++b) {
            const Spawn& batch = spawns[b];
            const std::string at = fmt::format("area {} batch {}", a + 1, b + 1);
            if (batch.type == Spawn::Type::Enemy) {
                // Reckons with every ranged enemy of the batch shooting at once. Two with a
                // shootCount of 3 and one with 0, all of one type, need 3 + 3 + 1 = 7, because a
                // count below 1 is taken as 1.
                std::map<int, int> shots;
                int coins = 0;
                for (const std::string& name : batch.enemies) {
                    if (auto it = enemyParts.find(name);
                        it != enemyParts.end() && it->second.enemyProjectile != Projectile::Type::None)
                        shots[static_cast<int>(it->second.enemyProjectile)] +=
                            std::max(it->second.shootCount, 1);
                    // An enemy with any positive Coin() needs one pick-up, whatever the amount.
                    if (auto stat = chars.GetEnemyStat(name); stat && stat->Coin() > 0) ++coins;
                }
                for (const auto& [type, n] : shots)
                    if (n > shotNeeds[type].count) shotNeeds[type] = {n, at};
                if (coins > coinNeed.count) coinNeed = {coins, at};
            } else if (batch.type == Spawn::Type::ItemDrop && !batch.isOnce) {
                // Drops marked isOnce do not get here, so they add nothing to the 'Default' need.
                // Each batch is measured alone, not added to the others.
                const int n = static_cast<int>(batch.itemDrops.size());
                if (n > dropNeed.count) dropNeed = {n, at};
            } else if (batch.type == Spawn::Type::StatBonus) {
                // Unlike shots and drops, stat bonuses pile up over the whole area. Three in area
                // 1 and two in area 2 make a need of 3, reported for area 1.
                ++bonusesInArea;
                if (bonusesInArea > bonusNeed.count)
                    bonusNeed = {bonusesInArea, fmt::format("area {}", a + 1)};
            }
        }
    }
    // Indexing the map creates a zero entry for a type the stage does not pool, so the message can
    // print 0 held.
    for (const auto& [type, need] : shotNeeds)
        if (projectiles[type] < need.count)
            out.push_back(
                fmt::format("{}: gameAssets hold {} projectiles of type {} but {} can shoot {} at once",
                            where, projectiles[type], type, need.at, need.count));
    // A kind the stage does not pool reads as 0.
    auto held = [&pickUps](const char* kind) {
        auto it = pickUps.find(kind);
        return it == pickUps.end() ? 0 : it->second;
    };
    if (held("Coin") < coinNeed.count)
        out.push_back(fmt::format("{}: gameAssets hold {} 'Coin' pick-ups but {} can drop {} at once", where,
                                  held("Coin"), coinNeed.at, coinNeed.count));
    if (held("Default") < dropNeed.count)
        out.push_back(fmt::format("{}: gameAssets hold {} 'Default' pick-ups but {} drops {} at once", where,
                                  held("Default"), dropNeed.at, dropNeed.count));
    if (statBonuses < bonusNeed.count)
        out.push_back(fmt::format("{}: gameAssets hold {} stat bonuses but {} floats {} at once", where,
                                  statBonuses, bonusNeed.at, bonusNeed.count));
}
}  // namespace

// Missing stands for several cases alike: no current bundle, a refused path, a template that does
// not load, or one without a root.
StageAssetKind BundleStageAsset(std::string_view path) {
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle || LeavesBundle(path)) return StageAssetKind::Missing;
    auto tmpl = bundle->LoadTemplate(engine::Bundle::KeyFor(path, engine::Bundle::kTemplateSuffix));
    engine::GameObject* root = tmpl ? tmpl->root() : nullptr;
    if (!root) return StageAssetKind::Missing;
    return root->GetComponent<EnemyController>() ? StageAssetKind::Enemy : StageAssetKind::Other;
}

// Failures give a default-constructed result. The components are read independently, so one
// template may fill more than one part.
StageAssetParts BundleStageAssetParts(std::string_view path) {
    StageAssetParts out;
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle || LeavesBundle(path)) return out;
    auto tmpl = bundle->LoadTemplate(engine::Bundle::KeyFor(path, engine::Bundle::kTemplateSuffix));
    engine::GameObject* root = tmpl ? tmpl->root() : nullptr;
    if (!root) return out;
    if (auto* enemy = root->GetComponent<EnemyController>()) {
        out.rangedEnemy = enemy->attackType == EnemyController::AttackType::Ranged;
        // A default projectile set on an enemy that is not ranged is ignored, so it creates no
        // need for shots.
        out.enemyProjectile = out.rangedEnemy ? enemy->defaultProjectile : Projectile::Type::None;
        out.shootCount = enemy->shootCount;
    }
    if (auto* shot = root->GetComponent<ProjectileController>()) out.projectile = shot->type;
    if (auto* pick = root->GetComponent<ItemController>()) out.pickUpKind = pick->type;
    out.statBonus = root->GetComponent<StatBonusController>() != nullptr;
    return out;
}

// Null levels, stages and compiled entries are passed over. The result is empty when nothing was
// found, and each line in it is also logged as a warning.
std::vector<std::string> CheckStageContent(const GameData& game, const CharData& chars,
                                           const StageAssetLookup& lookup,
                                           const StageAssetPartsLookup& parts) {
    std::vector<std::string> out;
    for (const auto& level : game.levels) {
        if (!level) continue;
        for (const auto& stage : level->stages)
            if (stage)
                CheckStage(fmt::format("Stage '{}/{}'", level->name, stage->name), *stage, chars, lookup,
                           parts, out);
        // Compiled stages go through the same checks and use the same 'level/stage' label as the
        // route's own stages.
        for (const auto& compiled : level->compiledStages)
            if (compiled && compiled->stage)
                CheckStage(fmt::format("Stage '{}/{}'", level->name, compiled->stage->name), *compiled->stage,
                           chars, lookup, parts, out);
    }
    for (const auto& line : out) engine::Log::Warningf("Stage content: {}", line);
    return out;
}
