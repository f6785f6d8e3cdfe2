/*
 * Simulates the phone's game service on two JSON files: a device file with the signed-in flag and
 * a cloud file with achievements and best scores. Calls that take a reply post a closure to
 * PlatformReplies, and the state they depend on is read when that closure runs. Unlocks and scores
 * act at once with no reply, and the Game Center reports pass through the same two methods after a
 * check of their own. Each change reads a file, edits it and writes it back, so no account data is
 * cached between calls.
 */
#include "engine/platform/GameServices.h"

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"

namespace engine::platform {
using json = nlohmann::ordered_json;

namespace {
constexpr const char* kDeviceFile = "gameservices.json";
constexpr const char* kAccountFile = "gameservices-account.json";
}  // namespace

void GameServices::MakeAvailable(Binding binding, BoolReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        // Never clears the flag: a service that is already available still answers true when
        // making it available is scripted to fail.
        if (canMakeAvailable_) available_ = true;
        if (reply) reply(available_);
    });
}

void GameServices::SignIn(Binding binding, BoolReply reply) {
    // The outcome is settled when the platform answers, so a test may change it in between.
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        const bool ok = available_ && signInSucceeds_ && Network::Get().reachable();
        // A failed attempt writes nothing, so an earlier sign-in on this device stays in force.
        if (ok) SetSignedIn(true);
        if (reply) reply(ok);
    });
}

void GameServices::Revoke(Binding binding, std::function<void()> reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        // Needs no network and leaves the cloud account alone, so its unlocks and scores are there
        // again after the next sign-in.
        SetSignedIn(false);
        if (reply) reply();
    });
}

bool GameServices::IsSignedIn() {
    json device = ReadJsonObject(DeviceFile(kDeviceFile), "game service");
    return device.contains("signedIn") && device["signedIn"].is_boolean() && device["signedIn"].get<bool>();
}

void GameServices::SetSignedIn(bool signedIn) {
    json device = ReadJsonObject(DeviceFile(kDeviceFile), "game service");
    // Changes one key of the object just read, so other entries in the device file survive.
    device["signedIn"] = signedIn;
    WriteJson(DeviceFile(kDeviceFile), device);
}

void GameServices::RequestPlayer(Binding binding, PlayerReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        const bool ok = IsSignedIn() && Network::Get().reachable();
        const std::string id = ok ? CloudAccountId() : std::string();
        // An empty id counts as a failure even when signed in and online.
        if (reply) reply(ok && !id.empty(), id);
    });
}

// Gives both containers a usable type, so callers can index them without checks. A missing or
// mistyped one is replaced in memory and reaches the file only if the caller writes the account.
json GameServices::LoadAccount() {
    json account = ReadJsonObject(CloudFile(kAccountFile), "game service account");
    if (!account.contains("achievements") || !account["achievements"].is_array())
        account["achievements"] = json::array();
    if (!account.contains("leaderboards") || !account["leaderboards"].is_object())
        account["leaderboards"] = json::object();
    return account;
}

void GameServices::UnlockAchievement(const std::string& achievementId) {
    if (achievementId.empty() || !IsSignedIn() || !Network::Get().reachable()) return;
    json account = LoadAccount();
    // An achievement already in the list ends the call before the write, so none is stored twice.
    for (const auto& a : account["achievements"])
        if (a.is_string() && a.get<std::string>() == achievementId) return;
    account["achievements"].push_back(achievementId);
    WriteJson(CloudFile(kAccountFile), account);
}

void GameServices::SubmitScore(const std::string& leaderboardId, std::int64_t score, const std::string& tag) {
    if (leaderboardId.empty() || !IsSignedIn() || !Network::Get().reachable()) return;
    // Recorded before the comparison with the best: with 500 stored, a score of 300 is listed in
    // submissions() while the file keeps 500.
    submissions_.push_back({leaderboardId, score, tag});
    json account = LoadAccount();
    // A reference into account, so the assignment below is part of what WriteJson saves.
    json& boards = account["leaderboards"];
    if (boards.contains(leaderboardId) && boards[leaderboardId].is_number_integer() &&
        boards[leaderboardId].get<std::int64_t>() >= score)
        return;
    // Also reached when no integer is stored yet, so a first score is kept even if it is zero or
    // negative.
    boards[leaderboardId] = score;
    WriteJson(CloudFile(kAccountFile), account);
}

void GameServices::ShowScreen(GameServiceScreen screen, Binding binding, ScreenReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, screen, reply = std::move(reply)] {
        // An empty text means success. Sign-in is tested first, so a device both signed out and
        // offline reports SIGN_IN_REQUIRED, and only a successful opening is recorded.
        std::string error;
        if (!IsSignedIn())
            error = "SIGN_IN_REQUIRED: no signed-in account";
        else if (!screenSucceeds_ || !Network::Get().reachable())
            error = "NETWORK_ERROR: the screen could not be loaded";
        if (error.empty()) screens_.push_back(screen);
        if (reply) reply(error.empty(), error);
    });
}

void GameServices::Authenticate(Binding binding, ReportReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, reply = std::move(reply)] {
        int code = 0;
        std::string message;
        // The network is tested first, so being offline gives code 3 even if the service is
        // unavailable too.
        if (!Network::Get().reachable()) {
            code = 3;
            message =
                "The requested operation could not be completed due to an error communicating with the "
                "server.";
        } else if (!available_ || !signInSucceeds_) {
            code = 2;
            message = "The requested operation has been cancelled or disabled by the user.";
        }
        if (code == 0) SetSignedIn(true);
        if (reply) reply(code == 0, code, message);
    });
}

std::optional<std::string> GameServices::LocalPlayerId() {
    // Unlike RequestPlayer this does not ask for the network, so the id is also given offline.
    if (!IsSignedIn()) return std::nullopt;
    return CloudAccountId();
}

std::pair<int, std::string> GameServices::ReportFailure() {
    // Sign-in comes before the network here, the reverse of Authenticate: signed out and offline
    // gives 6, not 3.
    if (!IsSignedIn())
        return {6,
                "The requested operation could not be completed because local player has not been "
                "authenticated."};
    if (!Network::Get().reachable() || !reportsSucceed_)
        return {
            3,
            "The requested operation could not be completed due to an error communicating with the server."};
    return {0, {}};
}

void GameServices::ReportScore(const std::string& leaderboardId, std::int64_t value, std::int64_t context,
                               Binding binding, ReportReply reply) {
    (void)context;  // kept with the score on the console; nothing here reads it back
    PlatformReplies::Get().Post(replyFrames_, std::move(binding),
                                [this, leaderboardId, value, reply = std::move(reply)] {
                                    auto [code, message] = ReportFailure();
                                    // SubmitScore repeats the sign-in and network checks, which
                                    // have just passed. An empty leaderboard id is dropped there,
                                    // yet the reply still reports success.
                                    if (code == 0) SubmitScore(leaderboardId, value);
                                    if (reply) reply(code == 0, code, message);
                                });
}

void GameServices::ReportAchievement(const std::string& achievementId, double percentComplete,
                                     Binding binding, ReportReply reply) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding),
                                [this, achievementId, percentComplete, reply = std::move(reply)] {
                                    auto [code, message] = ReportFailure();
                                    // Partial progress is not stored: 99.5 answers success and
                                    // leaves the achievement locked.
                                    if (code == 0 && percentComplete >= 100.0)
                                        UnlockAchievement(achievementId);
                                    if (reply) reply(code == 0, code, message);
                                });
}

std::set<std::string> GameServices::unlockedAchievements() {
    std::set<std::string> out;
    // Reads the cloud account whether or not this device is signed in.
    const json account = LoadAccount();
    for (const auto& a : account["achievements"])
        if (a.is_string()) out.insert(a.get<std::string>());
    return out;
}

std::optional<std::int64_t> GameServices::bestScore(const std::string& leaderboardId) {
    json account = LoadAccount();
    const json& boards = account["leaderboards"];
    // Testing contains first matters, because boards is const and must not be indexed with a
    // missing key.
    if (!boards.contains(leaderboardId) || !boards[leaderboardId].is_number_integer()) return std::nullopt;
    return boards[leaderboardId].get<std::int64_t>();
}

GameServices& GameServices::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<GameServices>();
    if (!s) s = &rt.AddService(std::make_unique<GameServices>());
    return *s;
}

}  // namespace engine::platform
