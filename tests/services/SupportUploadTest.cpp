// The hidden support button's upload, its long press, the report button, the error notice and the
// player-info post of a pause, against the loopback support scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/DevConsole.h"
#include "engine/platform/Network.h"
#include "engine/ui/Image.h"
#include "frame/MainControllerFixture.h"
#include "game/devtools/DebugOptions.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/NativeMessageController.h"
#include "game/services/PlayerDebuggerActivator.h"
#include "game/services/PlayerDebuggerController.h"
#include "playerdata/SaveFixtures.h"
#include "support/FakeDivisionServer.h"
#include "support/HttpSteps.h"
#include "support/NativeAlerts.h"
#include "support/SaveWriterJoin.h"
#include "support/ScriptedGameService.h"

namespace {

using testing_support::AnswerAlert;
using testing_support::FakeDivisionServer;
using testing_support::ShownAlert;

using testing_support::ScriptedGameService;

// Plays the support object's taps, presses and alerts against a loopback server and reads back the
// forms that arrive. SetUp builds the inactive object, wires its buttons and then activates it;
// the tests call its handlers and step frames, since an alert or reply is looked for only after
// frames have run. A server failure has to be chosen before the request it should answer. Upload
// is the common path from ten taps through the confirmed alert to the reply. ErrorNotice and
// PlayerInfo reuse the same scene for the exception notice and the post made on a pause.
class SupportUpload : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        LocalizationManager* lm = LocalizationManager::Instance();
        // The English texts are loaded before anything is shown, because later checks compare
        // alert titles with GetLocalText. The load runs as a routine, so it gets a frame before
        // the set-up goes on.
        lm->StartRoutine(lm->LoadLanguage(SystemLanguage::English));
        StepFrames(1);
        // The host is redirected before the components exist, so that their requests reach the
        // loopback server.
        engine::Settings::Get().Set("webApi.host", server.Origin());
        messages = engine::GameObject::Create("Messages")->AddComponent<NativeMessageController>();
        auto* go = engine::GameObject::Create("PlayerDebugger");
        // The object stays inactive while its components are added and both button references are
        // filled in. It is switched on last, so activation finds the wiring complete.
        go->SetActive(false);
        controller = go->AddComponent<PlayerDebuggerController>();
        activator = go->AddComponent<PlayerDebuggerActivator>();
        auto* support = engine::GameObject::Create("SupportButton", go);
        support->AddComponent<engine::Image>();
        activator->debugButton =
            engine::Ref<engine::LongPressButton>(support->AddComponent<engine::LongPressButton>());
        auto* report = engine::GameObject::Create("ReportButton", go);
        report->AddComponent<engine::Image>();
        activator->sendReportButton = engine::Ref<engine::Button>(report->AddComponent<engine::Button>());
        go->SetActive(true);
    }
    // Calls the click handler directly, without pointer events. The counting is thus tested apart
    // from the button's own press logic, which AHeldPressIsALongPressAndNoTap covers.
    void Tap(int times) {
        for (int i = 0; i < times; ++i) activator->DebugButtonClicked();
    }
    // The frame count is worked out from kFrame and the steps use the same length. Changing one
    // without the other would make the wait too short or too long.
    void AwaitReply() { StepFrames(testing_support::FramesForAReply(kFrame), kFrame); }
    /// Ten taps and a yes: the upload goes out.
    void Upload() {
        // The ASSERT checks leave only this helper, not the test that called it, so a caller goes
        // on after a failure here. Answer 0 is the yes of the alert, 1 the no.
        Tap(10);
        StepFrames(1, kFrame);
        ASSERT_NE(ShownAlert(), nullptr);
        ASSERT_TRUE(AnswerAlert(0));
        AwaitReply();
    }
    // The image sits on the same object as the long-press button, where SetUp put it. Its alpha is
    // what the tests read: 0 is unseen, 1 is the flash after an accepted upload.
    engine::Color ButtonColor() const {
        return activator->debugButton.get()->GetComponent<engine::Image>()->color();
    }

    // Google Test builds a new fixture object for each test, so the recorded forms of one test do
    // not reach the next.
    FakeDivisionServer server;
    // SetUp fills these pointers from AddComponent, and the fixture never deletes what they point
    // to.
    NativeMessageController* messages = nullptr;
    PlayerDebuggerController* controller = nullptr;
    PlayerDebuggerActivator* activator = nullptr;
};

TEST_F(SupportUpload, TheTenthTapAsksAndOnlyYesSendsTheSave) {
    EXPECT_EQ(ButtonColor().a, 0.0f) << "the button is unseen";
    Tap(9);
    StepFrames(1, kFrame);
    EXPECT_EQ(ShownAlert(), nullptr) << "nine taps do nothing";
    Tap(1);
    StepFrames(1, kFrame);
    ASSERT_NE(ShownAlert(), nullptr);
    EXPECT_EQ(ShownAlert()->title,
              LocalizationManager::Instance()->GetLocalText("support_upload_confirm_title"));
    // The count stands at 10 with the alert open. These taps would make it 15 if the handler did
    // not ignore them.
    Tap(5);
    EXPECT_EQ(activator->counter, 10) << "taps while asked are not counted";

    ASSERT_TRUE(AnswerAlert(1));  // no
    // Waits as long as a real reply would need, so that a form sent by mistake would have arrived
    // before the list is checked for emptiness.
    AwaitReply();
    EXPECT_TRUE(server.FormsOf("postsavefile").empty()) << "no sends nothing";
    EXPECT_EQ(activator->counter, 0) << "and the count starts again";

    // Nine taps alone must not ask again. Had the refusal left the count at 10, or at any value
    // above 0, these would reach ten too early.
    Tap(9);
    EXPECT_EQ(ShownAlert(), nullptr);
    Tap(1);
    StepFrames(1, kFrame);
    ASSERT_TRUE(AnswerAlert(0));  // yes
    EXPECT_TRUE(activator->working);
    // By now the count is back at 0 and working is set. Ten taps would be enough to ask again, yet
    // none of them is counted.
    Tap(10);
    EXPECT_EQ(activator->counter, 0) << "taps during the upload are not counted";
    AwaitReply();
    ASSERT_EQ(server.FormsOf("postsavefile").size(), 1u);
    const FakeDivisionServer::Form form = server.FormsOf("postsavefile").front();
    EXPECT_EQ(form.path, "/quillora/live/postsavefile.php") << "right under the live path";
    // The vector comparison fixes the order of the fields as well as their names.
    EXPECT_EQ(form.Names(), (std::vector<std::string>{"deid", "content", "playerid", "name", "beta"}));
    // The button's own upload marks itself with 1. A direct SendSaveFile(false) sends 0, as the
    // save-file test below shows.
    EXPECT_EQ(form.Get("beta"), "1");
    EXPECT_EQ(form.Get("content"), "") << "no save file on disk";
    EXPECT_EQ(form.Get("playerid"), "NO_PLAYER_ID");
    EXPECT_EQ(form.Get("name"), "NO_NAME");
}

TEST_F(SupportUpload, TheReplyDecidesWhetherTheButtonStaysUsable) {
    struct Case {
        const char* name;
        FakeDivisionServer::Failure failure;
        const char* text;
        // What canActivate should be after the reply. An accepted save uses the button up, while a
        // failure leaves it ready for another try.
        bool usable;
        // Whether the upload error line is logged. Only the HTTP failure logs it here; a refusal
        // or an unreadable body does not.
        bool errorLine;
    };
    // A success value counts when it is a whole number, even written as text: "2" is accepted and
    // 1.5 is not.
    const Case cases[] = {
        {"accepted", FakeDivisionServer::Failure::None, "", false, false},
        {"refused", FakeDivisionServer::Failure::Error, "no", true, false},
        {"unreadable", FakeDivisionServer::Failure::NotJson, "oops", true, false},
        {"success as text", FakeDivisionServer::Failure::Reply, R"({"success":"2"})", false, false},
        {"success not an integer", FakeDivisionServer::Failure::Reply, R"({"success":1.5})", true, false},
        {"http error", FakeDivisionServer::Failure::HttpError, "down", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case leaves canActivate false, which would make the handler ignore the next
        // case's taps. The flag, the colour and the captured log are therefore put back each time
        // round.
        activator->canActivate = true;
        activator->debugButton.get()->GetComponent<engine::Image>()->setColor({1, 1, 1, 0});
        engine::Log::ClearCaptured();
        server.Fail("postsavefile", c.failure, c.text);
        Upload();
        EXPECT_FALSE(activator->working);
        EXPECT_EQ(activator->canActivate, c.usable);
        EXPECT_EQ(engine::Log::Count("upload error: "), c.errorLine ? 1 : 0);
        if (!c.usable) {
            EXPECT_EQ(ButtonColor().a, 1.0f) << "the button flashes green";
            // 3.2 s lies a little past the 3 s of the fade, which leaves room for the truncated
            // frame count.
            StepFrames(static_cast<int>(3.2 / kFrame), kFrame);
            EXPECT_EQ(ButtonColor().a, 0.0f) << "and fades out after 3 s";
            // Twice the taps that normally bring up the question, so its absence comes from the
            // finished upload and not from a short count.
            Tap(20);
            StepFrames(1, kFrame);
            EXPECT_EQ(ShownAlert(), nullptr) << "done for the run";
        }
    }
}

// Silence takes the request but never answers it. Upload has already stepped the frames of a
// normal reply, so the 29 s come on top of these and must still end before the limit; 2 s more
// make at least 31 and pass it. A time-out is treated like an HTTP error: one log line, and the
// button stays usable.
TEST_F(SupportUpload, TheUploadGivesUpAfterThirtySecondsOfSilence) {
    server.Fail("postsavefile", FakeDivisionServer::Failure::Silence);
    Upload();
    StepFrames(static_cast<int>(29.0 / kFrame), kFrame);
    EXPECT_TRUE(activator->working);
    StepFrames(static_cast<int>(2.0 / kFrame), kFrame);
    EXPECT_FALSE(activator->working);
    EXPECT_TRUE(activator->canActivate);
    EXPECT_EQ(engine::Log::Count("upload error: "), 1);
    // The server still holds the unanswered request, which is let go before the test ends.
    server.ReleaseSilent();
}

TEST_F(SupportUpload, TheSaveFileGoesAsItLiesWithTheSlotsIdsAndTheOptionPageSendsBetaZero) {
    AddInit()->_curGameData = save_fixtures::Catalogue();
    auto slot = SlotWithStages(1);
    slot->playerID = "P-77";
    slot->playerProfile = std::make_shared<PlayerProfile>();
    slot->playerProfile->name = "Rowan";
    UseSlot(slot);
    // Loading has to be marked done and saving allowed before SaveGame is called.
    main->DoneLoading();
    main->setCanSaveGameVar(true);
    main->SaveGame(true, true);
    // The file is written by a separate writer. Reading before it is joined could find a missing
    // or half-written file.
    testing_support::JoinSaveWriter(*main);
    // Opened as binary so that the bytes compare exactly, with no line-end translation.
    std::ifstream in(SaveSlot::GeneratePathName(".json", true), std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With an empty file the later comparison would also pass for an upload that found no save at
    // all.
    ASSERT_FALSE(onDisk.empty());

    // Goes straight to the controller, with no taps and no question. The false argument ends up as
    // beta 0.
    controller->SendSaveFile(false);
    AwaitReply();
    ASSERT_EQ(server.FormsOf("postsavefile").size(), 1u);
    const FakeDivisionServer::Form form = server.FormsOf("postsavefile").front();
    EXPECT_EQ(form.Get("content"), onDisk) << "the enciphered file, unchanged";
    EXPECT_EQ(form.Get("playerid"), "P-77");
    EXPECT_EQ(form.Get("name"), "Rowan");
    EXPECT_EQ(form.Get("beta"), "0");
}

// The accepted first upload leaves the button done. The second starts from the debug options, not
// from the activator, yet its failure still sets canActivate again, so both routes share the
// button's state.
TEST_F(SupportUpload, AnOptionPageUploadErrorReturnsADoneButtonToIdle) {
    Upload();
    ASSERT_FALSE(activator->canActivate);
    server.Fail("postsavefile", FakeDivisionServer::Failure::HttpError, "down");
    DebugOptions::Instance().UploadSaveFile();
    AwaitReply();
    EXPECT_TRUE(activator->canActivate);
}

TEST_F(SupportUpload, TheLongPressWorksOnlyWithTheDeveloperSetting) {
    auto& console = engine::platform::DevConsole::Get();
    auto& overlay = engine::platform::DebugOverlay::Get();
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer ? "developer" : "player");
        engine::Settings::Get().Set(kDeveloperEnabledKey, developer);
        // The options are registered after the setting is written, in each round, so that they
        // match the developer flag under test.
        RegisterDebugOptions();
        activator->LongPressActionTriggered();
        EXPECT_EQ(activator->devMode, developer);
        EXPECT_EQ(console.docked(), developer);
        EXPECT_EQ(overlay.profilerDocked(), developer);
        EXPECT_EQ(overlay.IsCategoryPinned("Buff") && overlay.IsCategoryPinned("Save Slot"), developer);
        // With the setting on, the long press is a toggle: the first docks the console and
        // profiler and pins the options, the second undoes all of it.
        if (developer) {
            EXPECT_EQ(overlay.PinnedOptions().front(), "NormalMode");
            activator->LongPressActionTriggered();
            EXPECT_FALSE(console.docked());
            EXPECT_FALSE(overlay.profilerDocked());
            EXPECT_TRUE(overlay.PinnedOptions().empty());
        }
    }
    // The settings are reached through a shared accessor, so the flag is switched off again for
    // whatever runs next.
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
}

TEST_F(SupportUpload, AHeldPressIsALongPressAndNoTap) {
    engine::Settings::Get().Set(kDeveloperEnabledKey, true);
    engine::LongPressButton* button = activator->debugButton.get();
    int longPresses = 0, clicks = 0;
    button->onLongPress().AddListener(nullptr, [&] { ++longPresses; });
    button->onClick().AddListener(nullptr, [&] { ++clicks; });
    engine::PointerEventData e;
    button->OnPointerDown(e);
    // 0.8 s is still too short for a long press. The further 0.2 s plus one frame crosses the
    // limit; the extra frame makes up for the fraction lost when the frame count is truncated.
    StepFrames(static_cast<int>(0.8 / kFrame), kFrame);
    EXPECT_EQ(longPresses, 0);
    StepFrames(static_cast<int>(0.2 / kFrame) + 1, kFrame);
    EXPECT_EQ(longPresses, 1);
    StepFrames(20, kFrame);
    EXPECT_EQ(longPresses, 1) << "once per press";
    button->OnPointerUp(e);
    // The click event arrives even after a long hold. The button has to swallow it, or the hold
    // would also count as a tap.
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 0) << "the long press is not a tap";
    // A short press directly afterwards clicks again, so the swallowing lasts only for the press
    // that was held.
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
}

TEST_F(SupportUpload, TheReportSheetOpensOnThe21stTapAndASentReportEndsTheCounting) {
    auto& overlay = engine::platform::DebugOverlay::Get();
    // Twenty calls stay below the limit and open nothing; the next one opens the sheet and passes
    // its text on as the description.
    for (int i = 0; i < 20; ++i) activator->SendBugReport("from the corner");
    EXPECT_FALSE(overlay.reportSheet().has_value());
    activator->SendBugReport("from the corner");
    ASSERT_TRUE(overlay.reportSheet().has_value());
    EXPECT_EQ(overlay.reportSheet()->description, "from the corner");
    EXPECT_TRUE(overlay.reportSheet()->screenshot);
    overlay.AnswerReportSheet(false);
    EXPECT_FALSE(activator->sentBugReport) << "a failed sheet changes nothing";

    // A failed sheet leaves reporting possible, so another 21 calls bring it back. Only the
    // successful answer sets sentBugReport and recolours the button.
    for (int i = 0; i < 21; ++i) activator->SendBugReport("again");
    ASSERT_TRUE(overlay.AnswerReportSheet(true));
    EXPECT_TRUE(activator->sentBugReport);
    EXPECT_EQ(activator->sendReportButton.get()->GetComponent<engine::Image>()->color(),
              Misc::HexToColor("ed1e2eFF"));
    for (int i = 0; i < 50; ++i) activator->SendBugReport("more");
    EXPECT_FALSE(overlay.reportSheet().has_value()) << "never again in the run";
}

class ErrorNotice : public SupportUpload {
  protected:
    // The server setting arrives as text. "True" and "true" both arm the notice and "false" does
    // not. The function is static, so no activator instance is passed.
    void Arm(const char* value) {
        PlayerDebuggerActivator::ToggleErrorReporter(
            engine::OrderedJson{{"enable_auto_error_reporting", value}});
    }
    /// An exception the engine catches in a behaviour's hook.
    void Throw(const std::string& what) {
        // SafeCall catches the exception as the engine would for a failing hook, so it does not
        // reach the test. The frame afterwards gives the notice time to appear.
        engine::Runtime::SafeCall("a test", nullptr, [&] { throw std::runtime_error(what); });
        StepFrames(1, kFrame);
    }
};

TEST_F(ErrorNotice, ShowsOnceForTheFirstExceptionWhileArmedAndReachable) {
    struct Case {
        const char* name;
        const char* setting;
        bool reachable;
        bool shown;
    };
    const Case cases[] = {
        {"unarmed", "false", true, false},
        {"armed", "True", true, true},
        {"offline", "true", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notice shows once per run, so each case has to begin a new run.
        StartOver();
        engine::platform::Network::Get().setReachability(
            c.reachable ? engine::platform::NetworkReachability::ViaLocalAreaNetwork
                        : engine::platform::NetworkReachability::NotReachable);
        Arm(c.setting);
        // The text looks like an exception but is merely logged. Only a caught exception may raise
        // the notice.
        engine::Log::Error("NullReferenceException in a log line only");
        StepFrames(1, kFrame);
        EXPECT_EQ(ShownAlert(), nullptr) << "an error line never counts";
        Throw("Object reference not set to an instance of an object");
        ASSERT_EQ(ShownAlert() != nullptr, c.shown);
        if (!c.shown) continue;
        const auto* alert = ShownAlert();
        EXPECT_EQ(alert->title,
                  LocalizationManager::Instance()->GetLocalText("inform_player_game_will_close_title"));
        EXPECT_EQ(alert->message,
                  LocalizationManager::Instance()->GetLocalText("inform_player_game_will_close_message"));
        EXPECT_EQ(alert->message.find("Object reference"), std::string::npos) << "never the exception's text";
        EXPECT_FALSE(engine::Runtime::Get().quitRequested()) << "only after the player dismisses it";
        ASSERT_TRUE(AnswerAlert(0));
        EXPECT_TRUE(engine::Runtime::Get().quitRequested());
        Throw("a second failure");
        EXPECT_EQ(ShownAlert(), nullptr) << "once per run";
    }
}

// Both kinds of failure are thrown as runtime_error, so the message text alone separates the
// tolerated platform exceptions from the rest. After the eleventh, even an ordinary failure shows
// nothing.
TEST_F(ErrorNotice, PlatformExceptionsAreToleratedUpToTen) {
    Arm("true");
    for (int i = 0; i < 10; ++i) Throw("AndroidJavaException: not connected");
    EXPECT_EQ(ShownAlert(), nullptr);
    EXPECT_TRUE(activator->bugReportEnable) << "ten keep the notice armed";
    Throw("AndroidJavaException: not connected");
    EXPECT_FALSE(activator->bugReportEnable) << "the eleventh disarms it";
    Throw("a real failure");
    EXPECT_EQ(ShownAlert(), nullptr);
}

class PlayerInfo : public SupportUpload {
  protected:
    void TearDown() override {
        // The handler is static and would outlive the test, so it is dropped before the base tears
        // down the scene.
        Quillora::GameServices::GameServiceManager::gameServiceHandler.reset();
        SupportUpload::TearDown();
    }
    /// Start-up's holder in its game state with these server settings, and a live slot.
    void Ready(const engine::OrderedJson& settings) {
        // AddInit also leaves the controller in init, which the next line uses. It must therefore
        // run first.
        AddInit()->setCurState(InitController::State::Game);
        init->gameSettings = settings;
        auto slot = SlotWithStages(1);
        slot->playerID = "P-9";
        slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = "Wren";
        UseSlot(slot);
    }
    /// The pause list as the frame runs it.
    void Pause() {
        // Runs the registered pause hooks instead of calling the controller, so the registration
        // is tested too.
        FrameHooks::Current().Run(FrameHook::Pause);
        AwaitReply();
    }
    // Counts every form the server still holds, so the tests compare a difference and not the
    // total.
    std::size_t Sent() { return server.FormsOf("getinfo").size(); }
};

TEST_F(PlayerInfo, GoesOutOnlyWhenTheServerAsksAndTheGameIsUp) {
    struct Case {
        const char* name;
        engine::OrderedJson settings;
        bool gameState;
        bool startUp;
        std::size_t sent;
    };
    const Case cases[] = {
        {"flag absent", engine::OrderedJson::object(), true, true, 0},
        {"flag false", {{"upload_save_file", "false"}}, true, true, 0},
        {"flag true", {{"upload_save_file", "True"}}, true, true, 1},
        {"before the game state", {{"upload_save_file", "true"}}, false, true, 0},
        {"without the start-up controller", {{"upload_save_file", "true"}}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        // Without the start-up controller nothing is prepared at all, neither settings nor a slot,
        // and the pause must cope with that.
        if (c.startUp) {
            Ready(c.settings);
            // Ready has just set the game state, so it is taken back afterwards, leaving the state
            // as the only thing missing.
            if (!c.gameState) init->setCurState(InitController::State::None);
        }
        const std::size_t before = Sent();
        Pause();
        EXPECT_EQ(Sent() - before, c.sent);
    }
}

TEST_F(PlayerInfo, TheFormCarriesTheIdsAndThePlainSaveAndGpidOnlyWhenKnown) {
    auto service = std::make_shared<ScriptedGameService>();
    Quillora::GameServices::GameServiceManager::gameServiceHandler = service;
    Ready({{"upload_save_file", "true"}});
    struct Case {
        const char* name;
        bool connected;
        // No value means the service has not answered yet; an empty string is an answer without an
        // id. Both leave gpid out, and so does a known id while not connected.
        std::optional<std::string> id;
        bool gpid;
    };
    const Case cases[] = {
        {"not connected", false, "G-1", false},
        {"connected, no answer yet", true, std::nullopt, false},
        {"connected, empty id", true, "", false},
        {"connected with an id", true, "G-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->signedIn = c.connected;
        service->id = c.id;
        const std::size_t before = Sent();
        Pause();
        ASSERT_EQ(Sent(), before + 1);
        const FakeDivisionServer::Form form = server.FormsOf("getinfo").back();
        std::vector<std::string> names{"pid", "did", "name", "file", "t", "v"};
        if (c.gpid) names.push_back("gpid");
        EXPECT_EQ(form.Names(), names);
        EXPECT_EQ(form.Get("pid"), "P-9");
        EXPECT_EQ(form.Get("name"), "Wren");
        EXPECT_EQ(form.Get("t"), "android");
        EXPECT_EQ(form.Get("file"), engine::ToJson(*CachedObject::SAVE_SLOT()))
            << "plain JSON, not enciphered";
        if (c.gpid) {
            EXPECT_EQ(form.Get("gpid"), "G-1");
        }
    }
}

TEST_F(PlayerInfo, OneRequestAtATimeAndTheTimeOutEndsIt) {
    Ready({{"upload_save_file", "true"}});
    server.Fail("getinfo", FakeDivisionServer::Failure::Silence);
    // The hook is run without Pause, whose waiting frames would add to the time measured here.
    FrameHooks::Current().Run(FrameHook::Pause);
    StepFrames(static_cast<int>(9.0 / kFrame), kFrame);
    // This pause at 9 s is turned away and does not restart the clock: the first request still
    // times out by 10.5 s.
    FrameHooks::Current().Run(FrameHook::Pause);
    EXPECT_EQ(engine::Log::Count("a request is still under way"), 1) << "a pause while one runs sends none";
    EXPECT_EQ(engine::Log::Count("Player info failed"), 0);
    StepFrames(static_cast<int>(1.5 / kFrame), kFrame);
    EXPECT_EQ(engine::Log::Count("Player info failed (timeout)"), 1) << "ten seconds";
    server.ReleaseSilent();
    server.Heal("getinfo");
    // Counted only after the silent request is released, so that it cannot be mistaken for the new
    // one.
    const std::size_t before = Sent();
    Pause();
    EXPECT_EQ(Sent(), before + 1) << "the next pause sends again";
}

}  // namespace
