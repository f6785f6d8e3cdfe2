#pragma once
// The rewarded-video controller over the engine's ads SDK. The SDK's callbacks only set flags;
// Update acts on them in a fixed order (reward, close, failed show, opening, failed load), so a
// reward and a close arriving together pay once. The game's time stands still (time scale 0)
// only while a show runs, and every way out of it (close, failed show, leaving the app, a show
// that never opens within kOpenTimeoutSeconds of unscaled time) sets it back to 1.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RewardedAds.h"
#include "game/services/AdManager.h"

class SaveSlot;

class RewardedAdController : public Singleton<RewardedAdController>,
                             public Quillora::Advertisement::IAdvertisementController {
  public:
    static constexpr const char* NO_ADS_POPUP_TITLE = "no_tales_avai";
    static constexpr const char* NO_ADS_POPUP_DESC = "no_tales_avai_msg";
    /// A close this long after the show pays even without the SDK's reward.
    static constexpr std::int64_t ADS_REWARD_THRESHOLD_MILLISECONDS = 15000;
    /// A show the SDK has not opened this long after it was asked for ends as a failed show.
    static constexpr float kOpenTimeoutSeconds = 30.0f;
    static constexpr const char* WAIT_FOR_REWARDED = "wait_for_rewarded";

    engine::platform::RewardedAds::AdId rewardedAd = 0;
    std::string adUnitId;
    bool isAdClosed = false, isUserEarnedReward = false, isAdFailedToShow = false, isAdOpening = false,
         isAdFailedToLoad = false;
    bool isRewardedAdLoaded = false;
    std::string iOSVideoID, androidVideoID;
    std::vector<int> timerThreshold, timerCountThreshold;
    std::string cooldownSprite;
    std::string remainingTime;
    AdType adType = AdType::NONE;
    Result adResult = Result::NONE;
    AdSource adSource = AdSource::NONE;
    bool addTimer = true;
    bool closedClicked = false, rewardedClicked = false;
    engine::Ref<engine::GameObject> editorPlaceholder;
    bool enableVideo = true;
    bool rewardGiven = false;
    std::int64_t adTimeUnix = 0;

    void Init() override;
    void ShowRewardedAd(AdSource _adSource) override;
    bool IsPlayerHitAdsLimit(AdSource _adSource) override;
    void ResetTime(AdSource _adSource) override;
    void RefreshAdvertisement() override;
    AdType GetAdType() override { return adType; }
    Result GetAdResult() override { return adResult; }
    bool IsInterstitialReady() override { return false; }
    bool IsVideoReady() override;
    void LoadInterstitial() override;
    void LoadVideo(AdSource _adSource, bool _addTimer) override;
    void VideoLoadedClicked() override;
    void VideoFailedToLoadClicked() override;
    void VideoOpenedClicked() override;
    void VideoStartedClicked() override;
    void VideoRewardedClicked() override;
    void VideoClosedClicked() override;
    void VideoLeftAppClicked() override;
    void CompleteFlow() override;
    std::string GetCoolDownSprite() override { return cooldownSprite; }
    std::string GetRemainingTime() override { return remainingTime; }
    NativeMessageInfo GetNoAdsInfo() override;
    NativeMessageInfo GetNoInternetInfo() override;

    /// Records a counted view for the source's cooldown (nothing without a save slot or for NONE).
    void AddTimer(AdSource _adSource);
    /// Shows the loaded video now: stamps the show time and stops the game's time.
    void ShowAd();
    /// Asks the platform for tracking consent; the answer shows the loaded video.
    void RequestAdTracking();
    void OnAuthorizationRequestDone(int status);

    // The SDK's callbacks: each sets one flag.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    /// A cooldown stamp: the UTC time as "MM/dd/yyyy HH:mm:ss".
    static std::string StampText(std::int64_t utcMs);
    /// The cooldown test on a slot's arrays (what IsPlayerHitAdsLimit runs on the current slot).
    bool HitsLimit(SaveSlot& slot, AdSource _adSource);
    /// AddTimer on a slot's arrays.
    void AddTimerTo(SaveSlot& slot, AdSource _adSource);

    void Update() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "RewardedAdController"; }

  private:
    void VideoFlowCompleted(int _type);
    /// Ends a running show: the placeholder goes and the game's time runs again.
    void EndShow();
    void ResetTimeOn(SaveSlot& slot, std::size_t i);
    /// Minutes a view adds, and the count whose multiples hold the cooldown (at least 1).
    int TimerThreshold(std::size_t i) const;
    int TimerCountThreshold(std::size_t i) const;

    bool showing_ = false;
    bool opened_ = false;
    float showAskedAt_ = 0.0f;
};
