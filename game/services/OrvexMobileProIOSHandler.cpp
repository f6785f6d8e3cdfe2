/*
 * Signs the local player in to Game Center and passes scores, achievements and screen requests on
 * to it. Init leads to ConnectToIOS, whose answer moves currentState from Connecting to Connected
 * or Disconnected. IsConnected combines that state with the network and the gameServiceEnabled
 * switch; the submit methods and ShowAchsUI return at once while it is false, so a sign-in has to
 * finish before they have an effect. Platform calls are bound to token_, which ties their answers
 * to the handler's lifetime.
 */
#include "game/services/OrvexMobileProIOSHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "game/services/QMobileNativeMessage.h"

namespace Quillora::GameServices::GooglePlay {

using engine::platform::Binding;
using engine::platform::GameServiceScreen;

void OrvexMobileProIOSHandler::Init(bool initViaAccessFunction, std::function<void(bool)> onInitComplete) {
    // Without a network the call ends here: no state changes, and onInitComplete is not called.
    if (!engine::platform::Network::Get().reachable()) return;
    gameServiceEnabled = true;
    // This test needs the switch set just above. After a disable and enable the state is still
    // Connected, so the answer is immediate and no second authentication starts.
    if (IsConnected()) {
        if (onInitComplete) onInitComplete(true);
        return;
    }
    // Only an Init with initViaAccessFunction set hears the outcome of a new attempt; otherwise an
    // empty function goes on and the callback is dropped.
    ConnectToIOS(initViaAccessFunction ? std::move(onInitComplete) : std::function<void(bool)>{});
}

void OrvexMobileProIOSHandler::MakeGameServiceAvailable(std::function<void(bool)> /*callback*/) {}

bool OrvexMobileProIOSHandler::IsConnected() {
    return engine::platform::Network::Get().reachable() && gameServiceEnabled &&
           currentState == State::Connected;
}

void OrvexMobileProIOSHandler::ConnectToIOS(std::function<void(bool)> callback) {
    currentState = State::Connecting;
    engine::platform::GameServices::Get().Authenticate(
        Binding::To(token_), [this, callback](bool ok, int code, const std::string& message) {
            // Runs before the state changes, so code inside the callback still sees Connecting and
            // IsConnected() is false; a score submitted from there would be dropped.
            if (callback) callback(ok);
            if (ok) {
                engine::Log::Info("Authenticate is succeeded!");
                currentState = State::Connected;
            } else {
                engine::Log::Info("Authenticate is failed! Error with code: " + std::to_string(code) +
                                  " and description: " + message);
                currentState = State::Disconnected;
            }
            // Raised after a failure as well as a success, so a listener has to read the state to
            // tell which it was.
            OnConnectedEventHandler.Invoke();
        });
}

void OrvexMobileProIOSHandler::EnableGameServiceState() {
    gameServiceEnabled = true;
    Init(false, {});
}

void OrvexMobileProIOSHandler::DisableGameServiceState() {
    // currentState is left alone; IsConnected turns false through the switch.
    gameServiceEnabled = false;
}

void OrvexMobileProIOSHandler::RequestPlayerData(std::function<void(Player)> callback) {
    // Set before the id is looked up, so GetPlayerData stops logging its error after the first
    // request, even one that found no local player.
    requestedCachedPlayerData = true;
    const std::optional<std::string> id = engine::platform::GameServices::Get().LocalPlayerId();
    if (!id) return;
    cachedPlayerData.playerId = *id;
    if (callback) callback(cachedPlayerData);
}

Player OrvexMobileProIOSHandler::GetPlayerData() {
    if (!requestedCachedPlayerData)
        engine::Log::Error("Please call method RequestPlayerData() before using GetPlayerData");
    return cachedPlayerData;
}

void OrvexMobileProIOSHandler::ShowAchsUI() {
    if (!IsConnected()) return;
    // The dialog's buttons are not bound to token_ as the platform calls are. The lambdas carry
    // their own copy and test it before using this, because the handler may be gone when the
    // player answers.
    engine::net::CancelToken token = token_;
    QMobileNativeDialog(
        "ach_and_lead", "ach_and_lead_msg", "leaderboard", "achievements",
        [this, token] {
            if (!token.cancelled()) OnAchLeadSelectDialogYes();
        },
        [this, token] {
            if (!token.cancelled()) OnAchLeadSelectDialogNo();
        });
}

void OrvexMobileProIOSHandler::OnAchLeadSelectDialogYes() {
    engine::platform::GameServices::Get().ShowScreen(GameServiceScreen::Leaderboards, Binding::To(token_),
                                                     {});
}

void OrvexMobileProIOSHandler::OnAchLeadSelectDialogNo() {
    engine::platform::GameServices::Get().ShowScreen(GameServiceScreen::Achievements, Binding::To(token_),
                                                     {});
}

void OrvexMobileProIOSHandler::SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    if (!IsConnected()) return;
    engine::platform::GameServices::Get().ReportScore(
        leaderboardId, score, 1, Binding::To(token_), [](bool ok, int code, const std::string& message) {
            if (ok)
                engine::Log::Info("Score Report Success");
            else
                engine::Log::Info("Score Report failed! Code: " + std::to_string(code) +
                                  " Message: " + message);
        });
}

void OrvexMobileProIOSHandler::SubmitTimeToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    SubmitLeaderboard(leaderboardId, score);
}

void OrvexMobileProIOSHandler::SubmitAchievement(const std::string& achievementName) {
    if (!IsConnected()) return;
    // The name is captured by value because the report's answer may come after the caller's string
    // has gone.
    engine::platform::GameServices::Get().ReportAchievement(
        achievementName, 100.0, Binding::To(token_),
        [achievementName](bool ok, int code, const std::string& message) {
            if (ok)
                engine::Log::Info("Achievement reported:" + achievementName);
            else
                engine::Log::Errorf("Achievement report failed! Code: {} Message: {}", code, message);
        });
}

}  // namespace Quillora::GameServices::GooglePlay
