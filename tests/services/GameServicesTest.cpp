// The game-service handlers and the manager's start-up, on the platform's game-service stand-in
// with the engine's stepped clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/SystemInfo.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "game/frame/LocalizationManager.h"
#include "game/services/DummyGameServiceHandler.h"
#include "game/services/GameServiceManager.h"
#include "game/services/OrvexMobileProGooglePlayHandler.h"
#include "game/services/OrvexMobileProIOSHandler.h"
#include "support/EngineFixture.h"

namespace {

using namespace Quillora::GameServices;
using engine::platform::GameServiceScreen;
using engine::platform::NetworkReachability;
using GooglePlay::OrvexMobileProGooglePlayHandler;
using GooglePlay::OrvexMobileProIOSHandler;

// Wraps Init so that a test can see when it finishes. The coroutine goes on after this call has
// returned, so it takes pointers, and both the manager and the flag must outlive it.
engine::Routine RunStartup(GameServiceManager* manager, bool* ended) {
    engine::Routine init = manager->Init();
    co_await std::move(init);
    *ended = true;
}

class GameServicesTest : public testing_support::EngineFixture {
  protected:
    engine::platform::GameServices& platform() { return engine::platform::GameServices::Get(); }
    // The network state is shared through a single instance, so a test that goes offline has to
    // switch it back before it ends.
    void Offline(bool off) {
        engine::platform::Network::Get().setReachability(off ? NetworkReachability::NotReachable
                                                             : NetworkReachability::ViaLocalAreaNetwork);
    }
    void Answer() { StepFrames(platform().replyFrames()); }
    // The default -1 tells a preference that was never written from a stored 0 or 1.
    int Pref() { return engine::PlayerPrefs::GetInt(GameServiceManager::DEFAULT_STATE_PREF, -1); }
    // A template, so it works on the concrete handler of either platform. The ASSERT inside
    // returns from this helper alone: a failed sign-in is reported, but the calling test runs on.
    template <class H>
    void SignIn(H& handler) {
        handler.EnableGameServiceState();
        Answer();
        ASSERT_TRUE(handler.IsConnected());
    }
};

TEST_F(GameServicesTest, StartupSignsInOrOutByThePreferenceAfterItsWaits) {
    struct Case {
        const char* name;
        std::optional<int> pref;
        bool offline;
        State state;
        int prefAfter;  // -1: not written
    };
    // With no stored preference the start signs in and then stores 1. A stored 0 ends disconnected
    // and stays 0. Offline, nothing is attempted and the preference is not written.
    const Case cases[] = {
        {"no preference", std::nullopt, false, State::Connected, 1},
        {"preference 1", 1, false, State::Connected, 1},
        {"preference 0 logs out again", 0, false, State::Disconnected, 0},
        {"offline", std::nullopt, true, State::None, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each case: no stored preference or sign-in.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        // The order matters: the new directory must be in place before the restart, and the
        // preference and network state must be set before the manager starts, because its start-up
        // depends on them.
        dataDir_ = testing_support::MakeTempDir();
        Restart();
        if (c.pref) engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, *c.pref);
        Offline(c.offline);
        engine::Log::ClearCaptured();
        GameServiceManager* manager = GameServiceManager::Instance();
        bool ended = false;
        manager->StartRoutine(RunStartup(manager, &ended));
        auto handler = std::dynamic_pointer_cast<OrvexMobileProGooglePlayHandler>(
            GameServiceManager::gameServiceHandler);
        ASSERT_TRUE(handler) << "the Android handler, on every platform";
        // 0.09 s falls short of the 0.1 s wait, and the next 0.02 s takes the total to 0.11 s.
        Step(0.09);
        EXPECT_FALSE(ended);
        Step(0.02);
        EXPECT_TRUE(ended) << "the first scene goes on after the 0.1 s wait";
        EXPECT_EQ(handler->currentState, State::None) << "nothing is asked before the delayed call";
        // The call is on real time: a stopped game still signs in.
        engine::Time::setTimeScale(0.0f);
        // The sign-in waits for a second delay of its own. Only the connecting cases are checked
        // for the state in between; the others are judged after the reply.
        Step(0.11);
        if (c.state == State::Connected) {
            EXPECT_EQ(handler->currentState, State::Connecting);
        }
        Answer();
        engine::Time::setTimeScale(1.0f);
        EXPECT_EQ(handler->currentState, c.state);
        EXPECT_EQ(handler->IsConnected(), c.state == State::Connected);
        // Connecting leads to a request for the player id, which needs a reply of its own before
        // the log can be checked.
        Answer();
        EXPECT_EQ(Pref(), c.prefAfter);
        // Compares both ways: the id must be logged in the connected cases and must be absent in
        // the others.
        EXPECT_EQ(engine::Log::Contains("Player Id:" + engine::platform::CloudAccountId()),
                  c.state == State::Connected);
        if (c.offline) {
            bool called = false;
            handler->Init(true, [&](bool) { called = true; });
            Answer();
            EXPECT_FALSE(called) << "offline, Init answers nothing";
        }
        Offline(false);
    }
}

TEST_F(GameServicesTest, EveryAttemptRaisesConnectedAndFailuresStillKeepThePreference) {
    OrvexMobileProGooglePlayHandler handler;
    // OnConnected is what stores the preference. It is raised when an attempt ends, whatever its
    // result, so the 0 written below turns into 1 even though the sign-in fails.
    handler.OnConnectedEventHandler.AddListener(&GameServiceManager::OnConnected);
    // The handler lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // static pointer must be reset before the test returns, or it would be left pointing at a dead
    // object.
    GameServiceManager::gameServiceHandler = std::shared_ptr<IGameServiceHandler>(&handler, [](auto*) {});
    engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 0);
    platform().setSignInSucceeds(false);
    std::optional<bool> heard;
    handler.Init(true, [&](bool ok) {
        heard = ok;
        EXPECT_EQ(handler.currentState, State::Connecting) << "the callback runs before the state changes";
    });
    // An empty callback is allowed, and the second attempt is not merged with the first: both ask
    // for the player id, which gives the count of 2 below.
    handler.Init(false, {});  // a second attempt while the first runs
    Answer();
    ASSERT_TRUE(heard);
    EXPECT_FALSE(*heard);
    EXPECT_EQ(handler.currentState, State::Disconnected);
    EXPECT_EQ(Pref(), 1) << "the next start tries again";
    Answer();
    ASSERT_TRUE(handler.GetPlayerData().playerId);
    EXPECT_EQ(*handler.GetPlayerData().playerId, "") << "a failed request gives an empty id";
    EXPECT_EQ(engine::Log::Count("Player Id:"), 2) << "each attempt asked";
    handler.ShowAchsUI();
    EXPECT_EQ(engine::platform::NativeDialogs::Get().front(), nullptr) << "no chooser without a sign-in";
    GameServiceManager::gameServiceHandler.reset();
}

TEST_F(GameServicesTest, ConnectedNeedsNetworkSwitchAndState) {
    OrvexMobileProGooglePlayHandler android;
    OrvexMobileProIOSHandler ios;
    struct Case {
        bool online, enabled;
        State state;
        bool connected;
    };
    // The first case has the three conditions met; each later one breaks a single condition, so a
    // check that left one out would fail on its own row.
    for (Case c : {Case{true, true, State::Connected, true}, Case{false, true, State::Connected, false},
                   Case{true, false, State::Connected, false}, Case{true, true, State::Connecting, false},
                   Case{true, true, State::Disconnected, false}}) {
        Offline(!c.online);
        android.gameServiceEnabled = ios.gameServiceEnabled = c.enabled;
        android.currentState = ios.currentState = c.state;
        EXPECT_EQ(android.IsConnected(), c.connected);
        EXPECT_EQ(ios.IsConnected(), c.connected);
        EXPECT_EQ(ios.IsSignedIn(), c.connected);
    }
    Offline(false);
}

TEST_F(GameServicesTest, PlayerDataBeforeAnAnswerIsAbsentAndLogged) {
    OrvexMobileProGooglePlayHandler android;
    OrvexMobileProIOSHandler ios;
    engine::Log::ClearCaptured();
    EXPECT_FALSE(android.GetPlayerData().playerId);
    EXPECT_FALSE(ios.GetPlayerData().playerId);
    // One message from each handler. A missing answer shows as an absent playerId, which differs
    // from the empty text a failed request leaves.
    EXPECT_EQ(engine::Log::Count("Please call method RequestPlayerData() before using GetPlayerData"), 2);

    // iOS without a local player: marked requested at once, nothing cached, no answer.
    bool answered = false;
    ios.RequestPlayerData([&](Player) { answered = true; });
    Answer();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(ios.requestedCachedPlayerData);
    EXPECT_FALSE(ios.GetPlayerData().playerId);

    SignIn(ios);
    EXPECT_TRUE(engine::Log::Contains("Authenticate is succeeded!"));
    std::optional<std::string> id;
    ios.RequestPlayerData([&](Player p) { id = p.playerId; });
    // No frame is stepped between the request and this check, so the callback must have run inside
    // the call.
    ASSERT_TRUE(id) << "with a local player iOS answers at once";
    EXPECT_EQ(*id, engine::platform::CloudAccountId());
    android.RequestPlayerData([&](Player p) { id = p.playerId; });
    // The reset comes after the request on purpose. Had Android answered at once, its id would be
    // wiped here and the check after the frames would fail.
    id.reset();
    Answer();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, engine::platform::CloudAccountId());
}

TEST_F(GameServicesTest, SubmissionsMapKeysAndTimes) {
    OrvexMobileProGooglePlayHandler android;
    OrvexMobileProIOSHandler ios;
    // Submissions made before the sign-in are not queued: nothing of this one turns up later, when
    // the sent list is counted.
    android.SubmitTimeToLeaderboard("leaderboard_vilery", 83);
    Answer();
    EXPECT_TRUE(platform().submissions().empty()) << "dropped while not connected";
    SignIn(android);
    SignIn(ios);
    // Signing in writes to the log too, so it is cleared here and the level check below looks at
    // the submissions alone.
    engine::Log::ClearCaptured();
    android.SubmitTimeToLeaderboard("leaderboard_vilery", 83);
    android.SubmitLeaderboard("leaderboard_unknown", 5);
    android.SubmitAchievement("no_such_1");
    ios.SubmitTimeToLeaderboard("leaderboard_vilery", 83);
    ios.SubmitAchievement("deliver_1");
    Answer();
    const auto& sent = platform().submissions();
    // Five submissions are made here, three of them scores. The two known leaderboard keys arrive,
    // one from each handler, and the unknown one is left out.
    ASSERT_EQ(sent.size(), 2u) << "the key without a store id goes out empty and is dropped";
    EXPECT_EQ(sent[0].leaderboardId,
              OrvexMobileProGooglePlayHandler::GetGoogleLeaderboardId("leaderboard_vilery"));
    EXPECT_FALSE(sent[0].leaderboardId.empty());
    // Android multiplies the seconds by 1000, 83 becoming 83000, while iOS sends 83 unchanged.
    // Scores from the two platforms are therefore in different units.
    EXPECT_EQ(sent[0].score, 83000) << "milliseconds on Android";
    EXPECT_EQ(sent[1].leaderboardId, "leaderboard_vilery") << "the key is Game Center's id";
    EXPECT_EQ(sent[1].score, 83);
    EXPECT_EQ(platform().unlockedAchievements(), std::set<std::string>{"deliver_1"});
    EXPECT_TRUE(engine::Log::Contains("Score Report Success"));
    EXPECT_TRUE(engine::Log::Contains("Achievement reported:deliver_1"));
    // An unknown key is no warning or error: the lines captured since the log was cleared are all
    // plain information.
    for (const auto& line : engine::Log::Captured())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;

    platform().setReportsSucceed(false);
    ios.SubmitLeaderboard("leaderboard_vilery", 1);
    ios.SubmitAchievement("deliver_2");
    Answer();
    EXPECT_TRUE(engine::Log::Contains("Score Report failed! Code: 3 Message: "));
    EXPECT_TRUE(engine::Log::Contains("Achievement report failed! Code: 3 Message: "));
}

TEST_F(GameServicesTest, TheChooserOpensTheScreenOfItsAnswer) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // The dialog takes its texts from the loaded language, so one must be loaded before the
    // chooser opens; the checks compare with the same lookups.
    lm->StartRoutine(lm->LoadLanguage(SystemLanguage::English));
    StepFrames(1);
    OrvexMobileProGooglePlayHandler android;
    SignIn(android);
    auto& dialogs = engine::platform::NativeDialogs::Get();
    struct Case {
        std::size_t press;
        bool screenWorks;
        std::optional<GameServiceScreen> shown;
        const char* logged;
    };
    // Button 0 leads to the leaderboards and button 1 to the achievements. The last case presses a
    // valid button while the platform refuses the screen, so the failure is logged and nothing is
    // shown.
    for (Case c : {Case{0, true, GameServiceScreen::Leaderboards, nullptr},
                   Case{1, true, GameServiceScreen::Achievements, nullptr},
                   Case{1, false, std::nullopt, "Failed to Get Achievements Intent "}}) {
        SCOPED_TRACE(c.press);
        platform().setScreenSucceeds(c.screenWorks);
        // The list of shown screens grows through the cases, so each case compares with the length
        // it started from.
        const std::size_t before = platform().screensShown().size();
        engine::Log::ClearCaptured();
        android.ShowAchsUI();
        ASSERT_NE(dialogs.front(), nullptr);
        EXPECT_EQ(dialogs.front()->title, lm->GetLocalText("ach_and_lead"));
        ASSERT_EQ(dialogs.front()->buttons.size(), 2u);
        EXPECT_EQ(dialogs.front()->buttons[0].text, lm->GetLocalText("leaderboard"));
        EXPECT_EQ(dialogs.front()->buttons[1].text, lm->GetLocalText("achievements"));
        ASSERT_TRUE(dialogs.AnswerFront(c.press));
        Answer();
        if (c.shown) {
            ASSERT_EQ(platform().screensShown().size(), before + 1);
            EXPECT_EQ(platform().screensShown().back(), *c.shown);
        } else {
            EXPECT_EQ(platform().screensShown().size(), before);
            EXPECT_TRUE(engine::Log::Contains(c.logged));
        }
    }
}

TEST_F(GameServicesTest, DisablingThenEnablingReconnectsIOSAtOnceAndAndroidByANewAttempt) {
    OrvexMobileProGooglePlayHandler android;
    OrvexMobileProIOSHandler ios;
    int androidOut = 0, iosOut = 0, iosAttempts = 0;
    android.OnDisconnectedEventHandler.AddListener(nullptr, [&] { ++androidOut; });
    ios.OnDisconnectedEventHandler.AddListener(nullptr, [&] { ++iosOut; });
    ios.OnConnectedEventHandler.AddListener(nullptr, [&] { ++iosAttempts; });
    SignIn(android);
    SignIn(ios);
    android.DisableGameServiceState();
    ios.DisableGameServiceState();
    EXPECT_FALSE(ios.IsConnected());
    // On iOS disabling flips the switch and leaves the state at Connected, so IsConnected is false
    // because of the switch alone. Android really logs out, which takes a reply and raises the
    // disconnected event.
    EXPECT_EQ(ios.currentState, State::Connected);
    Answer();
    EXPECT_EQ(android.currentState, State::Disconnected);
    EXPECT_EQ(androidOut, 1);
    EXPECT_EQ(iosOut, 0) << "Game Center has no log-out";
    ios.EnableGameServiceState();
    EXPECT_TRUE(ios.IsConnected()) << "no new attempt";
    // The one attempt counted is the first sign-in. Enabling again just turns the switch back on,
    // whereas Android below has to pass through Connecting and wait for a reply.
    EXPECT_EQ(iosAttempts, 1);
    android.EnableGameServiceState();
    EXPECT_EQ(android.currentState, State::Connecting);
    Answer();
    EXPECT_TRUE(android.IsConnected());

    bool madeAvailable = false;
    ios.MakeGameServiceAvailable([&](bool) { madeAvailable = true; });
    Answer();
    EXPECT_FALSE(madeAvailable) << "iOS never answers";
    EXPECT_TRUE(ios.IsGameServiceAvailable());
}

TEST_F(GameServicesTest, TheDummyIsNeverConnectedAndSaysNo) {
    DummyGameServiceHandler dummy;
    // The optionals tell "never answered" from "answered no": an empty optional does not compare
    // equal to false, so a callback that was not run fails the checks below.
    std::optional<bool> init, available;
    std::optional<Player> player;
    int raised = 0;
    dummy.OnConnectedEventHandler.AddListener(nullptr, [&] { ++raised; });
    dummy.Init(true, [&](bool ok) { init = ok; });
    dummy.MakeGameServiceAvailable([&](bool ok) { available = ok; });
    dummy.RequestPlayerData([&](Player p) { player = p; });
    // Enabling has no effect on the dummy: the state stays Disconnected and no connected event is
    // raised, so code that waits for that event must not count on it here.
    dummy.EnableGameServiceState();
    dummy.SubmitAchievement("deliver_1");
    Answer();
    EXPECT_EQ(init, false);
    EXPECT_EQ(available, false);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->playerId);
    EXPECT_FALSE(dummy.GetPlayerData().playerId);
    EXPECT_EQ(dummy.GetCurrentState(), State::Disconnected);
    EXPECT_FALSE(dummy.IsConnected() || dummy.IsSignedIn() || dummy.IsGameServiceAvailable());
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(platform().unlockedAchievements().empty());
}

}  // namespace
