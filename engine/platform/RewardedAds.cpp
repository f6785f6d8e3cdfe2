/*
 * Plays the part of a rewarded-video SDK by moving each ad through the states Loading, Loaded,
 * Showing and Done, kept in one map by id. Show and Finish change the state at once, while the
 * listener hears of it later through the PlatformReplies queue. Load is the exception: its state
 * changes inside the queued answer. Every per-ad answer goes through Later, which looks the ad up
 * again, so a destroyed ad falls silent. Initialize must have been answered before a Load can
 * succeed.
 */
#include "engine/platform/RewardedAds.h"

#include "engine/core/Log.h"
#include "engine/platform/Network.h"

namespace engine::platform {

void RewardedAds::Initialize(Binding binding, std::function<void()> onComplete) {
    PlatformReplies::Get().Post(replyFrames_, std::move(binding), [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

void RewardedAds::Later(AdId id, int frames, std::function<void(Ad&)> fn) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    // The ad is found again by id when the answer runs, since it may have been erased meanwhile.
    // `fn` gets a reference into the map, which dangles once a listener destroys the ad.
    PlatformReplies::Get().Post(frames, it->second.binding, [this, id, fn = std::move(fn)] {
        auto at = ads_.find(id);
        if (at != ads_.end()) fn(at->second);
    });
}

RewardedAds::AdId RewardedAds::Load(const std::string& unitId, Binding binding, RewardedAdListener listener) {
    const AdId id = nextId_++;
    ads_[id] = Ad{State::Loading, std::move(binding), std::move(listener)};
    loads_.push_back(unitId);
    std::string error;
    // The result is settled now, not when the answer runs: a network lost in between does not fail
    // this load. The first matching cause wins.
    if (!initialized_)
        error = "the ads SDK is not initialised";
    else if (!Network::Get().reachable())
        error = "network error";
    else if (loadFails_)
        error = "no fill";
    Later(id, replyFrames_, [error](Ad& ad) {
        ad.state = error.empty() ? State::Loaded : State::Done;
        if (error.empty()) {
            if (auto cb = ad.listener.onLoaded) cb();
        } else {
            if (auto cb = ad.listener.onFailedToLoad) cb(error);
        }
    });
    return id;
}

bool RewardedAds::IsLoaded(AdId id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == State::Loaded;
}

bool RewardedAds::IsShowing(AdId id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == State::Showing;
}

bool RewardedAds::Show(AdId id) {
    if (!IsLoaded(id)) {
        Log::Errorf("Rewarded ad {} is not loaded; nothing shown", id);
        return false;
    }
    Ad& ad = ads_[id];
    // A forced failure still returns true, because the request was accepted; the listener hears
    // the failure. The ad ends as Done and cannot be shown again.
    if (showFails_) {
        ad.state = State::Done;
        Later(id, replyFrames_, [](Ad& a) {
            if (auto cb = a.listener.onFailedToShow) cb("the video could not be shown");
        });
        return true;
    }
    ad.state = State::Showing;
    Later(id, replyFrames_, [this, id](Ad& a) {
        // Callbacks run from copies: a listener may destroy its own ad.
        if (auto cb = a.listener.onOpening) cb();
        // From here on only `id` and members are used, as the opening handler may have destroyed
        // the ad. With 2 reply frames and 3 auto frames, opening comes at frame 2, Finish at 5 and
        // the close at 7.
        if (autoOutcome_) {
            const AdOutcome outcome = *autoOutcome_;
            Later(id, autoFrames_, [this, id, outcome](Ad&) { Finish(id, outcome); });
        }
    });
    return true;
}

bool RewardedAds::Finish(AdId id, AdOutcome outcome) {
    // Only the first Finish counts: an automatic one that comes after a manual one finds the ad
    // Done and does nothing.
    if (!IsShowing(id)) return false;
    ads_[id].state = State::Done;
    Later(id, replyFrames_, [this, id, outcome](Ad& a) {
        if (outcome == AdOutcome::Failed) {
            if (auto cb = a.listener.onFailedToShow) cb("the video stopped");
            return;
        }
        auto onClosed = a.listener.onClosed;
        if (outcome == AdOutcome::Completed) {
            if (auto cb = a.listener.onUserEarnedReward) cb();
            if (!ads_.count(id)) return;  // destroyed by the reward handler: no close follows
        }
        if (onClosed) onClosed();
    });
    return true;
}

void RewardedAds::setAutoFinish(std::optional<AdOutcome> outcome, int frames) {
    autoOutcome_ = outcome;
    autoFrames_ = frames;
}

RewardedAds& RewardedAds::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<RewardedAds>();
    if (!s) s = &rt.AddService(std::make_unique<RewardedAds>());
    return *s;
}

}  // namespace engine::platform
