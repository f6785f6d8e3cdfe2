#pragma once
// The game-service handler of an iOS build, on the platform's Game Center calls. It shares the
// Android handler's rules but for these: keys are Game Center identifiers as they are; score and
// achievement reports log their outcome; times go out in seconds; the availability check always
// passes and asking to make the service available never answers; disabling only clears the
// run's switch (LogOut does nothing), so enabling again finds the state still Connected. A
// player-data request answers only when Game Center has a local player.
#include <functional>
#include <string>

#include "engine/net/CancelToken.h"
#include "game/services/IGameServiceHandler.h"

namespace Quillora::GameServices::GooglePlay {

class OrvexMobileProIOSHandler : public IGameServiceHandler {
  public:
    ~OrvexMobileProIOSHandler() override { token_.Cancel(); }

    bool requestedCachedPlayerData = false;
    Player cachedPlayerData;
    State currentState = State::None;
    bool gameServiceEnabled = false;

    void Init(bool initViaAccessFunction, std::function<void(bool)> onInitComplete) override;
    bool IsGameServiceAvailable() override { return true; }
    void MakeGameServiceAvailable(std::function<void(bool)> callback) override;
    bool IsSignedIn() override { return IsConnected(); }
    void RequestPlayerData(std::function<void(Player)> callback) override;
    Player GetPlayerData() override;
    State GetCurrentState() override { return currentState; }
    bool IsConnected() override;
    void ShowAchsUI() override;
    void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) override;
    void SubmitTimeToLeaderboard(const std::string& leaderboardId, std::int64_t score) override;
    void EnableGameServiceState() override;
    void DisableGameServiceState() override;
    void SubmitAchievement(const std::string& achievementName) override;

    /// One authentication of the local player; callback (may be empty) hears the success flag.
    void ConnectToIOS(std::function<void(bool)> callback);
    /// Nothing: Game Center has no log-out.
    void LogOut() {}
    /// The chooser's positive answer: Game Center's leaderboards.
    void OnAchLeadSelectDialogYes();
    /// The chooser's negative answer: Game Center's achievements.
    void OnAchLeadSelectDialogNo();

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::GameServices::GooglePlay
