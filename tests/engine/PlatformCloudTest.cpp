// The phone's game service and its cloud stand-ins: answers after counted frames (or never),
// dropped for gone owners; sign-in; saved games with their conflict policy; the key-value store;
// and two devices (two data folders, one cloud folder) seeing one account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/CloudKeyValueStore.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformReplies.h"
#include "engine/platform/SavedGames.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::platform;
namespace fs = std::filesystem;

namespace {

// Copies byte for byte, zeros included, because the range comes from the string's own length; Text
// is the reverse.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
std::string Text(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// Calls to the services answer through callbacks some frames later, so the helpers here all ask,
// step replyFrames() frames and then read what the callback stored. The callbacks write to locals
// by reference, so the answer has to arrive before the helper returns.
class PlatformCloudTest : public testing_support::EngineFixture {
  protected:
    // The extra folders are removed after the base class has torn down. The error_code overload
    // keeps a failed removal from throwing.
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        for (const auto& d : extraDirs_) fs::remove_all(d, ec);
    }

    /// Boots a device on its own data folder whose settings point at `cloud`.
    void BootDevice(const std::string& data, const std::string& cloud) {
        // The previous device's runtime is let go before the next one boots. Service references
        // taken earlier should not be used past this point; the tests call Get() again instead.
        runtime_.reset();
        // The stream is a temporary, so it is closed and the settings are on disk at the end of
        // this statement, before Boot is given the folder. The data folder must already exist.
        std::ofstream(fs::path(data) / "settings.json")
            << R"({"platform":{"cloudDir":")" << cloud << R"("}})";
        RuntimeConfig config;
        config.dataDir = data;
        config.seed = 12345;
        runtime_ = Boot(config);
        // Set after each boot, so both devices run on the same fixed date.
        Clock::SetFixed(testing_support::kFixedDateMs, 0);
    }
    std::string NewDir() {
        // Each folder is recorded as it is made, which is what gets it deleted in TearDown.
        extraDirs_.push_back(testing_support::MakeTempDir("satchelier-platform"));
        return extraDirs_.back();
    }
    // Precondition for most saved-game calls. The optional tells a missing answer from a refusal,
    // and both fail the check. ASSERT_EQ only leaves this helper, so the calling test goes on
    // after a failure.
    void SignIn() {
        std::optional<bool> ok;
        GameServices::Get().SignIn({}, [&](bool r) { ok = r; });
        StepFrames(GameServices::Get().replyFrames());
        ASSERT_EQ(ok, true);
    }
    /// Opens, writes and commits one snapshot; returns the commit's flag.
    bool Commit(const std::string& name, const std::string& data, std::int64_t progress,
                ConflictPolicy policy = ConflictPolicy::HighestProgress) {
        // Filled only when the open succeeds, so a refused open ends below with false and nothing
        // is written.
        std::optional<Snapshot> snap;
        SavedGames::Get().Open(name, true, policy, {}, [&](bool ok, const Snapshot& s, const std::string&) {
            if (ok) snap = s;
        });
        StepFrames(SavedGames::Get().replyFrames());
        if (!snap) return false;
        // Write changes the local snapshot; the bytes reach the cloud only through CommitAndClose.
        snap->Write(Bytes(data));
        std::optional<bool> committed;
        SavedGames::Get().CommitAndClose(*snap, {"Cloud Save", progress}, {},
                                         [&](bool ok, const std::string&) { committed = ok; });
        StepFrames(SavedGames::Get().replyFrames());
        // A commit that got no answer counts as failed.
        return committed.value_or(false);
    }
    // The success flag is ignored, so an empty list can also mean a refused fetch. Callers sign in
    // first to make empty mean that there are no saves.
    std::vector<SnapshotMetadata> FetchAll() {
        std::vector<SnapshotMetadata> list;
        SavedGames::Get().FetchAll({}, [&](bool, const std::vector<SnapshotMetadata>& l) { list = l; });
        StepFrames(SavedGames::Get().replyFrames());
        return list;
    }
    // Three outcomes stay apart in one string: the saved text, "<failed>" for a refusal, and "<no
    // answer>" when the callback did not run in time.
    std::string LoadText(const SnapshotMetadata& meta) {
        std::string out = "<no answer>";
        SavedGames::Get().Load(
            meta, {}, [&](bool ok, const std::vector<std::uint8_t>& d) { out = ok ? Text(d) : "<failed>"; });
        StepFrames(SavedGames::Get().replyFrames());
        return out;
    }

    // Folders made by NewDir, owned by the test and deleted in TearDown.
    std::vector<std::string> extraDirs_;
};

TEST_F(PlatformCloudTest, RepliesComeAfterTheirFramesAndNeverInsideTheCall) {
    auto& replies = PlatformReplies::Get();
    std::vector<std::string> got;
    // A delay of 0 still waits for the next frame, so this one reports frame 1, while the delay of
    // 3 reports frame 3.
    replies.Post(0, {}, [&] { got.push_back("zero@" + std::to_string(Time::frameCount())); });
    replies.Post(3, {}, [&] { got.push_back("three@" + std::to_string(Time::frameCount())); });
    replies.Post(kNever, {}, [&] { got.push_back("never"); });
    EXPECT_TRUE(got.empty()) << "an answer never runs inside the call that asked";
    // Far beyond the longest counted delay, so a reply posted with kNever would have shown up if
    // it were merely late.
    StepFrames(200);
    EXPECT_EQ(got, (std::vector<std::string>{"zero@1", "three@3"}));
}

// Three equal requests differ only in their binding, so the counts show what the binding alone
// decides.
TEST_F(PlatformCloudTest, AnswersForGoneOwnersOrCancelledTokensAreDropped) {
    auto* owner = GameObject::Create("Caller");
    auto token = net::CancelToken::Make();
    int ownerAnswers = 0, tokenAnswers = 0, keptAnswers = 0;
    auto& games = GameServices::Get();
    games.SignIn(Binding::To(owner), [&](bool) { ++ownerAnswers; });
    games.SignIn(Binding::To(token), [&](bool) { ++tokenAnswers; });
    // No variable here keeps this token, but it is never cancelled, so its answer must still come.
    games.SignIn(Binding::To(net::CancelToken::Make()), [&](bool) { ++keptAnswers; });
    // Owner and token were both good when the calls were made and end only afterwards. The binding
    // therefore has to be checked when the answer is delivered, not just when it is asked for.
    Object::Destroy(owner);
    token.Cancel();
    StepFrames(games.replyFrames());
    EXPECT_EQ(ownerAnswers, 0);
    EXPECT_EQ(tokenAnswers, 0);
    EXPECT_EQ(keptAnswers, 1);
}

TEST_F(PlatformCloudTest, SignInFollowsNetworkAndTestSwitchAndIsKeptOnTheDevice) {
    auto& games = GameServices::Get();
    std::vector<bool> results;
    Network::Get().setReachability(NetworkReachability::NotReachable);
    games.SignIn({}, [&](bool ok) { results.push_back(ok); });
    StepFrames(games.replyFrames());
    // Back online before the switch is turned off, so the second refusal can only come from the
    // switch.
    Network::Get().setReachability(NetworkReachability::ViaCarrierDataNetwork);
    games.setSignInSucceeds(false);
    games.SignIn({}, [&](bool ok) { results.push_back(ok); });
    StepFrames(games.replyFrames());
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_FALSE(games.IsSignedIn());

    games.setSignInSucceeds(true);
    SignIn();
    // The account must be read back from the device's data. The reference taken at the top belongs
    // to the time before the restart, hence the fresh Get() calls from here on.
    Restart();
    EXPECT_TRUE(GameServices::Get().IsSignedIn()) << "the last signed-in account survives a restart";

    bool revoked = false;
    GameServices::Get().Revoke({}, [&] { revoked = true; });
    StepFrames(GameServices::Get().replyFrames());
    EXPECT_TRUE(revoked);
    EXPECT_FALSE(GameServices::Get().IsSignedIn());
}

// The same calls are made signed out and then signed in. Unlocking and submitting take no
// callback, so their effect is read from the service's own records.
TEST_F(PlatformCloudTest, PlayerAchievementsAndScoresNeedASignedInAccount) {
    auto& games = GameServices::Get();
    std::optional<std::pair<bool, std::string>> player;
    games.RequestPlayer({}, [&](bool ok, const std::string& id) { player = {ok, id}; });
    games.UnlockAchievement("deliver_1");
    games.SubmitScore("board", 50);
    StepFrames(games.replyFrames());
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->first);
    EXPECT_EQ(player->second, "");
    EXPECT_TRUE(games.unlockedAchievements().empty()) << "calls made while signed out are dropped";
    EXPECT_FALSE(games.bestScore("board"));

    SignIn();
    games.RequestPlayer({}, [&](bool ok, const std::string& id) { player = {ok, id}; });
    StepFrames(games.replyFrames());
    EXPECT_TRUE(player->first);
    EXPECT_FALSE(player->second.empty());
    // Read back below without stepping a frame: unlocks and scores are recorded at once, unlike
    // the calls that answer through a callback.
    games.UnlockAchievement("deliver_1");
    games.UnlockAchievement("deliver_1");
    games.SubmitScore("board", 83000);
    games.SubmitScore("board", 12000);
    EXPECT_EQ(games.unlockedAchievements(), (std::set<std::string>{"deliver_1"}));
    EXPECT_EQ(games.bestScore("board"), 83000) << "a leaderboard keeps the best score";
    // Both signed-in submissions are kept, the lower 12000 too, though it leaves the best at
    // 83000. The 50 sent while signed out is not among them.
    EXPECT_EQ(games.submissions().size(), 2u);

    std::vector<std::string> screenErrors;
    // A screen that fails to open must report an error and stay out of screensShown, which is why
    // only Leaderboards is listed at the end.
    games.setScreenSucceeds(false);
    games.ShowScreen(GameServiceScreen::Achievements, {},
                     [&](bool, const std::string& e) { screenErrors.push_back(e); });
    StepFrames(games.replyFrames());
    games.setScreenSucceeds(true);
    games.ShowScreen(GameServiceScreen::Leaderboards, {},
                     [&](bool, const std::string& e) { screenErrors.push_back(e); });
    StepFrames(games.replyFrames());
    ASSERT_EQ(screenErrors.size(), 2u);
    EXPECT_FALSE(screenErrors[0].empty());
    EXPECT_EQ(screenErrors[1], "");
    EXPECT_EQ(games.screensShown(), (std::vector<GameServiceScreen>{GameServiceScreen::Leaderboards}));
}

TEST_F(PlatformCloudTest, SavedGameRoundTripListLoadAndDelete) {
    SignIn();
    EXPECT_TRUE(FetchAll().empty());
    // The length is given explicitly because building the string from a plain literal would stop
    // at the first zero and keep only "s".
    ASSERT_TRUE(Commit("CloudSaveSlot", std::string("s\0v\0", 4), 7));
    const std::int64_t committedAt = Clock::UtcNowMs();
    auto list = FetchAll();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "CloudSaveSlot");
    EXPECT_EQ(list[0].description, "Cloud Save");
    EXPECT_EQ(list[0].progressValue, 7);
    EXPECT_EQ(list[0].lastModifiedMs, committedAt);
    EXPECT_EQ(LoadText(list[0]), std::string("s\0v\0", 4)) << "bytes come back unchanged, zeros included";

    std::optional<bool> deleted;
    SavedGames::Get().Delete(list[0], {}, [&](bool ok, const std::string&) { deleted = ok; });
    StepFrames(SavedGames::Get().replyFrames());
    EXPECT_EQ(deleted, true);
    EXPECT_TRUE(FetchAll().empty());
    // The metadata fetched before the deletion is still in hand, but the load has to fail since
    // the snapshot behind it is gone.
    EXPECT_EQ(LoadText(list[0]), "<failed>") << "a deleted snapshot cannot be loaded";
}

TEST_F(PlatformCloudTest, OpenedSnapshotLeavesNoTraceUntilCommittedAndCommitsOnce) {
    SignIn();
    std::optional<Snapshot> snap;
    // With the second argument true, opening an unknown name succeeds with an empty snapshot; the
    // end of this test opens one with false and gets an error instead.
    SavedGames::Get().Open("CloudSaveSlot", true, ConflictPolicy::HighestProgress, {},
                           [&](bool ok, const Snapshot& s, const std::string&) {
                               if (ok) snap = s;
                           });
    StepFrames(SavedGames::Get().replyFrames());
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->data.empty());
    EXPECT_TRUE(FetchAll().empty())
        << "a save that is never committed must not appear as an empty cloud copy";

    snap->Write(Bytes("one"));
    std::vector<bool> commits;
    auto record = [&](bool ok, const std::string&) { commits.push_back(ok); };
    SavedGames::Get().CommitAndClose(*snap, {"d", 1}, {}, record);
    // The second commit is made before any frame is stepped, so closing must take effect within
    // the first call or be checked in call order. The answers come back as true, then false.
    SavedGames::Get().CommitAndClose(*snap, {"d", 1}, {}, record);
    StepFrames(SavedGames::Get().replyFrames());
    EXPECT_EQ(commits, (std::vector<bool>{true, false}));

    std::optional<std::string> error;
    SavedGames::Get().Open("Missing", false, ConflictPolicy::HighestProgress, {},
                           [&](bool, const Snapshot&, const std::string& e) { error = e; });
    StepFrames(SavedGames::Get().replyFrames());
    EXPECT_EQ(error, "SNAPSHOT_NOT_FOUND");
}

// Each case prepares one reason for refusal, and the same Open must then answer false with an
// error text rather than stay silent.
TEST_F(PlatformCloudTest, SavedGameCallsFailWhenRefused) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"signed out", [] {}},
        {"offline",
         [this] {
             SignIn();
             Network::Get().setReachability(NetworkReachability::NotReachable);
         }},
        {"injected failure",
         [this] {
             SignIn();
             SavedGames::Get().setFailing(SavedGameOp::Open, true);
         }},
    };
    for (const auto& c : cases) {
        Restart();
        // Sign-in survives a restart, so it is revoked to start each case signed out. That is all
        // the first case needs, which is why its setUp is empty.
        GameServices::Get().Revoke({}, nullptr);
        StepFrames(GameServices::Get().replyFrames());
        // The offline case cuts the network only after signing in, as sign-in itself needs it. The
        // case after it signs in again and so relies on Restart to bring the network back.
        c.setUp();
        std::optional<bool> ok;
        std::string error;
        SavedGames::Get().Open("CloudSaveSlot", true, ConflictPolicy::HighestProgress, {},
                               [&](bool r, const Snapshot&, const std::string& e) {
                                   ok = r;
                                   error = e;
                               });
        StepFrames(SavedGames::Get().replyFrames());
        EXPECT_EQ(ok, false) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Signed in and online, so the refusal can only come from the name: path parts, an empty name, one
// of 101 characters and one with a space.
TEST_F(PlatformCloudTest, NamesThatCouldLeaveTheFolderAreRefused) {
    SignIn();
    for (const std::string& name :
         std::vector<std::string>{"../escape", "a/b", "..", "", std::string(101, 'a'), "sl ot"}) {
        // Stays empty when no answer comes, which fails the comparison as well.
        std::optional<std::string> error;
        SavedGames::Get().Open(name, true, ConflictPolicy::HighestProgress, {},
                               [&](bool, const Snapshot&, const std::string& e) { error = e; });
        StepFrames(SavedGames::Get().replyFrames());
        EXPECT_EQ(error, "INVALID_NAME") << name;
    }
    EXPECT_TRUE(SavedGames::IsValidName("CloudSaveSlot"));
    // "../escape" would have landed one level above the data folder, so the disk is checked there
    // besides the error.
    EXPECT_FALSE(fs::exists(fs::path(dataDir()).parent_path() / "escape.data"));
}

TEST_F(PlatformCloudTest, NeverAnsweringServiceLeavesTheCallerWaiting) {
    SignIn();
    SavedGames::Get().setReplyFrames(kNever);
    bool answered = false;
    // Called directly because the FetchAll helper steps replyFrames() frames, which is kNever
    // here. The sign-in before it is unaffected, as GameServices keeps its own delay.
    SavedGames::Get().FetchAll({}, [&](bool, const std::vector<SnapshotMetadata>&) { answered = true; });
    StepFrames(1800);
    EXPECT_FALSE(answered);
}

// One process plays both devices in turn by booting on different data folders with the same cloud
// folder. What is per device must differ after a boot, and what is per account must be the same.
TEST_F(PlatformCloudTest, TwoDevicesShareTheCloudFolderAndItsConflictPolicy) {
    const std::string cloud = NewDir();
    const std::string deviceA = NewDir();
    const std::string deviceB = NewDir();

    BootDevice(deviceA, cloud);
    SignIn();
    std::string playerA;
    GameServices::Get().RequestPlayer({}, [&](bool, const std::string& id) { playerA = id; });
    StepFrames(GameServices::Get().replyFrames());
    ASSERT_TRUE(Commit("CloudSaveSlot", "from A", 5));
    // Takes no callback and is not followed by any frame, so the value has to be in the shared
    // folder by the time device B boots.
    CloudKeyValueStore::Get().SetString("CloudSaveSlot", "kv from A");
    BootDevice(deviceB, cloud);
    EXPECT_FALSE(GameServices::Get().IsSignedIn()) << "sign-in is per device";
    SignIn();
    std::string playerB;
    GameServices::Get().RequestPlayer({}, [&](bool, const std::string& id) { playerB = id; });
    StepFrames(GameServices::Get().replyFrames());
    EXPECT_EQ(playerB, playerA) << "both devices sign in to one account";
    auto list = FetchAll();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(LoadText(list[0]), "from A");
    EXPECT_EQ(CloudKeyValueStore::Get().GetString("CloudSaveSlot"), "kv from A");
    EXPECT_FALSE(fs::exists(fs::path(deviceB) / "cloud")) << "the shared folder from the settings is used";
    // Leaves "from B" with progress 9 in the cloud.
    ASSERT_TRUE(Commit("CloudSaveSlot", "from B", 9));

    // Back on A: a commit from elsewhere lands between A's open and A's commit, and the
    // open's policy settles which copy stays.
    BootDevice(deviceA, cloud);
    SignIn();
    struct Case {
        std::int64_t progress;
        ConflictPolicy policy;
        const char* expect;
    };
    // Against B's progress of 9, a late commit with 3 loses and one with 12 wins under
    // HighestProgress. Under MostRecentlyModified the 3 wins, because progress no longer counts
    // and A commits last.
    for (const Case& c : {Case{3, ConflictPolicy::HighestProgress, "from B"},
                          Case{12, ConflictPolicy::HighestProgress, "late A"},
                          Case{3, ConflictPolicy::MostRecentlyModified, "late A"}}) {
        std::optional<Snapshot> a;
        SavedGames::Get().Open("CloudSaveSlot", true, c.policy, {},
                               [&](bool, const Snapshot& s, const std::string&) { a = s; });
        std::optional<bool> aCommitted;
        StepFrames(SavedGames::Get().replyFrames());
        ASSERT_TRUE(a);
        // Plays the other device: it opens and commits the same name while A's snapshot is still
        // open, so A's copy is based on an outdated state.
        ASSERT_TRUE(Commit("CloudSaveSlot", "from B", 9));
        a->Write(Bytes("late A"));
        SavedGames::Get().CommitAndClose(*a, {"Cloud Save", c.progress}, {},
                                         [&](bool ok, const std::string&) { aCommitted = ok; });
        StepFrames(SavedGames::Get().replyFrames());
        // True even in the first case, where A's bytes are discarded: the flag says that the
        // commit was handled, not that its data was kept.
        EXPECT_EQ(aCommitted, true) << "the service settles the conflict itself";
        EXPECT_EQ(LoadText(FetchAll().at(0)), c.expect);
    }
}

TEST_F(PlatformCloudTest, KeyValueStoreReadsAbsentKeysAsNoneAndSurvivesABadFile) {
    auto& kv = CloudKeyValueStore::Get();
    EXPECT_EQ(kv.GetString("CloudSaveSlot"), std::nullopt);
    // An empty string is a stored value and must come back as such, distinct from a key that was
    // never set.
    kv.SetString("CloudSaveSlot", "");
    EXPECT_EQ(kv.GetString("CloudSaveSlot"), "");
    EXPECT_FALSE(kv.identityToken().empty());
    // Stays off for the rest of the test, so the reads and writes below also show that the store
    // works without an available account.
    kv.setAccountAvailable(false);
    EXPECT_EQ(kv.identityToken(), "");

    // With no cloudDir in the settings, the cloud folder lies inside the data folder. Damaging the
    // file behind the store's back shows that a read goes to disk: from memory the key would still
    // be the empty string.
    std::ofstream(fs::path(dataDir()) / "cloud" / "keyvalue.json") << "{broken";
    // Empties the captured log so that the message found below must come from this read.
    Log::ClearCaptured();
    EXPECT_EQ(kv.GetString("CloudSaveSlot"), std::nullopt);
    EXPECT_TRUE(Log::Contains("not a JSON object"));
    // A write after the damage must leave a readable store again, not fail on the old content.
    kv.SetString("k", "v");
    EXPECT_EQ(kv.GetString("k"), "v");
}

}  // namespace
