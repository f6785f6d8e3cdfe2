#pragma once
// The rewarded-video ads SDK. An ad object is made by Load, answers loaded or failed-to-load,
// and once loaded can be shown once: it answers opening, then (when the video ends) the reward
// and the close, or only the close when the viewer skipped, or failed-to-show instead of opening.
//
// Rules:
// - Every answer comes after replyFrames() frames (kNever: never) through the ad's listener, and
//   only while the ad's binding is wanted and the ad was not destroyed.
// - A load fails while the SDK is not initialised, the network is not reachable, or a test
//   makes loads fail. A show fails when a test makes shows fail.
// - A shown video plays until Finish ends it, or, with auto-finish on (the default, so headless
//   runs can watch videos), ends by itself with the chosen outcome that many frames after opening.
//   A completed video answers the reward and the close in the same frame, reward first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/PlatformReplies.h"

namespace engine::platform {

enum class AdOutcome { Completed, Skipped, Failed };

struct RewardedAdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string&)> onFailedToShow;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onClosed;
};

class RewardedAds : public Service {
  public:
    using AdId = std::uint64_t;

    /// Initialises the SDK; `onComplete` runs when it is ready.
    void Initialize(Binding binding, std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    /// Makes an ad object for `unitId` and starts loading it.
    AdId Load(const std::string& unitId, Binding binding, RewardedAdListener listener);
    /// True while the ad is loaded and not yet shown.
    bool IsLoaded(AdId id) const;
    /// True while the ad's video plays.
    bool IsShowing(AdId id) const;
    /// Shows a loaded ad; false (one log line) when it is not loaded.
    bool Show(AdId id);
    /// Ends a playing video with `outcome`; false when the ad is not playing.
    bool Finish(AdId id, AdOutcome outcome);
    /// Forgets the ad: none of its answers arrive any more.
    void Destroy(AdId id) { ads_.erase(id); }
    /// The text the SDK puts in the names of its cached video files.
    const std::string& cacheMarker() const { return cacheMarker_; }
    /// Unit ids of every load asked for during this run, oldest first.
    const std::vector<std::string>& loadsRequested() const { return loads_; }

    // ---- test controls ----
    int replyFrames() const { return replyFrames_; }
    void setReplyFrames(int frames) { replyFrames_ = frames; }
    void setLoadFails(bool fails) { loadFails_ = fails; }
    void setShowFails(bool fails) { showFails_ = fails; }
    /// Videos end by themselves with `outcome` `frames` frames after opening; nullopt: only Finish ends them.
    void setAutoFinish(std::optional<AdOutcome> outcome, int frames = kDefaultReplyFrames);

    /// The runtime's service, made on first use when Boot did not add one.
    static RewardedAds& Get();

  private:
    enum class State { Loading, Loaded, Showing, Done };
    struct Ad {
        State state = State::Loading;
        Binding binding;
        RewardedAdListener listener;
    };
    /// Runs `fn` on the ad later, if it still exists then.
    void Later(AdId id, int frames, std::function<void(Ad&)> fn);

    int replyFrames_ = kDefaultReplyFrames;
    std::string cacheMarker_ = "ads_video_cache";
    bool initialized_ = false;
    bool loadFails_ = false;
    bool showFails_ = false;
    std::optional<AdOutcome> autoOutcome_ = AdOutcome::Completed;
    int autoFrames_ = kDefaultReplyFrames;
    std::unordered_map<AdId, Ad> ads_;
    std::vector<std::string> loads_;
    AdId nextId_ = 1;
};

}  // namespace engine::platform
