#pragma once
// The rewarded-video service as every caller reaches it: AdManager::advertisementController(),
// empty until the manager (a main-scene component) has started and published its controller.
// A caller asks IsVideoReady, subscribes to videoFlowCompleted (remove, then add), calls
// LoadVideo with its source, and grants only when GetAdResult() is SUCCESS. Each source keeps a
// cooldown record in the save slot (adsTimer, adsThreshold, adsWatchCount, index source - 1).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/services/NativeMessageController.h"

class RewardedAdController;

namespace Quillora::Advertisement {

/// The place that asked for a video; value - 1 indexes the cooldown arrays.
enum class AdSource : std::int32_t {
    NONE = 0,
    SHOP = 1,
    DELIVERY = 2,
    NOTICE_BOARD = 3,
    REGEN = 4,
    DIVISION_QUEST = 5,
    LEILA = 6
};
/// How many sources keep a cooldown record.
inline constexpr std::size_t kAdSourceCount = 6;
/// The value's name ("SHOP", ...); "NONE" outside the list.
std::string_view AdSourceName(AdSource source);

enum class AdType : std::int32_t { NONE = 0, INTERSTITIAL = 1, VIDEO = 2 };
enum class Result : std::int32_t { NONE = 0, SUCCESS = 1, FAIL = 2 };

class IAdvertisementController {
  public:
    using AdSource = Quillora::Advertisement::AdSource;
    using AdType = Quillora::Advertisement::AdType;
    using Result = Quillora::Advertisement::Result;

    virtual ~IAdvertisementController() = default;

    // Raised on the main thread; the sender and arguments of the SDK's events are always empty.
    engine::Event<> videoLoaded;
    engine::Event<> videoFailedToLoad;
    engine::Event<> videoOpened;
    engine::Event<> videoStarted;
    engine::Event<> videoRewarded;
    engine::Event<> videoClosed;
    engine::Event<> videoLeftApp;
    /// A video's flow ended (both halves arrived, or 0.5 s after a close without reward).
    engine::Event<> videoFlowCompleted;
    engine::Event<> interstitialLoaded;
    engine::Event<> interstitialFailedToLoad;
    engine::Event<> interstitialOpened;
    engine::Event<> interstitialClosed;
    engine::Event<> interstitialLeftApp;

    /// Starts the SDK; a first video loads when it is ready.
    virtual void Init() = 0;
    /// Shows the loaded video for the source; nothing when none is loaded.
    virtual void ShowRewardedAd(AdSource _adSource) = 0;
    /// True while the source is cooling down; GetRemainingTime then holds the countdown.
    virtual bool IsPlayerHitAdsLimit(AdSource _adSource) = 0;
    /// Starts a new cooldown window for the source now.
    virtual void ResetTime(AdSource _adSource) = 0;
    /// Drops the current video object and loads a new one.
    virtual void RefreshAdvertisement() = 0;
    virtual AdType GetAdType() = 0;
    virtual Result GetAdResult() = 0;
    /// Always false: interstitials are not offered.
    virtual bool IsInterstitialReady() = 0;
    /// Videos are on, not switched off for testing (Global::adsAlwaysFail), and one is loaded.
    virtual bool IsVideoReady() = 0;
    /// Raises NotImplementedException.
    virtual void LoadInterstitial() = 0;
    /// Shows a rewarded video for the source; `_addTimer` records a cooldown view on reward.
    virtual void LoadVideo(AdSource _adSource, bool _addTimer) = 0;

    // Test hooks (also bound to the placeholder panel's buttons).
    virtual void VideoLoadedClicked() = 0;
    virtual void VideoFailedToLoadClicked() = 0;
    virtual void VideoOpenedClicked() = 0;
    virtual void VideoStartedClicked() = 0;
    /// The reward step.
    virtual void VideoRewardedClicked() = 0;
    /// The close step.
    virtual void VideoClosedClicked() = 0;
    virtual void VideoLeftAppClicked() = 0;
    /// The reward step, then the close step.
    virtual void CompleteFlow() = 0;

    virtual std::string GetCoolDownSprite() = 0;
    virtual std::string GetRemainingTime() = 0;
    /// The message shown when no video can be played (localized).
    virtual NativeMessageInfo GetNoAdsInfo() = 0;
    /// The message shown without a network connection (localized).
    virtual NativeMessageInfo GetNoInternetInfo() = 0;
};

/// The scene's ad service: when it starts it makes (or takes) the controller on its own object,
/// hands it its settings and publishes it.
class AdManager : public Singleton<AdManager> {
  public:
    /// The key of the rewarded-video SDK, the one implemented network.
    static constexpr const char* ADS_SDK_FRAMEWORK = "video_ads";
    /// A second network the game once planned; selecting it only logs.
    static constexpr const char* PARTNER_FRAMEWORK = "partner_ads";

    std::string currentAdsFramework = ADS_SDK_FRAMEWORK;
    engine::Ref<engine::GameObject> editorPlaceholder;
    bool enableInterstitial = true;
    bool enableVideo = true;
    std::string iOSVideoID;
    std::string androidVideoID;
    /// Per source (index source - 1): minutes each counted view adds to the cooldown window.
    std::vector<int> timerThreshold;
    /// Per source: the view count whose multiples hold the cooldown.
    std::vector<int> timerCountThreshold;
    std::string cooldownSprite;

    /// The live controller; null until a manager has started.
    static IAdvertisementController* advertisementController();

    /// Takes the framework key from the setting "ads.framework" and runs Init.
    void Start() override;
    /// Sets up the controller of `currentAdsFramework`; any key but the two raises
    /// NotImplementedException.
    void Init();

    /// The load-time check of the scene's arrays: one line per short array or count below 1.
    static std::vector<std::string> CheckContent(const std::vector<int>& timerThreshold,
                                                 const std::vector<int>& timerCountThreshold);

    std::string_view typeName() const override { return "Quillora.Advertisement.AdManager"; }
    ENGINE_FIELDS_DECLARE(AdManager);

  private:
    friend class ::RewardedAdController;
    static engine::Ref<::RewardedAdController>& Published();
};

}  // namespace Quillora::Advertisement

using Quillora::Advertisement::AdManager;
using Quillora::Advertisement::IAdvertisementController;
