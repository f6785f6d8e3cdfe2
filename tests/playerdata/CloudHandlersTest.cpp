// The cloud-save handlers: the saved-game handler over the platform's snapshots (UTF-16 data,
// priority as progress, refusals, the 1800-frame time-out and late answers), the key-value
// handler, the dummy, and the legacy controllers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/CloudKeyValueStore.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SavedGames.h"
#include "game/playerdata/BaseCloudSaveController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/DummyCloudSaveHandler.h"
#include "game/playerdata/OrvexMobileProAppleCloudSaveHandler.h"
#include "game/playerdata/OrvexMobileProGoogleSavedGameHandler.h"
#include "playerdata/CloudSupport.h"
#include "support/EngineFixture.h"

namespace {
using cloud_support::Outcome;
using Quillora::CloudSaves::CloudSaveManager;
using Quillora::CloudSaves::OrvexMobileProGoogleSavedGameHandler;
namespace platform = engine::platform;

// Runs the cloud-save handlers' routines on a host behaviour, steps frames by hand, and checks
// both what each callback reported and in which frame. The SavedGameHandler tests sign in first
// and take the handler that CloudSaveManager installed; they compare its answers with the stored
// file and with its loadedSnapshots list, which a preload fills and later loads look names up in.
// The OtherHandlers tests build their handlers directly and need no sign-in. An Outcome's callback
// points back at the Outcome, so it has to stay alive for as long as the routine can still answer.
class SavedGameHandler : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<cloud_support::RoutineHost>();
        cloud_support::SignIn([this](int n) { StepFrames(n); });
        CloudSaveManager::Init();
        // The cast checks which handler the manager chose. If it gives null, the assertion below
        // ends the set-up before the pointer is used, and the test body does not run.
        handler = std::dynamic_pointer_cast<OrvexMobileProGoogleSavedGameHandler>(
            CloudSaveManager::cloudSaveHandler);
        ASSERT_TRUE(handler);
        ASSERT_TRUE(handler->IsConnected());
    }
    /// Runs a handler routine on the host and steps until it ends.
    void Run(engine::Routine r, int maxFrames = 50) {
        // The loop gives up after maxFrames without failing by itself, so a routine that hangs
        // shows up only through the caller's check of its Outcome.
        engine::RoutineHandle h = host->StartRoutine(std::move(r));
        for (int i = 0; i < maxFrames && h.isRunning(); ++i) StepFrames(1);
    }
    // Returns the exact text sent, so that a test can compare it with what comes back. The slot's
    // priority is not passed separately: the handler can only get it from the enciphered text.
    std::string Upload(const SaveSlot& slot) {
        std::string text = cloud_support::Enciphered(slot);
        Outcome o;
        Run(handler->CreateCloudSaveFile("CloudSaveSlot", "Cloud Save", {}, text, 0, o.Callback()));
        EXPECT_TRUE(o.result && o.result->isSuccess);
        return text;
    }

    cloud_support::RoutineHost* host = nullptr;
    std::shared_ptr<OrvexMobileProGoogleSavedGameHandler> handler;
};

TEST_F(SavedGameHandler, StoresTheTextAsUtf16WithThePriorityAndReadsItBack) {
    SaveSlot slot;
    slot.level = 12;
    slot.saveSlotRevision = 4;
    const std::string text = Upload(slot);

    const std::string dataFile = platform::CloudFile("savedgames/CloudSaveSlot.data");
    // Twice the length holds because each byte of the enciphered text becomes one two-byte unit,
    // as ASCII does. Text outside ASCII would not simply double.
    EXPECT_EQ(std::filesystem::file_size(dataFile), text.size() * 2);
    Outcome pre, load;
    // The preload has to come before the load, which only finds names that the last preload
    // listed.
    Run(handler->PreLoadCloudSaveFile({"CloudSaveSlot"}, pre.Callback()));
    ASSERT_TRUE(pre.result && pre.result->isSuccess);
    ASSERT_EQ(handler->loadedSnapshots.size(), 1u);
    EXPECT_EQ(handler->loadedSnapshots[0].progressValue, slot.GetSaveSlotPriority());
    EXPECT_EQ(handler->loadedSnapshots[0].description, "Cloud Save");
    EXPECT_TRUE(handler->HasCloudSaveFile("CloudSaveSlot"));
    Run(handler->LoadCloudSavedFile("CloudSaveSlot", load.Callback()));
    ASSERT_TRUE(load.result && load.result->isSuccess);
    EXPECT_EQ(load.result->cloudData, text);
}

TEST(SavedGameHandlerText, Utf16RoundTripsEveryPlane) {
    const std::string text = "ab\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a b e-acute a CJK sign an emoji
    // The text is 11 bytes of UTF-8 (1 + 1 + 2 + 3 + 4) and becomes 6 units, so 12 bytes. The
    // exact size also shows that no byte order mark is put in front.
    auto bytes = OrvexMobileProGoogleSavedGameHandler::ToUtf16LE(text);
    EXPECT_EQ(bytes.size(), 12u);  // 4 units of the basic plane, one surrogate pair
    EXPECT_EQ(OrvexMobileProGoogleSavedGameHandler::FromUtf16LE(bytes), text);
    EXPECT_EQ(OrvexMobileProGoogleSavedGameHandler::ToUtf16LE("0123456789").size(), 20u);
}

TEST_F(SavedGameHandler, RefusesWhatCannotWorkWithoutTouchingTheStore) {
    // A text that is no save is never written.
    Outcome bad;
    Run(handler->CreateCloudSaveFile("CloudSaveSlot", "Cloud Save", {}, "not a save", 0, bad.Callback()));
    ASSERT_TRUE(bad.result);
    EXPECT_FALSE(bad.result->isSuccess);
    // This looks at the stored file rather than the reported result. It has to run before the
    // Upload further down, which creates that very file.
    EXPECT_FALSE(std::filesystem::exists(platform::CloudFile("savedgames/CloudSaveSlot.data")));

    // Names the last preload did not list: a load ends without calling back, a delete succeeds.
    Outcome load, del;
    Run(handler->LoadCloudSavedFile("CloudSaveSlot", load.Callback()));
    // No preload has run yet in this test, so the list is empty. Code that waits for a load's
    // callback instead of the routine's end would wait forever here.
    EXPECT_FALSE(load.result);
    Run(handler->DeleteCloudSaveFile("CloudSaveSlot", del.Callback()));
    ASSERT_TRUE(del.result);
    EXPECT_TRUE(del.result->isSuccess);

    // Offline: the preload fails at once and keeps what it knew.
    Upload(SaveSlot{});
    Outcome pre;
    Run(handler->PreLoadCloudSaveFile({}, pre.Callback()));
    ASSERT_EQ(handler->loadedSnapshots.size(), 1u);
    platform::Network::Get().setReachability(platform::NetworkReachability::NotReachable);
    EXPECT_FALSE(handler->IsConnected());
    Outcome offline;
    const int frame = engine::Time::frameCount();
    // Started directly and not through Run, because the failure has to arrive inside StartRoutine,
    // before a single frame is stepped.
    host->StartRoutine(handler->PreLoadCloudSaveFile({}, offline.Callback()));
    ASSERT_TRUE(offline.result);
    EXPECT_FALSE(offline.result->isSuccess);
    EXPECT_EQ(offline.frame, frame);
    EXPECT_EQ(handler->loadedSnapshots.size(), 1u);
}

TEST_F(SavedGameHandler, ASilentServiceTimesOutAfter1800FramesAndItsLateAnswerIsDropped) {
    Upload(SaveSlot{});
    // The answer is set one frame past the limit: nothing is reported after 1799 frames, the
    // failure comes at 1800, and the answer at 1801 falls within the five extra steps below.
    platform::SavedGames::Get().setReplyFrames(1801);
    Outcome pre;
    const int start = engine::Time::frameCount();
    // Run would stop stepping after 50 frames, so the test starts the routine itself and counts
    // the frames.
    host->StartRoutine(handler->PreLoadCloudSaveFile({}, pre.Callback()));
    StepFrames(1799);
    EXPECT_FALSE(pre.result) << "reported before the time-out";
    StepFrames(1);
    ASSERT_TRUE(pre.result);
    EXPECT_FALSE(pre.result->isSuccess);
    EXPECT_EQ(pre.frame - start, OrvexMobileProGoogleSavedGameHandler::TIME_OUT_DURATION_IN_FRAMES);
    StepFrames(5);  // the answer comes now, and must not land in the handler
    EXPECT_TRUE(handler->loadedSnapshots.empty());

    // An answer in the 1800th frame still counts.
    platform::SavedGames::Get().setReplyFrames(1800);
    Outcome inTime;
    host->StartRoutine(handler->PreLoadCloudSaveFile({}, inTime.Callback()));
    StepFrames(1800);
    ASSERT_TRUE(inTime.result);
    EXPECT_TRUE(inTime.result->isSuccess);

    // Uploads keep the same limit as preloads. The text is a properly enciphered slot, since a
    // text that is no save would be refused and give the same failed result for another reason.
    platform::SavedGames::Get().setReplyFrames(platform::kNever);
    Outcome upload;
    host->StartRoutine(handler->CreateCloudSaveFile("CloudSaveSlot", "Cloud Save", {},
                                                    cloud_support::Enciphered({}), 0, upload.Callback()));
    StepFrames(1800);
    ASSERT_TRUE(upload.result);
    EXPECT_FALSE(upload.result->isSuccess);
}

TEST_F(SavedGameHandler, AStoppedRoutineDropsTheAnswer) {
    Upload(SaveSlot{});
    Outcome pre;
    host->StartRoutine(handler->PreLoadCloudSaveFile({}, pre.Callback()));
    // Destroying the object that runs the routine ends it while it waits for the service. Neither
    // the callback nor the snapshot list may change afterwards, and host must not be used after
    // this line.
    engine::Object::Destroy(host->gameObject());
    StepFrames(5);
    EXPECT_FALSE(pre.result);
    EXPECT_TRUE(handler->loadedSnapshots.empty());
}

// Supplies only a host for routines; each test creates the handlers or controllers it needs.
class OtherHandlers : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<cloud_support::RoutineHost>();
    }
    cloud_support::RoutineHost* host = nullptr;
};

TEST_F(OtherHandlers, KeyValueHandlerSucceedsAtTheEndOfTheFrame) {
    // The handler lives on the stack, so every routine started from it has to finish before the
    // test returns.
    Quillora::CloudSaves::AppleCloudSave::OrvexMobileProAppleCloudSaveHandler kv;
    EXPECT_TRUE(kv.IsConnected());
    Outcome absent, created, loaded, deleted;
    host->StartRoutine(kv.LoadCloudSavedFile("CloudSaveSlot", absent.Callback()));
    EXPECT_FALSE(absent.result) << "answers only at the end of the frame";
    StepFrames(1);
    ASSERT_TRUE(absent.result);
    EXPECT_TRUE(absent.result->isSuccess);
    // A missing key counts as a success with empty data, so isSuccess alone does not tell a caller
    // whether a save exists.
    EXPECT_EQ(absent.result->cloudData, "");
    EXPECT_FALSE(kv.HasCloudSaveFile("CloudSaveSlot"));

    // The create starts first and the load follows in the same frame, yet the load already returns
    // the new text. The plain word "text" is accepted here, while the saved-game handler refuses a
    // text that is no save.
    host->StartRoutine(
        kv.CreateCloudSaveFile("CloudSaveSlot", "Cloud Save", {}, "text", 0, created.Callback()));
    host->StartRoutine(kv.LoadCloudSavedFile("CloudSaveSlot", loaded.Callback()));
    StepFrames(1);
    EXPECT_EQ(created.result->cloudData, "text");
    EXPECT_EQ(loaded.result->cloudData, "text");
    EXPECT_TRUE(kv.HasCloudSaveFile("CloudSaveSlot"));
    host->StartRoutine(kv.DeleteCloudSaveFile("CloudSaveSlot", deleted.Callback()));
    StepFrames(1);
    EXPECT_TRUE(deleted.result->isSuccess);
    EXPECT_FALSE(kv.HasCloudSaveFile("CloudSaveSlot"));

    platform::CloudKeyValueStore::Get().setAccountAvailable(false);
    EXPECT_FALSE(kv.IsConnected());
}

TEST_F(OtherHandlers, DummyHandlerFailsEveryRoutineInTheFrameItStarts) {
    Quillora::CloudSaves::DummyCloudSaveHandler dummy;
    EXPECT_FALSE(dummy.IsConnected());
    EXPECT_FALSE(dummy.HasCloudSaveFile("CloudSaveSlot"));
    Outcome a, b, c, d;
    host->StartRoutine(dummy.PreLoadCloudSaveFile({}, a.Callback()));
    host->StartRoutine(dummy.LoadCloudSavedFile("CloudSaveSlot", b.Callback()));
    host->StartRoutine(dummy.DeleteCloudSaveFile("CloudSaveSlot", c.Callback()));
    host->StartRoutine(dummy.CreateCloudSaveFile("CloudSaveSlot", "", {}, "x", 0, d.Callback()));
    // No frame is stepped before these checks, so each callback must have run inside its
    // StartRoutine call. A caller that waits for an answer is therefore released at once, with a
    // failure.
    for (Outcome* o : {&a, &b, &c, &d}) {
        ASSERT_TRUE(o->result);
        EXPECT_FALSE(o->result->isSuccess);
    }
}

TEST_F(OtherHandlers, LegacyControllersRaiseOrEndWithoutCallingBack) {
    auto* go = engine::GameObject::Create("Legacy");
    auto* google = go->AddComponent<GoogleCloudSaveController>();
    EXPECT_THROW(google->IsConnected(), NotImplementedException);
    EXPECT_THROW(google->HasCloudSaveFile("x"), NotImplementedException);
    // The exception comes from the call itself; no routine has to be started for it to be raised.
    EXPECT_THROW((void)google->LoadCloudSavedFile("x", {}), NotImplementedException);
    auto* apple = go->AddComponent<AppleCloudController>();
    EXPECT_THROW(apple->Init(), NotImplementedException);
    auto* spawner = go->AddComponent<CloudSaveControllerSpawner>();
    EXPECT_THROW(spawner->Init(), NotImplementedException);

    auto* dummy = go->AddComponent<DummyCloudSaveController>();
    bool called = false;
    // Unlike DummyCloudSaveHandler, which reports a failure, this controller's routine ends
    // without any report. Only the handle shows that it is over.
    engine::RoutineHandle h = host->StartRoutine(
        dummy->PreLoadCloudSaveFile({}, [&](const Quillora::CloudSaves::Result&) { called = true; }));
    EXPECT_FALSE(h.isRunning());
    EXPECT_FALSE(called);
    EXPECT_FALSE(dummy->IsConnected());
}

}  // namespace
