/*
 * Picks the ad network at start-up and publishes the rewarded-video controller that callers reach
 * through advertisementController(). Start reads the framework key, logs content faults and runs
 * Init, which finds or adds the controller on the manager's own object, copies the settings over
 * and starts it. The shared state is the reference held by Published(), empty until Init has taken
 * the rewarded-video branch.
 */
#include "game/services/AdManager.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "game/frame/NotImplementedException.h"
#include "game/services/RewardedAdController.h"

namespace Quillora::Advertisement {

ENGINE_FIELDS_DEFINE(AdManager,
                     ENGINE_FIELD(currentAdsFramework) ENGINE_FIELD(editorPlaceholder)
                         ENGINE_FIELD(enableInterstitial) ENGINE_FIELD(enableVideo) ENGINE_FIELD(iOSVideoID)
                             ENGINE_FIELD(androidVideoID) ENGINE_FIELD(timerThreshold)
                                 ENGINE_FIELD(timerCountThreshold) ENGINE_FIELD(cooldownSprite))

std::string_view AdSourceName(AdSource source) {
    // Ordered by the enum's values, so a new source needs its name at the matching index: LEILA is
    // 6 and reads names[6].
    static constexpr std::array<std::string_view, 7> names = {
        "NONE", "SHOP", "DELIVERY", "NOTICE_BOARD", "REGEN", "DIVISION_QUEST", "LEILA"};
    // A negative value wraps to a huge unsigned index, so the single upper-bound test below also
    // sends it to NONE.
    const auto i = static_cast<std::size_t>(source);
    return i < names.size() ? names[i] : names[0];
}

engine::Ref<::RewardedAdController>& AdManager::Published() {
    static engine::Ref<::RewardedAdController> published;
    // Initialised once, on the first call, so the reset that empties the reference is registered a
    // single time however often this runs.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Published().reset(); });
        return true;
    }();
    (void)registered;
    return published;
}

IAdvertisementController* AdManager::advertisementController() {
    if (!engine::Runtime::Exists()) return nullptr;
    return Published().get();
}

void AdManager::Start() {
    // The setting replaces whatever key the scene stored; without it the default is the
    // rewarded-video key, not the scene's value.
    currentAdsFramework = engine::Settings::Get().GetString("ads.framework", ADS_SDK_FRAMEWORK);
    for (const std::string& fault : CheckContent(timerThreshold, timerCountThreshold))
        engine::Log::Warningf("Ad manager: {}", fault);
    Init();
}

void AdManager::Init() {
    if (currentAdsFramework == ADS_SDK_FRAMEWORK) {
        const engine::Settings& settings = engine::Settings::Get();
        iOSVideoID = settings.GetString("ads.iosVideoId", iOSVideoID);
        androidVideoID = settings.GetString("ads.androidVideoId", androidVideoID);
        ::RewardedAdController* controller = GetComponent<::RewardedAdController>();
        if (!controller) controller = gameObject()->AddComponent<::RewardedAdController>();
        // Published before its own Init runs, so code called from there can already find it
        // through advertisementController().
        Published() = engine::Ref<::RewardedAdController>(controller);
        controller->editorPlaceholder = editorPlaceholder;
        controller->enableVideo = enableVideo;
        controller->iOSVideoID = iOSVideoID;
        controller->androidVideoID = androidVideoID;
        controller->timerThreshold = timerThreshold;
        controller->timerCountThreshold = timerCountThreshold;
        controller->cooldownSprite = cooldownSprite;
        // Runs after the copies above, so the controller starts with this manager's ids and
        // thresholds.
        controller->Init();
        return;
    }
    if (currentAdsFramework == PARTNER_FRAMEWORK) {
        engine::Log::Info("Ad manager: the partner network is selected; it serves no rewarded videos");
        return;
    }
    throw NotImplementedException(currentAdsFramework +
                                  " is not implemented yet, please implement it before using it.");
}

std::vector<std::string> AdManager::CheckContent(const std::vector<int>& timerThreshold,
                                                 const std::vector<int>& timerCountThreshold) {
    std::vector<std::string> faults;
    if (timerThreshold.size() < kAdSourceCount)
        faults.push_back(
            fmt::format("timerThreshold has {} entries for {} sources; the missing add 0 minutes",
                        timerThreshold.size(), kAdSourceCount));
    if (timerCountThreshold.size() < kAdSourceCount)
        faults.push_back(
            fmt::format("timerCountThreshold has {} entries for {} sources; the missing count as 1",
                        timerCountThreshold.size(), kAdSourceCount));
    // Surplus entries are checked too. A list of {2, 0} yields the short-array line plus one for
    // index 1.
    for (std::size_t i = 0; i < timerCountThreshold.size(); ++i)
        if (timerCountThreshold[i] <= 0)
            faults.push_back(
                fmt::format("timerCountThreshold[{}] is {}; it counts as 1", i, timerCountThreshold[i]));
    return faults;
}

}  // namespace Quillora::Advertisement
