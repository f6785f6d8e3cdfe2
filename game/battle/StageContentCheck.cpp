#include "game/battle/StageContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/EnemyController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"

namespace {
bool LeavesBundle(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        if (path.substr(start, slash == std::string_view::npos ? slash : slash - start) == "..") return true;
        if (slash == std::string_view::npos) return false;
        start = slash + 1;
    }
}

bool KnownType(Spawn::Type t) {
    return static_cast<int>(t) >= static_cast<int>(Spawn::Type::Enemy) &&
           static_cast<int>(t) <= static_cast<int>(Spawn::Type::TreasureBox);
}

void CheckStage(const std::string& where, const GameData::Stage& stage, const CharData& chars,
                const StageAssetLookup& lookup, std::vector<std::string>& out) {
    // Copies by object name (the set-up names every copy after its asset entry), and the names
    // whose template is an enemy.
    std::map<std::string, int, std::less<>> copies;
    std::set<std::string, std::less<>> enemyTemplates;
    for (const GameAsset& asset : stage.gameAssets) {
        const StageAssetKind kind = lookup(asset.path);
        if (kind == StageAssetKind::Missing) continue;
        copies[asset.name] += std::max(asset.quantity, 0);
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
            if (batch.type != Spawn::Type::Enemy) continue;
            std::set<std::string, std::less<>> seen;
            for (const std::string& name : batch.enemies) {
                if (!seen.insert(name).second) continue;
                int held = static_cast<int>(std::count(batch.enemies.begin(), batch.enemies.end(), name));
                // The last enemy of the batch before still holds its copy while this one spawns.
                if (before && std::find(before->begin(), before->end(), name) != before->end()) ++held;
                Need& need = needs[name];
                if (held > need.count) need = {held, at};
            }
            before = &batch.enemies;
        }
    }
    for (const auto& [name, need] : needs) {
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
}
}  // namespace

StageAssetKind BundleStageAsset(std::string_view path) {
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle || LeavesBundle(path)) return StageAssetKind::Missing;
    auto tmpl = bundle->LoadTemplate(engine::Bundle::KeyFor(path, engine::Bundle::kTemplateSuffix));
    engine::GameObject* root = tmpl ? tmpl->root() : nullptr;
    if (!root) return StageAssetKind::Missing;
    return root->GetComponent<EnemyController>() ? StageAssetKind::Enemy : StageAssetKind::Other;
}

std::vector<std::string> CheckStageContent(const GameData& game, const CharData& chars,
                                           const StageAssetLookup& lookup) {
    std::vector<std::string> out;
    for (const auto& level : game.levels) {
        if (!level) continue;
        for (const auto& stage : level->stages)
            if (stage)
                CheckStage(fmt::format("Stage '{}/{}'", level->name, stage->name), *stage, chars, lookup,
                           out);
        for (const auto& compiled : level->compiledStages)
            if (compiled && compiled->stage)
                CheckStage(fmt::format("Stage '{}/{}'", level->name, compiled->stage->name), *compiled->stage,
                           chars, lookup, out);
    }
    for (const auto& line : out) engine::Log::Warningf("Stage content: {}", line);
    return out;
}
