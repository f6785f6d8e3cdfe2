// Two devices of one account: two data folders whose settings point at one cloud folder, run one
// after the other. Device A plays a route and uploads at the town entry through the game
// service's saved games; device B starts with no save of its own, is told that newer progress
// from A's device exists, and goes on with A's slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/SystemInfo.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/prefs/Prefs.h"
#include "game/GameRegistration.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/frame/SeededRun.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/services/GameServiceManager.h"
#include "playerdata/SaveFixtures.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class CloudTwoDevices : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cloudDir = testing_support::MakeTempDir("satchelier-cloud");
        deviceB = testing_support::MakeTempDir("satchelier-device-b");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::error_code ec;
        fs::remove_all(cloudDir, ec);
        fs::remove_all(deviceB, ec);
    }

    /// Boots a device on its own data folder, its settings naming the shared cloud folder, and
    /// builds what the cloud path needs: start-up's holder, the main controller and the driver,
    /// signed in to the game service with the saved-game handler installed.
    void BootDevice(const std::string& data, const std::string& model) {
        runtime_.reset();
        std::ofstream(fs::path(data) / "settings.json")
            << R"({"platform":{"cloudDir":")" << cloudDir << R"("}})";
        engine::RuntimeConfig config;
        config.dataDir = data;
        config.seed = 12345;
        config.headless = true;
        runtime_ = engine::Boot(config);
        SeededRun::Set(true);
        RegisterGameComponents();
        engine::Clock::SetFixed(testing_support::kFixedDateMs, 0);
        engine::SystemInfo::setDeviceModel(model);
        engine::SystemInfo::setDeviceName("unknown");

        auto* lm = LocalizationManager::Instance();
        lm->StartRoutine(lm->LoadLanguage(engine::SystemLanguage::English));
        auto* root = engine::GameObject::Create("MainSceneRoot");
        init = engine::GameObject::Create("Init")->AddComponent<InitController>();
        init->StopAllRoutines();
        init->_curGameData = save_fixtures::Catalogue();
        main = root->AddComponent<MainController>();
        uploader = root->AddComponent<ScCloudUploader>();
        auto* services = Quillora::GameServices::GameServiceManager::Instance();
        Run(services->StartRoutine(services->Init()));
        // The routine leaves the sign-in to a call 0.1 s after its end.
        for (int i = 0; i < 60 && services->GetCurrentState() != Quillora::GameServices::State::Connected;
             ++i)
            StepFrames(1);
        ASSERT_EQ(services->GetCurrentState(), Quillora::GameServices::State::Connected);
        Quillora::CloudSaves::CloudSaveManager::Init();
        ASSERT_TRUE(Quillora::CloudSaves::CloudSaveManager::cloudSaveHandler->IsConnected());
    }
    void Run(engine::RoutineHandle h) {
        for (int i = 0; i < 100 && h.isRunning(); ++i) StepFrames(1);
        EXPECT_FALSE(h.isRunning());
    }

    std::string cloudDir, deviceB;
    InitController* init = nullptr;
    MainController* main = nullptr;
    ScCloudUploader* uploader = nullptr;
};

TEST_F(CloudTwoDevices, DeviceBTakesTheSlotThatDeviceAUploaded) {
    // Device A once reset its game, so its new save starts one revision up.
    BootDevice(dataDir(), "Pixel 7");
    engine::PlayerPrefs::SetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "1");
    Run(init->StartRoutine(init->ChooseSaveSlot()));
    uploader->Init();
    StepFrames(10);
    auto slot = main->saveSlot();
    ASSERT_EQ(slot->saveSlotRevision, 1);
    const std::string playerA = slot->playerID;
    ASSERT_FALSE(playerA.empty());

    // A route: its start fetches the cloud (none yet); the win and the town entry save and upload.
    main->DoneLoading();
    Run(uploader->StartRoutine(uploader->TryGetCloudSaveSlotString(false)));
    ASSERT_TRUE(uploader->isLoadCloudSaveSuccess);
    slot->levelSaves[0]->stageSaves.push_back(std::make_shared<StageSave>("Meadow 1", -1.0f, true));
    slot->totalCoin = 500;
    uploader->TryConvertCloudSaveStringToCloudSaveSlot();
    main->setCanSaveGameVar(true);
    main->SaveGame(true, true);
    std::optional<bool> uploaded;
    Run(uploader->StartRoutine(uploader->TryUploadCloudSave(false, [&](bool ok) { uploaded = ok; })));
    ASSERT_EQ(uploaded, true);
    EXPECT_TRUE(uploader->uploadCloudSuccess);
    EXPECT_FALSE(slot->lastSyncTime.empty());

    // Device B: its own data folder, no save, the same account and cloud.
    BootDevice(deviceB, "Galaxy Tab");
    ASSERT_FALSE(fs::exists(SaveSlot::GeneratePathName(".json", true)));
    Run(init->StartRoutine(init->ChooseSaveSlot()));
    auto* lm = CachedObject::Lm();
    const auto* message = engine::platform::NativeDialogs::Get().front();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->title, lm->GetLocalText("newer_save_file_found"));
    EXPECT_EQ(message->message, lm->GetLocalText("new_progress_other_dev_part_1") + "Pixel 7" +
                                    lm->GetLocalText("new_progress_other_dev_part_2"));
    auto taken = main->saveSlot();
    EXPECT_EQ(taken->playerID, playerA);
    EXPECT_EQ(taken->totalCoin, 500);
    EXPECT_EQ(taken->saveSlotRevision, 1);
    ASSERT_FALSE(taken->levelSaves.empty());
    EXPECT_EQ(taken->levelSaves[0]->stageSaves.size(), 1u);
}

}  // namespace
