/*
 * Connects the game to Google Play game services and sends scores, achievements and player
 * requests there. Init or EnableGameServiceState starts the sign-in, whose answer sets
 * currentState; IsConnected combines that state with the enabled flag and the network, and gates
 * the submissions and the choice dialog. Game keys become store ids through the settings before
 * they are sent. Platform answers are bound to token_, which the destructor cancels.
 */
#include "game/services/OrvexMobileProGooglePlayHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "game/services/QMobileNativeMessage.h"

namespace Quillora::GameServices::GooglePlay {

using engine::platform::Binding;
using engine::platform::GameServiceScreen;

namespace {
/// A key of a settings table; the match is exact. Settings paths are dotted, so a key with a dot
/// could reach outside its table: none of the console's keys has one.
std::string StoreId(const char* table, const std::string& key) {
    // An empty key would leave a path ending in a dot, so it gives an empty id like a dotted key
    // does.
    if (key.empty() || key.find('.') != std::string::npos) return {};
    return engine::Settings::Get().GetString(std::string(table) + "." + key);
}
}  // namespace

OrvexMobileProGooglePlayHandler::OrvexMobileProGooglePlayHandler() = default;

OrvexMobileProGooglePlayHandler::~OrvexMobileProGooglePlayHandler() {
    token_.Cancel();
}

void OrvexMobileProGooglePlayHandler::Init(bool initViaAccessFunction,
                                           std::function<void(bool)> onInitComplete) {
    // Offline, Init changes nothing and does not run the callback.
    if (!engine::platform::Network::Get().reachable()) return;
    gameServiceEnabled = true;
    if (IsConnected()) {
        if (onInitComplete) onInitComplete(true);
        return;
    }
    // The callback is handed to the sign-in only when initViaAccessFunction is true. With false
    // the sign-in still runs, but the caller hears of it only through the event; the immediate
    // answer above ignores this flag.
    ConnectToGooglePlay(initViaAccessFunction ? std::move(onInitComplete) : std::function<void(bool)>{});
}

bool OrvexMobileProGooglePlayHandler::IsGameServiceAvailable() {
    return engine::platform::GameServices::Get().IsAvailable();
}

void OrvexMobileProGooglePlayHandler::MakeGameServiceAvailable(std::function<void(bool)> callback) {
    engine::platform::GameServices::Get().MakeAvailable(Binding::To(token_), [callback](bool ok) {
        if (callback) callback(ok);
    });
}

bool OrvexMobileProGooglePlayHandler::IsSignedIn() {
    return engine::platform::GameServices::Get().IsSignedIn();
}

bool OrvexMobileProGooglePlayHandler::IsConnected() {
    // currentState alone is not enough: it stays Connected when the network drops, and after
    // DisableGameServiceState until the revocation is answered.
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
    // Set before Init because Init returns early when offline; this way the service counts as
    // enabled even then.
    gameServiceEnabled = true;
    Init(false, {});
}

void OrvexMobileProGooglePlayHandler::DisableGameServiceState() {
    // Clearing the flag first makes IsConnected false at once, while LogOut changes currentState
    // only when the platform answers.
    gameServiceEnabled = false;
    LogOut();
}

void OrvexMobileProGooglePlayHandler::RequestPlayerData(std::function<void(Player)> callback) {
    engine::platform::GameServices::Get().RequestPlayer(
        Binding::To(token_), [this, callback](bool ok, const std::string& id) {
            // Marks that an answer came, not that it succeeded: a failed request sets this too and
            // empties the cached id. Before the first answer, GetPlayerData logs an error and
            // returns the default record.
            requestedCachedPlayerData = true;
            cachedPlayerData.playerId = ok ? id : std::string();
            if (callback) callback(cachedPlayerData);
        });
}

Player OrvexMobileProGooglePlayHandler::GetPlayerData() {
    if (!requestedCachedPlayerData)
        engine::Log::Error("Please call method RequestPlayerData() before using GetPlayerData");
    return cachedPlayerData;
}

void OrvexMobileProGooglePlayHandler::ShowAchsUI() {
    if (!IsConnected()) return;
    // The dialog call takes no Binding, so each button checks a captured copy of the token before
    // it touches this; the handler may be gone by the time the player taps.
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

std::string OrvexMobileProGooglePlayHandler::GetGoogleLeaderboardId(const std::string& key) {
    return StoreId("gameServices.leaderboardIds", key);
}

std::string OrvexMobileProGooglePlayHandler::GetGoogleAchievementId(const std::string& name) {
    return StoreId("gameServices.achievementIds", name);
}

void OrvexMobileProGooglePlayHandler::SubmitLeaderboard(const std::string& leaderboardId,
                                                        std::int64_t score) {
    if (!IsConnected()) return;
    engine::platform::GameServices::Get().SubmitScore(GetGoogleLeaderboardId(leaderboardId), score, "");
}

void OrvexMobileProGooglePlayHandler::SubmitTimeToLeaderboard(const std::string& leaderboardId,
                                                              std::int64_t score) {
    // Google Play time leaderboards count in milliseconds, so the value is scaled up from seconds:
    // 75 is sent as 75000. The connection check happens in SubmitLeaderboard.
    SubmitLeaderboard(leaderboardId, score * 1000);
}

void OrvexMobileProGooglePlayHandler::SubmitAchievement(const std::string& achievementName) {
    // Without a connection the unlock is dropped; nothing is queued for a later attempt, and the
    // same holds for scores.
    if (!IsConnected()) return;
    engine::platform::GameServices::Get().UnlockAchievement(GetGoogleAchievementId(achievementName));
}

void OrvexMobileProGooglePlayHandler::OnAchLeadSelectDialogYes() {
    // The first button, labelled "leaderboard", leads here and the second to the achievements.
    // IsConnected was checked when the dialog opened and is not checked again, so a connection
    // lost meanwhile has to show up as a failed answer.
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
