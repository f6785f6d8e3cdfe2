/*
 * Follows the names in the town's data to the templates, textures and character records they stand
 * for, and turns those that lead nowhere into lines of text. Worlds come first, then route
 * checkpoints, then NPC icons and emotion bubbles; a second check reads the knight figure's reset
 * clip. Background, building and NPC paths are built from the constants and the BuildingPath
 * helper of the town's own controllers, so the check looks where those point.
 */
#include "game/town/TownContentCheck.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/Spawn.h"
#include "game/town/BundlePath.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/VillageController.h"

namespace {
bool TemplateExists(const engine::Bundle& bundle, const std::string& path) {
    return bundle.Exists(engine::Bundle::KeyFor(path, engine::Bundle::kTemplateSuffix));
}
}  // namespace

// Null worlds, levels, stages and NPCs are skipped without a line.
std::vector<std::string> CheckTownContent(const GameData& game, const CharData& chars,
                                          const engine::Bundle& bundle) {
    std::vector<std::string> problems;
    // Logs before storing, because the line is moved into the vector and must not be read
    // afterwards.
    auto report = [&problems](std::string line) {
        engine::Log::Warningf("Town content: {}", line);
        problems.push_back(std::move(line));
    };
    for (const auto& world : game.worlds) {
        if (!world) continue;
        const TownLayout& layout = world->townLayout;
        const std::string where = fmt::format("World '{}'", world->worldID);
        if (!layout.background.empty()) {
            const std::string path = std::string(UIBackgroundController::BACKGROUND_PATH) + layout.background;
            // A name that BundlePathIsSafe refuses is reported as missing too, and the short
            // circuit keeps it from being looked up in the bundle.
            if (!BundlePathIsSafe(layout.background) || !TemplateExists(bundle, path))
                report(fmt::format("{} names the missing background template '{}'", where, path));
        }
        for (const auto& house : layout.houses) {
            // An empty stage is left alone, since IsUnlocked treats it as open from the start;
            // "2-3" passes, while "2" or "2-x" is reported.
            if (!house.levelToUnlock.empty() && !TownLayout::House::ParseStage(house.levelToUnlock))
                report(fmt::format(
                    "{} house '{}' has the unlock stage '{}', which is not two numbers joined by '-'", where,
                    house.name, house.levelToUnlock));
            if (!house.building.empty() && house.building != VillageController::NONE_STR) {
                // The notice board's Chinese face is looked up beside it.
                for (const bool chinese : {false, true}) {
                    // The notice board therefore gets two lookups, plain and Chinese, and can give
                    // two lines; other buildings get one.
                    if (chinese && house.building != "building_noticeboard") continue;
                    const std::string path =
                        VillageController::BuildingPath(world->worldID, house.building, chinese);
                    if (!BundlePathIsSafe(house.building) || !TemplateExists(bundle, path))
                        report(fmt::format("{} house '{}' names the missing building template '{}'", where,
                                           house.name, path));
                }
            }
            for (const auto& occupant : house.occupants) {
                const CharData::NPCPtr record = chars.GetNPCData(occupant.name);
                if (!record) {
                    report(fmt::format("{} house '{}' has the occupant '{}', who has no character record",
                                       where, house.name, occupant.name));
                    // Without a record there is no prefabPath to follow, so the template check
                    // cannot run for this occupant.
                    continue;
                }
                const std::string path = std::string(VillageController::PREFAB_NPC_PATH) + record->prefabPath;
                if (!BundlePathIsSafe(record->prefabPath) || !TemplateExists(bundle, path))
                    report(fmt::format("{} house '{}' has the occupant '{}', whose template '{}' is missing",
                                       where, house.name, occupant.name, path));
            }
        }
    }
    // A route's checkpoint can only seat a figure its stage brings along: whoever the roll may pick,
    // and the travelling merchant who stands in when nobody comes.
    for (const auto& level : game.levels) {
        if (!level) continue;
        // A copy, because the compiled stages are appended below and the level's own list must
        // stay as it is.
        std::vector<GameData::StagePtr> stages = level->stages;
        for (const auto& compiled : level->compiledStages)
            if (compiled) stages.push_back(compiled->stage);
        for (const auto& stage : stages) {
            if (!stage) continue;
            std::vector<std::string> seats;
            for (const auto& area : stage->areas)
                for (const Spawn& batch : area.spawns) {
                    if (batch.type != Spawn::Type::Checkpoint) continue;
                    for (const auto& c : batch.checkpoints) seats.push_back(c.npc);
                    // Added once per checkpoint batch, so two batches list the fallback twice; the
                    // reported list below holds a failing id to one line.
                    seats.push_back(Spawn::kFallbackCheckpointNPC);
                }
            // Starts empty for each stage, so a figure missing from two stages gives two lines.
            // Only failing ids enter it.
            std::vector<std::string> reported;
            for (const std::string& id : seats) {
                if (std::find(reported.begin(), reported.end(), id) != reported.end()) continue;
                const CharData::NPCPtr record = chars.GetNPCData(id);
                const std::string path =
                    record ? std::string(VillageController::PREFAB_NPC_PATH) + record->prefabPath : "";
                // Both fields must match: an asset with the right name but another path does not
                // count as carried.
                const bool carried =
                    std::any_of(stage->gameAssets.begin(), stage->gameAssets.end(),
                                [&](const GameAsset& a) { return a.name == id && a.path == path; });
                // The record is tested first because the prefabPath test dereferences it.
                if (record && carried && BundlePathIsSafe(record->prefabPath) && TemplateExists(bundle, path))
                    continue;
                reported.push_back(id);
                report(
                    fmt::format("Stage '{}/{}' may seat '{}' at its checkpoint but does not bring the "
                                "figure '{}' in its gameAssets",
                                level->name, stage->name, id, path.empty() ? "(no character record)" : path));
            }
        }
    }
    // Every figure's icon, and the bubbles the figures show, are looked up by these keys.
    for (const auto& npc : chars.npcs) {
        if (!npc) continue;
        const std::string& icon = npc->prefabSettings.iconSpritePath;
        // An empty icon path counts as having no icon, not as a missing one.
        if (icon.empty()) continue;
        if (!BundlePathIsSafe(icon) ||
            !bundle.Exists(engine::Bundle::KeyFor(icon, engine::Bundle::kTextureSuffix)))
            report(fmt::format("NPC '{}' names the missing icon '{}'", npc->prefabID, icon));
    }
    for (const char* emotion : {"happy", "sweatdrop", "angry", "thanks", "shocked", "speechless"}) {
        // "happy" gives "Prefabs/Emotion/emoticon_happy"; a new bubble has to join this list to be
        // checked.
        const std::string path = std::string("Prefabs/Emotion/emoticon_") + emotion;
        if (!TemplateExists(bundle, path)) report(fmt::format("The emotion bubble '{}' is missing", path));
    }
    return problems;
}

// Walks from template to skeleton to clip to event. Each step needs the one before, so the first
// failure ends the check and the result holds at most one line.
std::vector<std::string> CheckKnightFigureContent(engine::Bundle& bundle) {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        engine::Log::Warningf("Town content: {}", line);
        problems.push_back(std::move(line));
    };
    constexpr const char* kFigure = "Prefabs/Player/pSkelAnim";
    const std::shared_ptr<const engine::TemplateAsset> tmpl =
        bundle.LoadTemplate(engine::Bundle::KeyFor(kFigure, engine::Bundle::kTemplateSuffix));
    engine::GameObject* root = tmpl ? tmpl->root() : nullptr;
    auto* figure = root ? root->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    const std::shared_ptr<const engine::SkeletonData> data = figure ? figure->skeletonData() : nullptr;
    if (!data) {
        report(fmt::format("The knight figure '{}' is missing or has no skeleton", kFigure));
        return problems;
    }
    const engine::AnimationData* reset = data->FindAnimation("resetWeapon");
    if (!reset) {
        report(fmt::format("The knight figure '{}' has no resetWeapon animation", kFigure));
        return problems;
    }
    const engine::EventData* first = nullptr;
    // The events need not be sorted: the smallest time wins, and on a tie the strict comparison
    // keeps the one listed first. Times 500, 0, 0 pick the second entry.
    for (const engine::EventData& e : reset->events)
        if (!first || e.timeMicros < first->timeMicros) first = &e;
    // A clip with no events leaves first null, which is reported as '(none)'.
    if (!first || first->name != "reset_completed")
        report(
            fmt::format("The knight figure's resetWeapon animation starts with the event '{}', not "
                        "'reset_completed'; start-up would wait for it for ever",
                        first ? first->name : std::string("(none)")));
    return problems;
}
