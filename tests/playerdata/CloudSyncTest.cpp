// The sync driver: its gate, the conflict rule at the town entry's upload, the size limit, the
// empty text, the last-sync time, the analytics events and the settings screen's switch.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/LocalizationManager.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/playerdata/ScHelperSave.h"
#include "playerdata/CloudSupport.h"
#include "playerdata/FakeCloudHandler.h"
#include "playerdata/SaveFixtures.h"
#include "support/SaveWriterJoin.h"

namespace {

// Drives ScCloudUploader against a fake cloud handler and checks which texts it uploads, which
// dialogs it shows and what it stores. SaveLocal produces the local side, namely the just-saved
// slot and its raw text, while Cloud builds the other side in memory. RunBool steps a driver
// routine and returns the answer it gave. The tests then read the fake's recorded uploads, the
// native dialogs, the preferences and the labels collected by RecordingAnalytic.
class RecordingAnalytic : public Quillora::GameAnalytic::IGameAnalytic {
  public:
    void Init() override {}
    void StartTracking() override {}
    // Both SendEventHit overloads add to this one list in the order of sending, so comparing the
    // whole list also catches an event that should not have been sent.
    std::vector<std::string> labels;
    void SendEventHit(const std::string&, const std::string&, const std::string& label) override {
        labels.push_back(label);
    }
    void SendEventHit(const std::string&, const std::string&, const std::string& label,
                      std::int32_t) override {
        labels.push_back(label);
    }
};

class CloudSync : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        AddInit()->_curGameData = save_fixtures::Catalogue();
        cloud = std::make_shared<FakeCloudHandler>();
        // The manager and the fixture share the fake, so a test can change its connection state
        // and read its uploads while the driver uses it.
        Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler = cloud;
        uploader = root->AddComponent<ScCloudUploader>();
        analytic = std::make_shared<RecordingAnalytic>();
        // The recorder is in place before Init runs, and Init has to leave it there, or the label
        // check in the size-limit test would find nothing.
        uploader->gameAnalytic = analytic;
        uploader->Init();
    }
    /// A saved local slot of that revision and coin total, as the town entry's save leaves it.
    void SaveLocal(std::int64_t revision, int totalCoin) {
        auto slot = SlotWithStages(1);
        slot->saveSlotRevision = revision;
        slot->totalCoin = totalCoin;
        UseSlot(slot);
        main->DoneLoading();
        main->setCanSaveGameVar(true);
        // With these arguments the save is complete when the call returns, so the next line can
        // check it without stepping a frame. SaveGame(false, false), used in the last test, hands
        // the work to the writer instead.
        main->SaveGame(true, true);
        ASSERT_TRUE(main->justSavedSaveSlot);
    }
    // Builds a slot in memory only; nothing is put into the fake cloud. The device name is the one
    // the out-of-sync dialog has to show.
    static std::shared_ptr<SaveSlot> Cloud(std::int64_t revision, int totalCoin) {
        auto slot = std::make_shared<SaveSlot>();
        slot->saveSlotRevision = revision;
        slot->totalCoin = totalCoin;
        slot->lastSavedDevice = "Tablet-Other";
        return slot;
    }
    /// Runs a driver routine to its end; the value it handed to onDone.
    template <class Make>
    std::optional<bool> RunBool(Make make) {
        // The result is shared because the callback may outlive this call if the routine is still
        // running after 20 frames. An empty optional means that no answer came, which differs from
        // an answer of false.
        auto out = std::make_shared<std::optional<bool>>();
        engine::RoutineHandle h = uploader->StartRoutine(make([out](bool ok) { *out = ok; }));
        for (int i = 0; i < 20 && h.isRunning(); ++i) Step(kFrame);
        return *out;
    }

    std::shared_ptr<FakeCloudHandler> cloud;
    ScCloudUploader* uploader = nullptr;
    std::shared_ptr<RecordingAnalytic> analytic;
};

TEST_F(CloudSync, TheConflictRuleDecidesBetweenUploadAndTheOutOfSyncDialog) {
    // The coin totals are there to steer the slots' priority, which matters only when the
    // revisions are equal.
    struct Case {
        const char* what;
        std::int64_t localRevision;
        int localCoin;
        std::shared_ptr<SaveSlot> cloudSlot;
        bool uploads;
    };
    // The higher revision wins whatever the priority: 7 against 6 uploads even though the cloud
    // has 999999 coins. At equal revisions the cloud wins only with a strictly higher priority, so
    // 10 against 11 coins shows the dialog and 10 against 10 uploads.
    const Case cases[] = {
        {"local revision higher, lower priority", 7, 0, Cloud(6, 999999), true},
        {"cloud revision higher", 6, 999999, Cloud(7, 0), false},
        {"equal revisions, cloud priority higher", 5, 10, Cloud(5, 11), false},
        {"equal revisions, equal priority", 5, 10, Cloud(5, 10), true},
        {"no cloud slot counts as revision 0", 0, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cloud->uploads.clear();
        // Dialogs left from the case before are answered with button 1, "no", because button 0
        // would restart the game. A leftover would also be taken for this case's dialog.
        while (auto* d = engine::platform::NativeDialogs::Get().front())
            engine::platform::NativeDialogs::Get().Answer(d->id, 1);
        SaveLocal(c.localRevision, c.localCoin);
        auto result = RunBool([&](ScCloudUploader::BoolCallback done) {
            return uploader->UploadLocalToCloudSaveSlotIfHigherPriority(c.cloudSlot, done);
        });
        ASSERT_TRUE(result);
        EXPECT_TRUE(*result) << "the cloud winning is no failure";
        EXPECT_EQ(cloud->uploads.size(), c.uploads ? 1u : 0u);
        const auto* dialog = engine::platform::NativeDialogs::Get().front();
        if (c.uploads) {
            EXPECT_EQ(cloud->uploads[0], main->rawSaveData());
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            // The test looks for the text key because it loads no language itself; the next test
            // checks the real wording.
            EXPECT_NE(dialog->message.find("newer_save_detected_msg"), std::string::npos);
            ASSERT_EQ(dialog->buttons.size(), 2u);
        }
    }
}

TEST_F(CloudSync, TheOutOfSyncDialogNamesTheCloudDeviceAndItsYesRestarts) {
    auto* lm = LocalizationManager::Instance();
    // The language is loaded first so that the dialog shows real text with the device name filled
    // in.
    lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
    Step(kFrame);
    std::vector<std::string> loaded;
    rt().scenes().AddSceneLoadedListener([&](const engine::Scene& scene) { loaded.push_back(scene.name); });
    // Restarting loads this scene, so it has to be registered; an empty builder is enough to have
    // the load reported.
    rt().scenes().RegisterScene("SplashScene", [] {});

    ScCloudUploader::ShowOutOfSyncDialog(Cloud(1, 0));
    const auto* dialog = engine::platform::NativeDialogs::Get().front();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, lm->GetLocalText("newer_save_detected"));
    EXPECT_EQ(dialog->message, lm->GetLocalText("newer_save_detected_msg", {"Tablet-Other"}));
    // The comparison above uses the same lookup on both sides and would hold even if the name were
    // left out of the text, so the name is checked separately.
    EXPECT_NE(dialog->message.find("Tablet-Other"), std::string::npos);
    ASSERT_EQ(dialog->buttons.size(), 2u);
    EXPECT_EQ(dialog->buttons[0].text, lm->GetLocalText("btn_yes"));
    EXPECT_EQ(dialog->buttons[1].text, lm->GetLocalText("btn_no"));

    engine::platform::NativeDialogs::Get().AnswerFront(1);
    Step(kFrame);
    EXPECT_TRUE(loaded.empty()) << "no keeps the local save";
    // Answering a dialog closes it, so it is shown again to try the other button.
    ScCloudUploader::ShowOutOfSyncDialog(Cloud(1, 0));
    engine::platform::NativeDialogs::Get().AnswerFront(0);
    Step(kFrame);
    EXPECT_EQ(loaded, (std::vector<std::string>{"SplashScene"}));
}

TEST_F(CloudSync, TurningTheSwitchOnUploadsAndRestartsOrSaysWhyNot) {
    std::vector<std::string> loaded;
    rt().scenes().AddSceneLoadedListener([&](const engine::Scene& scene) { loaded.push_back(scene.name); });
    rt().scenes().RegisterScene("SplashScene", [] {});
    using engine::platform::NetworkReachability;
    // Reachability and the handler's connection are set separately, which lets the second case be
    // online and still fail its upload. An offline attempt stores nothing, a failed upload stores
    // 0 and a working one stores 1.
    struct Case {
        const char* what;
        bool online;
        bool connected;
        const char* message;  // the message shown, "" for none
        int storedSwitch;     // -1: the preference is left alone
    } cases[] = {
        {"offline", false, false, "no_connect_error", -1},
        {"online, the upload fails", true, false, "cloud_sync_error", 0},
        {"online, the upload works", true, true, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (engine::platform::NativeDialogs::Get().front())
            engine::platform::NativeDialogs::Get().AnswerFront(0);
        // Removing the key first makes HasKey tell whether this very case wrote the preference.
        engine::PlayerPrefs::DeleteKey("IsCloudSaveEnabled");
        engine::platform::Network::Get().setReachability(c.online ? NetworkReachability::ViaLocalAreaNetwork
                                                                  : NetworkReachability::NotReachable);
        cloud->connected = c.connected;
        cloud->uploads.clear();
        SaveLocal(1, 0);

        uploader->ToggleCloudSync(true);
        // The loading message has to be up as soon as the call returns, before a frame is stepped,
        // even when the device is offline.
        EXPECT_EQ(engine::platform::NativeDialogs::Get().preloaderMessage(),
                  "activate_cloud_save_loader_msg");
        for (int i = 0; i < 20 && engine::platform::NativeDialogs::Get().preloaderShown(); ++i) Step(kFrame);
        EXPECT_FALSE(engine::platform::NativeDialogs::Get().preloaderShown());
        const auto* shown = engine::platform::NativeDialogs::Get().front();
        EXPECT_EQ(shown ? shown->title : "", c.message);
        if (c.storedSwitch < 0)
            EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsCloudSaveEnabled"));
        else
            EXPECT_EQ(engine::PlayerPrefs::GetInt("IsCloudSaveEnabled", -1), c.storedSwitch);
        EXPECT_EQ(cloud->uploads.size(), c.connected ? 1u : 0u);
        Step(kFrame);
        // The list of loaded scenes is not cleared between cases, so the case that restarts has to
        // stay last; a failing case after it would still see its scene.
        EXPECT_EQ(!loaded.empty(), c.connected) << "only a working upload restarts";
    }
}

TEST_F(CloudSync, TurningTheSwitchOffOnlyStoresIt) {
    SaveLocal(1, 0);
    uploader->ToggleCloudSync(false);
    EXPECT_FALSE(MainController::IsCloudSaveEnabled());
    // A few frames are stepped so that an upload or delete started late would still be noticed.
    // Switching off leaves the cloud copy alone.
    StepFrames(3);
    EXPECT_TRUE(cloud->uploads.empty());
    EXPECT_TRUE(cloud->deletes.empty());
    EXPECT_FALSE(engine::platform::NativeDialogs::Get().preloaderShown());
}

TEST_F(CloudSync, SizeLimitAndEmptyTextAreNeverUploaded) {
    SaveLocal(1, 0);
    auto slot = main->justSavedSaveSlot;
    auto upload = [&](std::string text) {
        return RunBool([&](ScCloudUploader::BoolCallback done) {
            return uploader->UploadSavedSlot(cloud, slot, text, done);
        });
    };
    // Exactly 3000000 characters still pass and one more is refused. The filler is no real save,
    // which shows that the driver hands the text on without reading it.
    EXPECT_EQ(upload(std::string(3000000, 'A')), std::optional<bool>(true));
    EXPECT_EQ(cloud->uploads.size(), 1u);
    EXPECT_TRUE(uploader->uploadCloudSuccess);

    EXPECT_EQ(upload(std::string(3000001, 'A')), std::optional<bool>(false));
    EXPECT_EQ(cloud->uploads.size(), 1u);
    // The flag is still true from the first upload, so it does not always describe the latest
    // attempt; the return value does. The empty text below does clear it.
    EXPECT_TRUE(uploader->uploadCloudSuccess) << "the long text leaves the flag as it was";

    EXPECT_EQ(upload(""), std::optional<bool>(false));
    EXPECT_EQ(cloud->uploads.size(), 1u);
    EXPECT_FALSE(uploader->uploadCloudSuccess);
    // Three attempts leave two labels, so not every refusal is reported as an event.
    EXPECT_EQ(analytic->labels, (std::vector<std::string>{"success", "fail"}));
}

TEST_F(CloudSync, ASuccessfulUploadStampsTheLastSyncTime) {
    // The clock is fixed before the upload so that the stamp can be compared as exact text.
    engine::Clock::SetFixed(1709388300000, 0);  // 2024-03-02 14:05 UTC
    SaveLocal(1, 0);
    auto result = RunBool([&](ScCloudUploader::BoolCallback done) {
        return uploader->UploadSavedSlot(cloud, main->justSavedSaveSlot, main->rawSaveData(), done);
    });
    EXPECT_EQ(result, std::optional<bool>(true));
    // The stamp is read from the live slot and goes down to the minute, so two uploads within one
    // minute get the same text.
    EXPECT_EQ(main->saveSlot()->lastSyncTime, "2024-03-02 14:05");
}

TEST_F(CloudSync, TheTownEntryUploadNeedsASuccessfulRouteStartFetch) {
    SaveLocal(2, 0);
    // Nothing has been fetched yet, so the driver cannot know whether the cloud holds newer
    // progress. It answers false and sends nothing rather than risk overwriting it.
    auto first = RunBool(
        [&](ScCloudUploader::BoolCallback done) { return uploader->TryUploadCloudSave(false, done); });
    EXPECT_EQ(first, std::optional<bool>(false));
    EXPECT_TRUE(cloud->uploads.empty());

    // The route start finds no cloud save, which counts as success; the next entry uploads.
    uploader->StartRoutine(uploader->TryGetCloudSaveSlotString(false));
    EXPECT_TRUE(uploader->isLoadCloudSaveSuccess);
    // Turns the fetched text into the slot that the next upload is compared with; here there is
    // none, so the local save goes up.
    uploader->TryConvertCloudSaveStringToCloudSaveSlot();
    auto second = RunBool(
        [&](ScCloudUploader::BoolCallback done) { return uploader->TryUploadCloudSave(false, done); });
    EXPECT_EQ(second, std::optional<bool>(true));
    EXPECT_EQ(cloud->uploads.size(), 1u);

    // Switched off: the gate closes unless forced, and a forced upload resets the handler first.
    MainController::setIsCloudSaveEnabled(false);
    EXPECT_FALSE(uploader->ShouldDoCloudSaveOperation(false));
    auto forced =
        RunBool([&](ScCloudUploader::BoolCallback done) { return uploader->TryUploadCloudSave(true, done); });
    EXPECT_EQ(forced, std::optional<bool>(true));
    // The count covers the whole test, so it also shows that the two unforced attempts did not
    // reset the handler.
    EXPECT_EQ(cloud->resets, 1);
}

}  // namespace

// The revisions are chosen so that the outcome depends on the slot used: the cloud's 8 would beat
// the written 3 but loses to the 9 still being written. Sending the old text after deciding on the
// new slot would put revision 3 over the cloud's 8.
TEST_F(CloudSync, AnUploadDuringAWriteWaitsAndSendsTheTextOfTheSlotItChoseOn) {
    SaveLocal(3, 0);  // a first save, written
    const std::string before = main->rawSaveData();
    // The writer is held before SaveGame, otherwise the write could finish before the upload
    // starts and there would be nothing to wait for.
    testing_support::HoldSaveWriter(*main);
    main->saveSlot()->saveSlotRevision = 9;
    main->SaveGame(false, false);  // handed to the writer, held before it writes
    auto out = std::make_shared<std::optional<bool>>();
    engine::RoutineHandle h = uploader->StartRoutine(
        uploader->UploadLocalToCloudSaveSlotIfHigherPriority(Cloud(8, 0), [out](bool ok) { *out = ok; }));
    StepFrames(3);
    EXPECT_TRUE(h.isRunning()) << "the upload waits while the write runs";
    EXPECT_TRUE(cloud->uploads.empty());
    main->writer.Hold(false);
    // Waiting for the writer here keeps the outcome independent of thread timing: the text is
    // complete before the 20 frames below begin to count.
    main->writer.WaitForWriter();
    for (int i = 0; i < 20 && h.isRunning(); ++i) Step(kFrame);
    ASSERT_TRUE(*out);
    ASSERT_EQ(cloud->uploads.size(), 1u);
    EXPECT_NE(cloud->uploads[0], before);
    EXPECT_EQ(cloud->uploads[0], main->rawSaveData());
    // Deciphering the sent text proves which slot it holds, which the comparison with rawSaveData
    // alone would not show.
    auto sent = ScHelper::FromEncryptedJson<SaveSlot>(cloud->uploads[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->saveSlotRevision, 9) << "the text of the slot that won over the cloud's revision 8";
}
