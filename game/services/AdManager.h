#pragma once
// The rewarded-ad controller as the game's screens reach it (AdManager::advertisementController)
// and the one controller there is, over the engine's rewarded-ads stand-in. A flow plays one
// video for a source with game time stopped, and raises videoFlowCompleted when it ends; the
// result says whether the reward was earned. One ad is kept loaded; a new one loads after each
// show. The ad unit is the setting "ads.rewardedUnit".
#include <cstdint>
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/RewardedAds.h"
#include "game/frame/Singleton.h"
#include "game/services/NativeMessageController.h"

namespace Quillora::Advertisement {
enum class AdSource : std::int32_t {
    NONE = 0,
    SHOP = 1,
    DELIVERY = 2,
    NOTICE_BOARD = 3,
    REGEN = 4,
    DIVISION_QUEST = 5,
    LEILA = 6
};
}  // namespace Quillora::Advertisement

class IAdvertisementController {
  public:
    enum class Result : std::int32_t { NONE = 0, SUCCESS = 1, FAIL = 2 };
    using AdSource = Quillora::Advertisement::AdSource;

    virtual ~IAdvertisementController() = default;
    /// Raised when a rewarded-ad flow ends.
    engine::Event<> videoFlowCompleted;

    /// Video ads are on and one is loaded.
    virtual bool IsVideoReady() const = 0;
    /// Shows the loaded ad for the source (result FAIL until the reward is earned).
    virtual void LoadVideo(AdSource source, bool addTimer) = 0;
    virtual Result GetAdResult() const = 0;
    /// Works out the source's cool-down and prepares GetRemainingTime; true only with logging on.
    virtual bool IsPlayerHitAdsLimit(AdSource source) = 0;
    virtual std::string GetRemainingTime() const = 0;
    virtual std::string GetCoolDownSprite() const = 0;
    NativeMessageInfo GetNoAdsInfo() const;
    NativeMessageInfo GetNoInternetInfo() const;
};

class RewardedAdController : public Singleton<RewardedAdController>, public IAdvertisementController {
  public:
    /// Watches a source allows before its cool-down, by source.
    int adsCountThreshold = 3;
    /// Minutes of a cool-down.
    int adsCoolDownMinutes = 30;
    std::string coolDownSprite = "icon_ads_cooldown";

    bool IsVideoReady() const override;
    void LoadVideo(AdSource source, bool addTimer) override;
    Result GetAdResult() const override { return result_; }
    bool IsPlayerHitAdsLimit(AdSource source) override;
    std::string GetRemainingTime() const override { return remaining_; }
    std::string GetCoolDownSprite() const override { return coolDownSprite; }

    void Start() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "RewardedAdController"; }

  private:
    void LoadNext();
    void EndFlow();

    engine::platform::RewardedAds::AdId ad_ = 0;
    Result result_ = Result::NONE;
    std::string remaining_ = "00M";
    bool playing_ = false;
    float savedTimeScale_ = 1.0f;
    AdSource source_ = AdSource::NONE;
    bool addTimer_ = false;
};

class AdManager {
  public:
    /// The rewarded-ad controller (made on first use); null without a runtime.
    static IAdvertisementController* advertisementController();
};
