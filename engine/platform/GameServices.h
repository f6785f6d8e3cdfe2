#pragma once
// The phone's game service: availability, sign-in and revoke, the signed-in player, achievements,
// leaderboards and their screens.
//
// Rules:
// - Sign-in, revoke, the player request, making the service available and opening a screen
//   answer after replyFrames() frames (kNever: never), each bound to its caller. Sign-in fails
//   while the network is not reachable or when a test says so.
// - Whether this device has a signed-in account is device state (<data>/platform); the account
//   itself, with its player id, unlocked achievements and best scores, is cloud state, so a second
//   device on the same cloud folder signs in to the same player.
// - Unlocks and score submissions are fire-and-forget, as on the phone: they are taken only while
//   an account is signed in and the network is reachable, and are otherwise dropped with no
//   answer. A leaderboard keeps each player's best (highest) score. An empty store id names
//   nothing on the console: it is dropped silently.
// - Game Center's calls (the iOS side) answer with a success flag, an error code and a message:
//   authenticating the local player fails while the network is not reachable or when a test
//   says so; a score or achievement report fails without a signed-in player, while offline or
//   when a test says so. A successful report is taken as a submission or an unlock is.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

/// One accepted leaderboard submission.
struct ScoreSubmission {
    std::string leaderboardId;
    std::int64_t score = 0;
    std::string tag;
};

enum class GameServiceScreen { Leaderboards, Achievements };

class GameServices : public Service {
  public:
    using BoolReply = std::function<void(bool)>;
    /// ok, the player id (empty on failure).
    using PlayerReply = std::function<void(bool, const std::string&)>;
    /// ok, the error text (empty on success).
    using ScreenReply = std::function<void(bool, const std::string&)>;
    /// ok, Game Center's error code and message (0 and empty on success).
    using ReportReply = std::function<void(bool, int, const std::string&)>;

    /// The availability check of the phone's services (true unless a test says otherwise).
    bool IsAvailable() const { return available_; }
    /// Asks the phone to make the services available; answers whether they now are.
    void MakeAvailable(Binding binding, BoolReply reply);

    /// Starts a sign-in; answers the success flag. A sign-in while one runs starts another.
    void SignIn(Binding binding, BoolReply reply);
    /// Revokes the sign-in; answers once this device has no signed-in account.
    void Revoke(Binding binding, std::function<void()> reply);
    /// True when this device has a last signed-in account.
    bool IsSignedIn();
    /// Asks for the signed-in player; fails (empty id) when none is signed in.
    void RequestPlayer(Binding binding, PlayerReply reply);

    /// Unlocks an achievement by store id (fire-and-forget).
    void UnlockAchievement(const std::string& achievementId);
    /// Submits a score to a leaderboard by store id (fire-and-forget).
    void SubmitScore(const std::string& leaderboardId, std::int64_t score, const std::string& tag = "");
    /// Opens the platform's screen of all leaderboards or of the achievements.
    void ShowScreen(GameServiceScreen screen, Binding binding, ScreenReply reply);

    /// Game Center: authenticates the local player (signs this device in).
    void Authenticate(Binding binding, ReportReply reply);
    /// Game Center: the local player's id while one is signed in on this device.
    std::optional<std::string> LocalPlayerId();
    /// Game Center: reports a score of a leaderboard by identifier.
    void ReportScore(const std::string& leaderboardId, std::int64_t value, std::int64_t context,
                     Binding binding, ReportReply reply);
    /// Game Center: reports an achievement's progress in percent; 100 unlocks it.
    void ReportAchievement(const std::string& achievementId, double percentComplete, Binding binding,
                           ReportReply reply);

    /// Achievements the account has unlocked.
    std::set<std::string> unlockedAchievements();
    /// The account's best score on a leaderboard, or nullopt.
    std::optional<std::int64_t> bestScore(const std::string& leaderboardId);
    /// Submissions accepted during this run, oldest first.
    const std::vector<ScoreSubmission>& submissions() const { return submissions_; }
    /// Screens opened during this run, oldest first.
    const std::vector<GameServiceScreen>& screensShown() const { return screens_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    void setAvailable(bool available) { available_ = available; }
    /// Whether MakeAvailable succeeds.
    void setCanMakeAvailable(bool can) { canMakeAvailable_ = can; }
    /// Whether sign-in attempts succeed (when the network is reachable).
    void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
    /// Whether opening a screen succeeds.
    void setScreenSucceeds(bool succeeds) { screenSucceeds_ = succeeds; }
    /// Whether Game Center's score and achievement reports succeed (when signed in and online).
    void setReportsSucceed(bool succeeds) { reportsSucceed_ = succeeds; }

    /// The runtime's service, made on first use when Boot did not add one.
    static GameServices& Get();

  private:
    void SetSignedIn(bool signedIn);
    /// Why a Game Center report fails now: its code and message, or code 0.
    std::pair<int, std::string> ReportFailure();
    nlohmann::ordered_json LoadAccount();

    int replyFrames_ = kDefaultReplyFrames;
    bool available_ = true;
    bool canMakeAvailable_ = true;
    bool signInSucceeds_ = true;
    bool screenSucceeds_ = true;
    bool reportsSucceed_ = true;
    std::vector<ScoreSubmission> submissions_;
    std::vector<GameServiceScreen> screens_;
};

}  // namespace engine::platform
