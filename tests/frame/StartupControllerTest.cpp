// The start-up controller: its progress values in order, the knights' reports in either order,
// the start-up assets and the ads-cache clean-up threshold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "frame/StartupFixture.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/items/BundleController.h"
#include "game/services/PlayerDebuggerActivator.h"

using engine::Log;
using State = InitController::State;
using Knight = InitController::Knight;
namespace fs = std::filesystem;

namespace {

class StartupController : public StartupFixture {};

// Runs a whole start-up in a scene without knights and compares the full list of reports, so a
// step that is left out, repeated or out of order fails.
TEST_F(StartupController, ReportsEveryStepInOrderAndWaitsForTheKnights) {
    InitController* init = StartUp();
    EXPECT_EQ(init->curState(), State::Init);
    // Stepping stops in the first frame that has reported 360, so the list below covers the
    // reports up to the end of that frame.
    ASSERT_TRUE(StepUntil([&] { return Reported(360.0f); }));
    const std::vector<float> expected{147, 150, 151, 155, 160, 165, 170, 180, 190, 200,
                                      210, 220, 230, 235, 240, 250, 260, 270, 280, 290,
                                      300, 310, 320, 321, 330, 335, 336, 340, 350, 360};
    EXPECT_EQ(probe_->values, expected);
    EXPECT_TRUE(Log::Contains("Start-up: crash metadata (147/430)"));
    EXPECT_TRUE(init->CurGameData() && init->curItemData() && init->curCharData());
    // This scene has neither knight, so nothing can report: start-up must not wait for them.
    EXPECT_TRUE(init->isGameState());
    EXPECT_TRUE(Log::Contains("No battle knight in the scene"));
    EXPECT_EQ(init->gameObject()->transform()->Find("Main") != nullptr, true);
}

TEST_F(StartupController, GameStateNeedsBothKnightsInEitherOrder) {
    // No frame is stepped between StartUp and the reports, so within a round the state can change
    // only through DoneLoading.
    for (bool townFirst : {true, false}) {
        SCOPED_TRACE(townFirst ? "town knight first" : "battle knight first");
        InitController* init = StartUp();
        init->DoneLoading(townFirst ? Knight::Town : Knight::Battle);
        EXPECT_EQ(init->curState(), State::Init);
        // A knight reporting twice does not stand in for the other one.
        init->DoneLoading(townFirst ? Knight::Town : Knight::Battle);
        EXPECT_EQ(init->curState(), State::Init);
        init->DoneLoading(townFirst ? Knight::Battle : Knight::Town);
        EXPECT_TRUE(init->isGameState());
        // A report that arrives after the change is harmless: the state stays and the log line is
        // not written again.
        init->DoneLoading(Knight::Battle);
        EXPECT_TRUE(init->isGameState());
        // The log runs on across both rounds, so one entry per round gives 1 after the first (town
        // first) and 2 after the second.
        EXPECT_EQ(Log::Count("Start-up: Game state"), townFirst ? 1 : 2);
        // The old controller is destroyed and a frame stepped, so the second round starts without
        // it.
        engine::Object::Destroy(init->gameObject());
        StepFrames(1);
    }
}

TEST_F(StartupController, AMissingAssetEndsTheAssetLoop) {
    InitController* init = StartUp();
    // Replaced after the component is added but before the first frame, so the asset loop sees
    // this list. The gap sits in the middle to show both sides: the entry before it is made, the
    // one after it is not.
    init->initAssets = {{"Prefabs/Particles/LevelUp", true, {5.0f, 6.0f, 0.0f}},
                        {"Prefabs/Nowhere", true, {}},
                        {"Prefabs/Particles/Charge", true, {}}};
    // Reaching 230 shows that a missing asset ends only the loop and not start-up.
    ASSERT_TRUE(StepUntil([&] { return Reported(230.0f); }));
    EXPECT_TRUE(Log::Contains("Prefabs/Nowhere cannot be found~!"));
    engine::Transform* main = init->mainContainer.get();
    ASSERT_NE(main, nullptr);
    // One child means LevelUp was made and Charge, which comes after the gap, was never reached.
    ASSERT_EQ(main->childCount(), 1);
    engine::Transform* copy = main->GetChild(0);
    EXPECT_EQ(copy->position().x, 5.0f);
    EXPECT_EQ(copy->position().y, 6.0f);
}

TEST_F(StartupController, AdsCacheIsEmptiedOnlyFromTheLimitUpAndOnlyItsOwnFiles) {
    const fs::path cache = engine::Application::temporaryCachePath();
    const fs::path outside = fs::path(dataDir()) / "keep_ads_video_cache.bin";
    // One byte below the limit and exactly at it: the first round must keep the file and the
    // second must delete it, so the limit itself counts as full.
    for (std::uintmax_t size : {InitController::CACHE_LIMIT_BYTES - 1, InitController::CACHE_LIMIT_BYTES}) {
        SCOPED_TRACE(size);
        fs::create_directories(cache / "sub");
        // Sparse files: the sizes count, the disk stays empty.
        std::ofstream(cache / "a_ads_video_cache.bin").put('x');
        // Stretches the one-byte file to the wanted size. In the second round the stream above has
        // first cut the surviving file back to one byte.
        fs::resize_file(cache / "a_ads_video_cache.bin", size);
        // A subfolder's file is neither counted nor deleted.
        std::ofstream(cache / "sub" / "b_ads_video_cache.bin") << std::string(100, 'y');
        std::ofstream(cache / "save_copy.json") << "{}";
        std::ofstream(outside) << "outside";
        // The link from the first round is still there in the second, and create_symlink throws on
        // an existing name. Removing a link leaves its target alone, and removing a missing name
        // is no error.
        fs::remove(cache / "link_ads_video_cache.bin");
        // The link's name fits the cache pattern but its target lies outside the folder, so
        // following it would count or delete a foreign file.
        fs::create_symlink(outside, cache / "link_ads_video_cache.bin");

        InitController* init = StartUp();
        init->FindAndDeleteCaches();
        const bool full = size >= InitController::CACHE_LIMIT_BYTES;
        EXPECT_EQ(fs::exists(cache / "a_ads_video_cache.bin"), !full);
        EXPECT_TRUE(fs::exists(cache / "sub" / "b_ads_video_cache.bin"));
        EXPECT_TRUE(fs::exists(cache / "save_copy.json"));
        EXPECT_TRUE(fs::exists(outside));
        EXPECT_TRUE(fs::is_symlink(cache / "link_ads_video_cache.bin"));
        // The total must equal the one file's size. Counting the others would add 100 bytes for
        // the subfolder's file, 2 for the save copy or 7 for the link's target.
        EXPECT_TRUE(Log::Contains("Total Cache size: " + std::to_string(size)));
        engine::Object::Destroy(init->gameObject());
        StepFrames(1);
    }
}

/// Records, with each progress value, whether the pending save revision is still waiting (the
/// save-slot choice takes and deletes it) and how many offer statuses are loaded.
class StepProbe : public BaseLoadingScreenController {
  public:
    // One snapshot per report, taken inside the call, so it shows what had already run when the
    // step reported.
    struct Seen {
        float progress;
        bool revisionPending;
        std::size_t offerStatuses;
    };
    std::vector<Seen> seen;
    void Init() override {}
    // Without a BundleController the count is 0, so the probe also works in a scene that has none.
    void UpdateLoadingProgress(float p) override {
        BundleController* bundles = BundleController::Instance();
        seen.push_back({p, engine::PlayerPrefs::HasKey(ScHelper::NEW_SAVE_SLOT_REVISION_LONG),
                        bundles ? bundles->statusWrapper.bundleStatus.size() : 0u});
    }
    // Gives the first report of that value, or null if there was none. Comparing floats with == is
    // exact here because the progress values are whole numbers. The pointer goes stale when a
    // later report makes the vector grow.
    const Seen* At(float p) const {
        for (const Seen& s : seen)
            if (s.progress == p) return &s;
        return nullptr;
    }
};

TEST_F(StartupController, EachStepRunsItsLoaderBeforeReportingAndTheSlotIsChosenAfterTheMigrations) {
    // The fixture's probe makes way for this one. From here on probe_ points to a destroyed
    // object, so this test must not call Reported and asks the new probe instead.
    engine::Object::DestroyImmediate(probe_->gameObject());
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<StepProbe>();
    // Must be stored before StartUp, since its disappearance is the sign that the slot was chosen.
    engine::PlayerPrefs::SetString(ScHelper::NEW_SAVE_SLOT_REVISION_LONG, "7");
    engine::GameObject::Create("Main")->AddComponent<MainController>();
    auto* bundles = engine::GameObject::Create("Bundles")->AddComponent<BundleController>();
    // Two offers, so the number of loaded statuses jumps from 0 to 2 when the loader runs.
    bundles->defaultSettings.bundleLists.resize(2);
    bundles->defaultSettings.bundleLists[0].bundleName = "Alacrity Ring";
    bundles->defaultSettings.bundleLists[0].bundleID = "alacrity_bundle";
    bundles->defaultSettings.bundleLists[1].bundleName = "Shop Bundle";
    bundles->defaultSettings.bundleLists[1].bundleID = "bundle_shop";
    reply_ = R"({"success":1,"result":{"gameSettings":{"enable_auto_error_reporting":"true"}}})";

    StartUp();
    ASSERT_TRUE(StepUntil([&] { return probe->At(360.0f) != nullptr; }));
    // The revision is still waiting at 250 and gone at 260, which puts the slot choice between
    // those two reports.
    for (float p : {235.0f, 240.0f, 250.0f}) {
        SCOPED_TRACE(p);
        ASSERT_NE(probe->At(p), nullptr);
        EXPECT_TRUE(probe->At(p)->revisionPending) << "the slot was chosen before this step reported";
    }
    EXPECT_FALSE(probe->At(260.0f)->revisionPending);
    // None at 310 and two at 320: the statuses load after the one report and before the other.
    EXPECT_EQ(probe->At(310.0f)->offerStatuses, 0u);
    EXPECT_EQ(probe->At(320.0f)->offerStatuses, 2u) << "the offer status loads at its step";
    EXPECT_EQ(bundles->statusWrapper.bundleStatus[1]->bundleID, "bundle_shop");
    EXPECT_TRUE(PlayerDebuggerActivator::errorReporterArmed());
}

TEST_F(StartupController, TheErrorNoticeStaysOffUnlessTheServerSwitchesItOn) {
    // The two ways of not switching it on: the setting is absent, or it is the text "false". Each
    // is spliced into the reply, the first giving {"success":1,"result":{"gameSettings":{}}}.
    for (const char* settings : {R"({})", R"({"enable_auto_error_reporting":"false"})"}) {
        SCOPED_TRACE(settings);
        reply_ = std::string(R"({"success":1,"result":{"gameSettings":)") + settings + "}}";
        InitController* init = StartUp();
        ASSERT_TRUE(StepUntil([&] { return Reported(340.0f); }));
        EXPECT_FALSE(PlayerDebuggerActivator::errorReporterArmed());
        engine::Object::Destroy(init->gameObject());
        StepFrames(1);
        // The probe outlives the round. With the old values left in, Reported(340) would be true
        // at once in the second round and no frame would be stepped.
        probe_->values.clear();
    }
}

// A runtime without the ads service: its cache marker is unknown, so the clean-up leaves even a
// full-sized cache file alone.
TEST(StartupCacheCleanUp, WithoutAnAdsServiceNothingIsDeleted) {
    const std::string dir = testing_support::MakeTempDir();
    {
        engine::RuntimeConfig config;
        config.dataDir = dir;
        engine::Runtime bare(config);
        const fs::path cache = engine::Application::temporaryCachePath();
        fs::create_directories(cache);
        std::ofstream(cache / "a_ads_video_cache.bin").put('x');
        fs::resize_file(cache / "a_ads_video_cache.bin", InitController::CACHE_LIMIT_BYTES);
        // Called on the class itself, so no controller and no start-up are needed.
        InitController::DeleteAdsCacheFiles();
        EXPECT_TRUE(fs::exists(cache / "a_ads_video_cache.bin"));
    }
    // The inner block has closed by now, so the runtime is gone before its data folder is deleted.
    fs::remove_all(dir);
}

}  // namespace
