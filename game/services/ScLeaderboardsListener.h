#pragma once
// Submits the run's time, in whole seconds, to the route's leaderboard when the knight wins a
// route's final stage: one board for the normal and one for the hard final. It sits in the main
// scene and listens to the battle's stage-won event while it is enabled; the game-service handler
// turns the seconds into the platform's unit and drops the call when the player is not connected.
//
// The route table is data (setting "gameServices.leaderboardRoutes": route name as the catalogue
// spells it -> route key); the match is exact and case-sensitive.
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/BaseListener.h"
#include "game/records/SelectedLevel.h"

class ScLeaderboardsListener : public Quillora::BaseListener {
  public:
    void Init() override {}
    /// Waits for the main controller, then subscribes to the stage-won event exactly once.
    engine::Routine RegisterListeners() override;
    /// Unsubscribes when the battle controller exists.
    void RemoveListeners() override;

    /// The stage-won handler: a final stage submits its truncated time.
    void Instance_OnSetStageComplete(SelectedLevel selectedLevel, float gameTime);
    /// "leaderboard_<route key>", with "_hard" for any stage index but 0; empty (logged) for a
    /// route the table does not hold.
    std::string GetLeaderboardId(const SelectedLevel& selectedLevel) const;
    /// The same from a route name and stage index.
    static std::string LeaderboardKey(std::string_view routeName, int stage);

    std::string_view typeName() const override { return "ScLeaderboardsListener"; }
};
