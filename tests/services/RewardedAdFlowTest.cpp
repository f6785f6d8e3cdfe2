// The rewarded-video flow against the scripted ads SDK on the stepped clock: the reward rule of
// a late close, the two halves of the completion in either order, every way a show ends (and the
// time scale after it), failed loads and shows, the switches, and the destroy step.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/RewardedAds.h"
#include "engine/tween/Tweens.h"
#include "frame/MainControllerFixture.h"
#include "game/frame/Global.h"
#include "game/frame/NotImplementedException.h"
#include "game/services/RewardedAdController.h"
#include "support/AdManagerSetup.h"

namespace {

using engine::platform::AdOutcome;
using engine::platform::RewardedAds;
using Quillora::Advertisement::AdSource;
using Quillora::Advertisement::Result;

// Plays rewarded videos against a scripted SDK and records each completion and reward that the
// controller announces. LoadVideo starts a show and stops the game's time; the SDK's Finish or the
// controller's click hooks end it. After a close without a reward the controller waits half a
// second before it completes as failed, so most tests step 0.6 seconds to get past that wait. A
// show uses up its video, which is why StepUntilLoaded has to run before the next one.
class AdFlow : public MainControllerFixture {
  public:
    void SetUp() override {
        MainControllerFixture::SetUp();
        // The slot is in place before the ad manager is created, because rewarded views are
        // recorded in it.
        UseSlot(std::make_shared<SaveSlot>());
        sdk().setReplyFrames(1);
        // With automatic finishing off, a video plays until the test ends it, so each test picks
        // the outcome and its moment.
        sdk().setAutoFinish(std::nullopt);
        manager = AddAdManager();
        placeholder = engine::GameObject::Create("Placeholder");
        placeholder->SetActive(false);
        manager->editorPlaceholder = engine::Ref<engine::GameObject>(placeholder);
        StepFrames(1);
        ads = RewardedAdController::Instance();
        ASSERT_NE(ads, nullptr);
        ASSERT_EQ(AdManager::advertisementController(), ads) << "the manager published its controller";
        // Stores the result as it stands when the event fires, so the list shows both how often
        // the flow completed and what it reported each time.
        ads->videoFlowCompleted.AddListener(manager, [this] { completions.push_back(ads->GetAdResult()); });
        ads->videoRewarded.AddListener(manager, [this] { ++rewards; });
        StepUntilLoaded();
    }
    void TearDown() override {
        // A global switch outlives the fixture. Left on by a test that stopped early, it would
        // hide the videos of the tests after it.
        Global::adsAlwaysFail = false;
        MainControllerFixture::TearDown();
    }
    RewardedAds& sdk() { return RewardedAds::Get(); }
    void StepUntilLoaded() {
        // A close through the test hooks skips the SDK's close, after which a new video loads.
        if (!ads->IsVideoReady()) ads->RefreshAdvertisement();
        // Waits at most 20 frames, so a video that never loads fails the check below and does not
        // hang the run.
        for (int i = 0; i < 20 && !ads->IsVideoReady(); ++i) StepFrames(1);
        ASSERT_TRUE(ads->IsVideoReady());
    }
    /// Starts a video for the shop and lets the SDK report it open.
    void Show(AdSource source = AdSource::SHOP, bool addTimer = true) {
        ads->LoadVideo(source, addTimer);
        StepFrames(3);
    }
    float Scale() const { return engine::Time::timeScale(); }

    AdManager* manager = nullptr;
    RewardedAdController* ads = nullptr;
    engine::GameObject* placeholder = nullptr;
    std::vector<Result> completions;
    int rewards = 0;
};

TEST_F(AdFlow, ACloseFifteenSecondsOrMoreAfterTheShowPaysWithoutTheSdksReward) {
    struct Case {
        std::int64_t elapsedMs;
        std::vector<Result> atOnce, halfASecondLater;
    };
    // The limit counts from the start of the show. At 14999 ms nothing is paid at once and the
    // wait ends in FAIL; at 15000 ms the close itself pays, and the later check proves that no
    // second completion follows.
    const Case cases[] = {{14999, {}, {Result::FAIL}}, {15000, {Result::SUCCESS}, {Result::SUCCESS}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        completions.clear();
        Show();
        // Fixing the clock relative to the recorded start hits the limit to the millisecond,
        // whatever the frames before it took.
        engine::Clock::SetFixed(ads->adTimeUnix + c.elapsedMs);
        ads->VideoClosedClicked();
        EXPECT_EQ(completions, c.atOnce);
        Step(0.6);
        EXPECT_EQ(completions, c.halfASecondLater);
        EXPECT_EQ(Scale(), 1.0f);
        StepUntilLoaded();
    }
}

TEST_F(AdFlow, ARewardAndACloseInOneFrameGiveOneRewardedCompletion) {
    Show();
    ASSERT_EQ(Scale(), 0.0f) << "the game stands still while the video plays";
    ASSERT_TRUE(placeholder->activeSelf());
    // The SDK delivers the reward and the close together, and the two must merge into a single
    // completion.
    sdk().Finish(ads->rewardedAd, AdOutcome::Completed);
    StepFrames(4);
    Step(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(completions, std::vector<Result>{Result::SUCCESS});
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(placeholder->activeSelf());
    StepUntilLoaded();  // a new video loads after the close
}

TEST_F(AdFlow, ARewardAfterTheCloseCompletesOnceWithinHalfASecondAndAgainAfter) {
    struct Case {
        double rewardAfter;
        std::vector<Result> completions;
    };
    // At 0.3 seconds the reward still meets the waiting close and gives one SUCCESS. At 0.7 the
    // close has already completed as FAIL, so the late reward adds a second completion.
    const Case cases[] = {{0.3, {Result::SUCCESS}}, {0.7, {Result::FAIL, Result::SUCCESS}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardAfter);
        completions.clear();
        Show();
        ads->VideoClosedClicked();
        Step(c.rewardAfter);
        ads->VideoRewardedClicked();
        Step(1.0);
        EXPECT_EQ(completions, c.completions);
        StepUntilLoaded();
    }
}

TEST_F(AdFlow, EveryEndOfAShowLetsTheGameRunAgain) {
    struct Case {
        const char* what;
        std::function<void(AdFlow&)> end;
        // Failing while playing and leaving the app raise no completion, so for those two the
        // result is read from GetAdResult alone.
        bool completes;
        Result result;
    };
    const Case cases[] = {
        {"closed after the reward",
         [](AdFlow& t) { t.sdk().Finish(t.ads->rewardedAd, AdOutcome::Completed); }, true, Result::SUCCESS},
        {"skipped", [](AdFlow& t) { t.sdk().Finish(t.ads->rewardedAd, AdOutcome::Skipped); }, true,
         Result::FAIL},
        {"failed while playing", [](AdFlow& t) { t.sdk().Finish(t.ads->rewardedAd, AdOutcome::Failed); },
         false, Result::FAIL},
        {"left the app", [](AdFlow& t) { t.ads->VideoLeftAppClicked(); }, false, Result::FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        completions.clear();
        Show();
        ASSERT_EQ(Scale(), 0.0f);
        c.end(*this);
        StepFrames(4);
        Step(0.6);
        EXPECT_EQ(Scale(), 1.0f);
        EXPECT_FALSE(placeholder->activeSelf());
        EXPECT_EQ(!completions.empty(), c.completes);
        EXPECT_EQ(ads->GetAdResult(), c.result);
        ads->VideoClosedClicked();  // ends a left-app show's flow before the next case
        Step(0.6);
        StepUntilLoaded();
    }
}

TEST_F(AdFlow, AFailedShowAndAShowThatNeverOpensEndAsFailedAndLoadAgain) {
    sdk().setShowFails(true);
    Show();
    StepFrames(3);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(completions.empty()) << "a failed show raises no completion";
    EXPECT_EQ(ads->GetAdResult(), Result::FAIL);
    sdk().setShowFails(false);
    StepUntilLoaded();

    // The SDK never answers the show: after 30 s of real time it counts as failed.
    sdk().setReplyFrames(engine::platform::kNever);
    const std::size_t loads = sdk().loadsRequested().size();
    ads->LoadVideo(AdSource::SHOP, true);
    // Time stops as soon as the show is asked for, before the SDK has answered, so an unanswered
    // show needs its own way out.
    ASSERT_EQ(Scale(), 0.0f);
    Step(29.0);
    EXPECT_EQ(Scale(), 0.0f);
    Step(1.5);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_EQ(sdk().loadsRequested().size(), loads + 1) << "a new video is asked for";
}

TEST_F(AdFlow, AFailedLoadIsRetriedAtOnceWithTheAndroidUnit) {
    sdk().setLoadFails(true);
    ads->RefreshAdvertisement();
    // Counted after the refresh, so the two or more extra loads can only be retries made without
    // another call from the test.
    const std::size_t before = sdk().loadsRequested().size();
    StepFrames(6);
    EXPECT_GE(sdk().loadsRequested().size(), before + 2) << "every failure starts the next load";
    EXPECT_FALSE(ads->IsVideoReady());
    for (const std::string& unit : sdk().loadsRequested()) EXPECT_EQ(unit, ads->androidVideoID);
    sdk().setLoadFails(false);
    StepUntilLoaded();
}

TEST_F(AdFlow, NoVideoShowsWhenVideosAreOffAlwaysFailOrNothingIsLoaded) {
    Global::adsAlwaysFail = true;
    EXPECT_FALSE(ads->IsVideoReady()) << "the debug switch hides a loaded video";
    Global::adsAlwaysFail = false;

    ads->enableVideo = false;
    ads->LoadVideo(AdSource::SHOP, true);
    EXPECT_FALSE(ads->IsVideoReady());
    EXPECT_EQ(ads->GetAdType(), Quillora::Advertisement::AdType::NONE) << "nothing changes";
    EXPECT_EQ(Scale(), 1.0f);
    ads->enableVideo = true;

    Show();  // uses up the loaded video; the next one is not loaded yet
    sdk().Finish(ads->rewardedAd, AdOutcome::Skipped);
    StepFrames(4);
    ASSERT_EQ(Scale(), 1.0f);
    // Cleared by hand, because the next video may already have loaded during the frames above.
    ads->isRewardedAdLoaded = false;
    ads->LoadVideo(AdSource::SHOP, true);
    EXPECT_EQ(Scale(), 1.0f) << "no show started: the game does not stand still";
}

TEST_F(AdFlow, OnlyARewardedViewWithTheTimerAskedForRecordsACooldownView) {
    auto slot = CachedObject::SAVE_SLOT();
    // No source and no timer: the view still completes as a success, but the six cooldown counters
    // must stay at 0.
    Show(AdSource::NONE, false);
    sdk().Finish(ads->rewardedAd, AdOutcome::Completed);
    StepFrames(4);
    EXPECT_EQ(completions, std::vector<Result>{Result::SUCCESS});
    for (int count : slot->adsWatchCount) EXPECT_EQ(count, 0);
    StepUntilLoaded();

    Show(AdSource::REGEN, true);
    sdk().Finish(ads->rewardedAd, AdOutcome::Completed);
    StepFrames(4);
    // Entry 3 is the one that belongs to REGEN; its timer must be filled along with the count.
    EXPECT_EQ(slot->adsWatchCount[3], 1);
    EXPECT_FALSE(slot->adsTimer[3].empty());
}

TEST_F(AdFlow, TheDestroyStepDropsTheWaitingCompletionAndTheVideoHandlers) {
    Show();
    ads->VideoClosedClicked();  // the half-second wait for a reward runs
    // After the next frame the controller is gone, so the ads pointer must not be used again and
    // the checks go through the static accessors.
    engine::GameObject::Destroy(ads->gameObject());
    StepFrames(1);  // gone at the end of this frame, well before the half second
    Step(1.0);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(RewardedAdController::Instance(), nullptr);
    EXPECT_EQ(AdManager::advertisementController(), nullptr);
}

TEST_F(AdFlow, AFrameworkKeyOtherThanTheTwoRaises) {
    // A second manager takes the odd keys, so the fixture's own manager and controller stay as
    // they were.
    auto* other = engine::GameObject::Create("Other")->AddComponent<AdManager>();
    other->currentAdsFramework = AdManager::PARTNER_FRAMEWORK;
    other->Init();
    EXPECT_EQ(other->GetComponent<RewardedAdController>(), nullptr) << "the partner network only logs";
    other->currentAdsFramework = "mystery";
    // Caught by hand because the message is checked too: it must begin with the unknown key.
    try {
        other->Init();
        FAIL() << "no exception";
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "mystery is not implemented yet, please implement it before using it.");
    }
    EXPECT_THROW(ads->LoadInterstitial(), NotImplementedException);
}

}  // namespace
