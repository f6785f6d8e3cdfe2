/*
 * Turns a won final stage into a leaderboard submission: the handler subscribed to the battle
 * controller drops non-final stages, builds a board key and passes key and time to the
 * game-service handler. The key comes from the route table in the settings, which is read again on
 * each call, so nothing is cached here. A missing handler or a std::exception thrown while
 * submitting ends in a logged warning.
 */
#include "game/services/ScLeaderboardsListener.h"

#include <cstdint>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/battle/BattleController.h"
#include "game/frame/MainController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"

namespace {
constexpr const char* kRouteTable = "gameServices.leaderboardRoutes";
}

engine::Routine ScLeaderboardsListener::RegisterListeners() {
    while (!MainController::Instance()) co_await engine::NextFrame{};
    if (BattleController* battle = BattleController::Instance()) {
        // Removing first keeps a repeated registration from leaving two subscriptions, which would
        // submit each win twice.
        battle->OnSetStageComplete.RemoveListener(this, &ScLeaderboardsListener::Instance_OnSetStageComplete);
        battle->OnSetStageComplete.AddListener(this, &ScLeaderboardsListener::Instance_OnSetStageComplete);
    }
}

void ScLeaderboardsListener::RemoveListeners() {
    if (BattleController* battle = BattleController::Instance())
        battle->OnSetStageComplete.RemoveListener(this, &ScLeaderboardsListener::Instance_OnSetStageComplete);
}

void ScLeaderboardsListener::Instance_OnSetStageComplete(SelectedLevel selectedLevel, float gameTime) {
    // Only a route's final counts; the quest flag plays no part.
    if (!selectedLevel.isFinal) return;
    const std::string key = GetLeaderboardId(selectedLevel);
    // The cast drops the fraction: 83.9 becomes 83.
    const auto seconds = static_cast<std::int64_t>(gameTime);
    try {
        const auto& handler = Quillora::GameServices::GameServiceManager::gameServiceHandler;
        if (!handler) {
            engine::Log::Warning("Leaderboard: no game-service handler to submit to");
            return;
        }
        handler->SubmitTimeToLeaderboard(key, seconds);
    } catch (const std::exception&) {
        engine::Log::Warning("Not able to submit leaderboard " + selectedLevel.levelName());
    }
}

std::string ScLeaderboardsListener::GetLeaderboardId(const SelectedLevel& selectedLevel) const {
    return LeaderboardKey(selectedLevel.levelName(), selectedLevel.stage);
}

std::string ScLeaderboardsListener::LeaderboardKey(std::string_view routeName, int stage) {
    const nlohmann::ordered_json* table = engine::Settings::Get().Value(kRouteTable);
    const std::string name(routeName);
    // A missing setting, a table that is not an object, an absent route and a non-string entry all
    // fall through to the warning and the empty key.
    if (table && table->is_object()) {
        auto it = table->find(name);
        if (it != table->end() && it->is_string()) {
            const std::string key = "leaderboard_" + it->get<std::string>();
            // With route key "forest", stage 0 gives "leaderboard_forest" and stage 1 gives
            // "leaderboard_forest_hard".
            return stage == 0 ? key : key + "_hard";
        }
    }
    engine::Log::Warning("selectedLevel.levelName: " + name + " has no leaderboard in the route table");
    return "";
}
