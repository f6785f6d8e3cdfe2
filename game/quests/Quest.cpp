/*
 * Decides whether a quest's triggers hold and turns "<route>/<stage>" texts into catalogue stages.
 * The trigger test reads the running game (knight level, save slot, catalogue, local clock), and a
 * missing save slot makes the triggers that need it fail rather than pass. Stage texts go through
 * one resolver, used by both the trigger test and the quest_stage functions, so a text is judged
 * by the same rule at load and in play.
 */
#include "game/records/Quest.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/RunningGame.h"

namespace {

/// The two non-empty pieces of "<route>/<stage>"; false when the text has no "/" or not two pieces.
bool SplitStageText(std::string_view text, std::string& route, std::string& stage) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        std::string_view piece =
            text.substr(start, slash == std::string_view::npos ? text.size() - start : slash - start);
        // Empty pieces are dropped, so "/forest//3/" still gives "forest" and "3".
        if (!piece.empty()) parts.push_back(piece);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // "forest" fails for want of a slash, and "forest/3/x" fails because it has three pieces. The
    // outputs are written only on success.
    if (text.find('/') == std::string_view::npos || parts.size() != 2) return false;
    route = std::string(parts[0]);
    stage = std::string(parts[1]);
    return true;
}

/// The catalogue route and stage of the text; false with the reason when it names none.
bool ResolveStage(const GameData& gameData, std::string_view text, GameData::LevelPtr& level,
                  GameData::StagePtr& stage, std::string& why) {
    std::string routeName, stageName;
    if (!SplitStageText(text, routeName, stageName)) {
        why = "is not \"<route>/<stage>\"";
        return false;
    }
    // On a false return level may already be set while stage is null, so callers must go by the
    // result and not by the pointers.
    level = gameData.GetLevel(routeName);
    if (!level) {
        why = "names no route";
        return false;
    }
    stage = level->GetStage(stageName);
    if (!stage) {
        why = "names no stage of its route";
        return false;
    }
    return true;
}

/// The hour of the day on the engine's local clock, 0 to 23.
int LocalHour() {
    const std::int64_t ms = engine::Clock::LocalNowMs();
    const std::int64_t hourMs = 3600000;
    std::int64_t hours = ms / hourMs;
    // Division truncates toward zero, so a negative time needs one more step down: -1 ms gives 0,
    // then -1, and the wrap below turns that into hour 23.
    if (ms % hourMs < 0) --hours;
    return static_cast<int>(((hours % 24) + 24) % 24);
}

// Tests one trigger against the running game. Which fields of the trigger matter depends on its
// type: comparer holds an operator for levels and coins but a stage text for stageComplete.
bool TriggerPasses(const Quest& quest, const Quest::Trigger& t) {
    std::shared_ptr<SaveSlot> slot = RunningGame::SaveSlotNow();
    switch (t.type) {
        case Quest::Trigger::Type::lvl: {
            // The running knight's level wins; the level in the save slot is used when no such
            // level is available.
            if (const std::optional<int> level = RunningGame::KnightLevelNow())
                return t.Compare(static_cast<float>(*level));
            return slot && t.Compare(static_cast<float>(slot->level));
        }
        case Quest::Trigger::Type::coin:
            return slot && t.Compare(static_cast<float>(slot->coin));
        case Quest::Trigger::Type::stageComplete: {
            std::shared_ptr<GameData> data = RunningGame::GameDataNow();
            // Having a completion record is enough here; its time is not looked at. A text that
            // does not resolve logs a warning and fails the trigger.
            return slot && data && quest_stage::FindCompletion(*data, *slot, t.comparer) != nullptr;
        }
        case Quest::Trigger::Type::questComplete: {
            if (!slot) return false;
            // The awaited quest is looked up in the same list as the waiting quest, so a
            // notice-board quest cannot wait for a normal one by id.
            std::shared_ptr<QuestSave> record = slot->GetQuestSave(t.compareStr, quest.listType);
            return record && record->completed;
        }
        case Quest::Trigger::Type::time: {
            const int from = Helper::Int(t.compareFlt);
            const int to = Helper::Int(t.compareFlt_2);
            // The window must lie within one day: 22 to 6 is refused with a warning, as is an
            // empty window such as 8 to 8.
            if (from >= to) {
                engine::Log::Warningf("Time setting is wrong, FROM ( {} ) is higher than TO ( {} )", from,
                                      to);
                return false;
            }
            const int hour = LocalHour();
            // The end hour is excluded: with 8 to 12, 8:00 and 11:59 pass and 12:00 does not.
            return from <= hour && hour < to;
        }
    }
    return false;
}

}  // namespace

// "=" is exact float equality, which suits whole numbers such as levels. An operator other than
// these three fails the trigger.
bool Quest::Trigger::Compare(float value) const {
    if (comparer == "<") return value < compareFlt;
    if (comparer == ">") return value > compareFlt;
    if (comparer == "=") return value == compareFlt;
    return false;
}

// All triggers must hold, and an empty list passes. Testing stops at the first failure, so
// warnings from later triggers may not appear.
bool Quest::isTriggered() const {
    for (const Trigger& t : triggers)
        if (!TriggerPasses(*this, t)) return false;
    return true;
}

// A quest tied to an NPC is kept out of random picks. An empty name or "none" in any letter case
// means no NPC.
bool Quest::IsRandomPickable() const {
    if (assignToNPC.empty()) return true;
    std::string lower(assignToNPC);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "none";
}

// Tiers 0, 1 and 2 have their own prefix; other values, negatives included, fall back to the plain
// one without an underscore.
std::string Quest::RewardChestPrefix() const {
    switch (rewardTier) {
        case 0:
            return "treasureA_";
        case 1:
            return "treasureB_";
        case 2:
            return "treasureC_";
        default:
            return "treasure";
    }
}

namespace quest_stage {

// Null means either that the text names no catalogue stage, which is logged, or that the slot
// returned no record for it.
std::shared_ptr<StageSave> FindCompletion(const GameData& gameData, const SaveSlot& slot,
                                          std::string_view text) {
    GameData::LevelPtr level;
    GameData::StagePtr stage;
    std::string why;
    if (!ResolveStage(gameData, text, level, stage, why)) {
        engine::Log::Warningf("Quest stage \"{}\" {}", text, why);
        return nullptr;
    }
    // The save is searched with the catalogue's own names, not with the pieces of the text.
    return slot.GetStageSave(level->name, stage->name, false);
}

// Same rule as FindCompletion but silent, so that a caller such as the catalogue check can word
// its own report.
bool Resolves(const GameData& gameData, std::string_view text) {
    GameData::LevelPtr level;
    GameData::StagePtr stage;
    std::string why;
    return ResolveStage(gameData, text, level, stage, why);
}

}  // namespace quest_stage
