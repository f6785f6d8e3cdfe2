#pragma once
// The game-service handler of the Android build, on the platform's game-service stand-in.
// Sign-in: the state goes Connecting, and when the platform answers the attempt's callback runs
// first, then the state becomes Connected or Disconnected, then the connected event is raised.
// There is no time-out and no retry; an Init while an attempt runs starts a second one. Log-out
// revokes the sign-in and, once the platform has done so, sets Disconnected and raises the
// disconnected event. Keys map to the console's store ids through the settings tables
// "gameServices.leaderboardIds" and "gameServices.achievementIds"; a key without one goes out
// with an empty id, which the platform drops. Scores and unlocks are not checked afterwards.
// The platform's answers are bound to a token that the handler cancels when it goes.
#include <functional>
#include <string>

#include "engine/net/CancelToken.h"
#include "game/services/IGameServiceHandler.h"

namespace Quillora::GameServices::GooglePlay {

class OrvexMobileProGooglePlayHandler : public IGameServiceHandler {
  public:
    OrvexMobileProGooglePlayHandler();
    ~OrvexMobileProGooglePlayHandler() override;

    bool requestedCachedPlayerData = false;
    Player cachedPlayerData;
    State currentState = State::None;
    bool gameServiceEnabled = false;

    void Init(bool initViaAccessFunction, std::function<void(bool)> onInitComplete) override;
    bool IsGameServiceAvailable() override;
    void MakeGameServiceAvailable(std::function<void(bool)> callback) override;
    bool IsSignedIn() override;
    void RequestPlayerData(std::function<void(Player)> callback) override;
    Player GetPlayerData() override;
    State GetCurrentState() override { return currentState; }
    bool IsConnected() override;
    void ShowAchsUI() override;
    void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) override;
    /// Submitted in milliseconds, as the platform keeps times.
    void SubmitTimeToLeaderboard(const std::string& leaderboardId, std::int64_t score) override;
    void EnableGameServiceState() override;
    void DisableGameServiceState() override;
    void SubmitAchievement(const std::string& achievementName) override;

    /// One sign-in attempt; callback (may be empty) hears the success flag.
    void ConnectToGooglePlay(std::function<void(bool)> callback);
    /// Revokes the sign-in; Disconnected and the disconnected event follow the platform's answer.
    void LogOut();
    /// The chooser's positive answer: the platform's screen of all leaderboards.
    void OnAchLeadSelectDialogYes();
    /// The chooser's negative answer: the platform's achievements screen.
    void OnAchLeadSelectDialogNo();
    /// The store id of a leaderboard key; empty when the table has none.
    static std::string GetGoogleLeaderboardId(const std::string& key);
    /// The store id of an achievement name; empty when the table has none.
    static std::string GetGoogleAchievementId(const std::string& name);

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::GameServices::GooglePlay
