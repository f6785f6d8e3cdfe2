#include "game/services/OrvexMobileProGooglePlayHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "game/services/QMobileNativeMessage.h"

namespace Quillora::GameServices::GooglePlay {

using engine::platform::Binding;
using engine::platform::GameServiceScreen;

OrvexMobileProGooglePlayHandler::OrvexMobileProGooglePlayHandler() = default;

OrvexMobileProGooglePlayHandler::~OrvexMobileProGooglePlayHandler() {
    token_.Cancel();
}

void OrvexMobileProGooglePlayHandler::Init(bool initViaAccessFunction,
                                           std::function<void(bool)> onInitComplete) {
    if (!engine::platform::Network::Get().reachable()) return;
    gameServiceEnabled = true;
    if (IsConnected()) {
        if (onInitComplete) onInitComplete(true);
        return;
    }
    ConnectToGooglePlay(initViaAccessFunction ? std::move(onInitComplete) : std::function<void(bool)>{});
}

bool OrvexMobileProGooglePlayHandler::IsConnected() {
    return engine::platform::Network::Get().reachable() && gameServiceEnabled &&
           currentState == State::Connected;
}

void OrvexMobileProGooglePlayHandler::ConnectToGooglePlay(std::function<void(bool)> callback) {
    currentState = State::Connecting;
    // The token dies with the handler, so the raw pointer is only used while the handler lives.
    engine::platform::GameServices::Get().SignIn(Binding::To(token_), [this, callback](bool ok) {
        if (callback) callback(ok);
        currentState = ok ? State::Connected : State::Disconnected;
        OnConnectedEventHandler.Invoke();
    });
}

void OrvexMobileProGooglePlayHandler::LogOut() {
    engine::platform::GameServices::Get().Revoke(Binding::To(token_), [this] {
        currentState = State::Disconnected;
        OnDisconnectedEventHandler.Invoke();
    });
}

void OrvexMobileProGooglePlayHandler::EnableGameServiceState() {
    gameServiceEnabled = true;
    Init(false, {});
}

void OrvexMobileProGooglePlayHandler::DisableGameServiceState() {
    gameServiceEnabled = false;
    LogOut();
}

void OrvexMobileProGooglePlayHandler::ShowAchsUI() {
    if (!IsConnected()) return;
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

std::string OrvexMobileProGooglePlayHandler::GetAchievementId(const std::string& name) {
    // Dotted keys: an achievement name holds no dot, so it cannot reach outside the table.
    if (name.empty() || name.find('.') != std::string::npos) return {};
    return engine::Settings::Get().GetString("gameServices.achievementIds." + name);
}

void OrvexMobileProGooglePlayHandler::SubmitAchievement(const std::string& name) {
    if (!IsConnected()) return;
    const std::string id = GetAchievementId(name);
    if (id.empty()) {
        engine::Log::Warningf("Game service: the achievement '{}' has no platform id; it is not submitted",
                              name);
        return;
    }
    engine::platform::GameServices::Get().UnlockAchievement(id);
}

void OrvexMobileProGooglePlayHandler::OnAchLeadSelectDialogYes() {
    engine::platform::GameServices::Get().ShowScreen(GameServiceScreen::Leaderboards, Binding::To(token_),
                                                     [](bool ok, const std::string& error) {
                                                         if (!ok) engine::Log::Error(error);
                                                     });
}

void OrvexMobileProGooglePlayHandler::OnAchLeadSelectDialogNo() {
    engine::platform::GameServices::Get().ShowScreen(
        GameServiceScreen::Achievements, Binding::To(token_), [](bool ok, const std::string& error) {
            if (!ok) engine::Log::Error("Failed to Get Achievements Intent " + error);
        });
}

}  // namespace Quillora::GameServices::GooglePlay
