#pragma once
// The game-service handler of the Android build, on the platform's game-service stand-in.
// Sign-in: the state goes Connecting, and when the platform answers the attempt's callback runs
// first, then the state becomes Connected or Disconnected, then the connected event is raised.
// There is no time-out and no retry. Log-out revokes the sign-in and, once the platform has done
// so, sets Disconnected and raises the disconnected event. The platform's answers are bound to a
// token that the handler cancels when it goes, so no answer reaches a handler that is gone.
#include <functional>
#include <string>

#include "engine/net/CancelToken.h"
#include "game/services/IGameServiceHandler.h"

namespace Quillora::GameServices::GooglePlay {

class OrvexMobileProGooglePlayHandler : public IGameServiceHandler {
  public:
    OrvexMobileProGooglePlayHandler();
    ~OrvexMobileProGooglePlayHandler() override;

    State currentState = State::None;
    bool gameServiceEnabled = false;

    void Init(bool initViaAccessFunction, std::function<void(bool)> onInitComplete) override;
    State GetCurrentState() override { return currentState; }
    bool IsConnected() override;
    void ShowAchsUI() override;
    /// The platform id comes from the settings table "gameServices.achievementIds"; a name
    /// without one is logged and not submitted.
    void SubmitAchievement(const std::string& name) override;
    /// The platform achievement id of an achievement name; empty when the table has none.
    static std::string GetAchievementId(const std::string& name);
    void EnableGameServiceState() override;
    void DisableGameServiceState() override;

    /// One sign-in attempt; callback (may be empty) hears the success flag.
    void ConnectToGooglePlay(std::function<void(bool)> callback);
    /// Revokes the sign-in; Disconnected and the disconnected event follow the platform's answer.
    void LogOut();
    /// The chooser's positive answer: the platform's screen of all leaderboards.
    void OnAchLeadSelectDialogYes();
    /// The chooser's negative answer: the platform's achievements screen.
    void OnAchLeadSelectDialogNo();

  private:
    engine::net::CancelToken token_ = engine::net::CancelToken::Make();
};

}  // namespace Quillora::GameServices::GooglePlay
