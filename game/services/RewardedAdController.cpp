/*
 * Plays rewarded videos and keeps a cooldown per ad source. A request runs LoadVideo,
 * ShowRewardedAd, ShowAd; the SDK's answers come back as flags that Update turns into a reward, a
 * close or a new load. Reward and close meet in VideoFlowCompleted, which reports the end of the
 * flow when both are in or a short wait has run out. The cooldown half works on three parallel
 * arrays in the save slot: AddTimerTo records a view, and HitsLimit decides whether the source is
 * held and writes remainingTime. Init has to come first, since it picks the ad unit and starts the
 * first load.
 */
#include "game/services/RewardedAdController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdTracking.h"
#include "engine/tween/Tweens.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Misc.h"
#include "game/frame/NotImplementedException.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/AppTracking.h"

using Quillora::Advertisement::AdSourceName;
using Quillora::Advertisement::kAdSourceCount;

namespace {
/// The cooldown stamp's form, "MM/dd/yyyy HH:mm:ss" in the invariant culture.
std::string FormatStamp(const DateTime& utc) {
    // Fractions of a second are dropped, so a stamp read back can lie up to a second before the
    // moment it was taken.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", utc.Month(), utc.Day(), utc.Year(), utc.Hour(),
                       utc.Minute(), utc.Second());
}

/// a + b, held at the int range: a damaged save may carry any count.
int AddSaturated(int a, int b) {
    // The sum is formed in long long because int overflow is undefined: 2147483647 + 1 becomes
    // 2147483648 there and is clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// Pads the slot's three arrays to one entry per source; they are never shortened.
void PadArrays(SaveSlot& slot) {
    // A slot may hold fewer entries than there are sources. The added stamps are empty, which
    // ReadStamp takes as no cooldown, and the added counts are 0. Code that indexes the arrays
    // calls this first.
    if (slot.adsTimer.size() < kAdSourceCount) slot.adsTimer.resize(kAdSourceCount);
    if (slot.adsThreshold.size() < kAdSourceCount) slot.adsThreshold.resize(kAdSourceCount, 0);
    if (slot.adsWatchCount.size() < kAdSourceCount) slot.adsWatchCount.resize(kAdSourceCount, 0);
}

/// The array index of a source with a cooldown record; npos for NONE and values past the list.
std::size_t IndexOf(Quillora::Advertisement::AdSource source) {
    // Source value 1 maps to index 0 and value kAdSourceCount to the last entry, so the order of
    // the enum is also the order of the saved arrays; reordering it would hand one source's
    // cooldown to another.
    const int v = static_cast<int>(source);
    if (v < 1 || v > static_cast<int>(kAdSourceCount)) return std::string::npos;
    return static_cast<std::size_t>(v - 1);
}

/// The stamp as a UTC date; empty for "" and, logged once per text, for one that is no date.
std::optional<DateTime> ReadStamp(const std::string& stamp) {
    if (stamp.empty()) return std::nullopt;
    std::optional<DateTime> start = Misc::ParseDateTime(stamp);
    if (!start) {
        // Remembers just the latest bad text, which keeps repeated tests of one stamp from filling
        // the log.
        static std::string lastLogged;
        if (lastLogged != stamp) {
            lastLogged = stamp;
            engine::Log::Warningf("Ad cooldown: the stamp '{}' is no date; read as none", stamp);
        }
        return std::nullopt;
    }
    // The text carries no time zone, so the parsed ticks are labelled UTC as they stand, matching
    // how FormatStamp's callers write them.
    return DateTime(start->ticks, DateTimeKind::Utc);
}

std::string Localized(const char* id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

NativeMessageInfo Message(const char* title, const char* description) {
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::MESSAGE;
    info.title = Localized(title);
    info.description = Localized(description);
    info.labels = {Localized("btn_ok")};
    return info;
}
}  // namespace

std::string RewardedAdController::StampText(std::int64_t utcMs) {
    return FormatStamp(DateTime::FromUnixMs(utcMs));
}

// ---------------------------------------------------------------- loading

void RewardedAdController::Init() {
    // The unit id and the cleared flags must be in place before Initialize, whose callback starts
    // the first load with them.
    adUnitId = androidVideoID;
    isAdClosed = isUserEarnedReward = isAdFailedToShow = isAdOpening = isAdFailedToLoad = false;
    isRewardedAdLoaded = false;
    engine::Ref<RewardedAdController> self(this);
    engine::platform::RewardedAds::Get().Initialize(engine::platform::Binding::To(this), [self] {
        if (RewardedAdController* c = self.get()) c->RefreshAdvertisement();
    });
}

// Replaces the current ad: the old one is destroyed, then a new one is loaded with fresh
// listeners. The listeners hold a Ref and test it on each call, so a callback that comes after the
// controller is gone does nothing. Readiness is not cleared here; the paths that use up or lose an
// ad do that themselves.
void RewardedAdController::RefreshAdvertisement() {
    engine::Log::Infof("Rewarded ad unit: {}", adUnitId);
    engine::platform::RewardedAds& sdk = engine::platform::RewardedAds::Get();
    if (rewardedAd) sdk.Destroy(rewardedAd);
    engine::Ref<RewardedAdController> self(this);
    engine::platform::RewardedAdListener listener;
    listener.onLoaded = [self] {
        if (RewardedAdController* c = self.get()) c->HandleRewardedAdLoaded();
    };
    listener.onFailedToLoad = [self](const std::string&) {
        if (RewardedAdController* c = self.get()) c->HandleRewardedAdFailedToLoad();
    };
    listener.onOpening = [self] {
        if (RewardedAdController* c = self.get()) c->HandleRewardedAdOpening();
    };
    listener.onFailedToShow = [self](const std::string&) {
        if (RewardedAdController* c = self.get()) c->HandleRewardedAdFailedToShow();
    };
    listener.onUserEarnedReward = [self] {
        if (RewardedAdController* c = self.get()) c->HandleUserEarnedReward();
    };
    listener.onClosed = [self] {
        if (RewardedAdController* c = self.get()) c->HandleRewardedAdClosed();
    };
    rewardedAd = sdk.Load(adUnitId, engine::platform::Binding::To(this), std::move(listener));
}

void RewardedAdController::HandleRewardedAdLoaded() {
    // Has no step in Update, unlike the other five callbacks: this flag is itself the readiness
    // that IsVideoReady and ShowRewardedAd read.
    isRewardedAdLoaded = true;
}
void RewardedAdController::HandleRewardedAdFailedToLoad() {
    isAdFailedToLoad = true;
}
void RewardedAdController::HandleRewardedAdOpening() {
    isAdOpening = true;
}
void RewardedAdController::HandleRewardedAdFailedToShow() {
    isAdFailedToShow = true;
}
void RewardedAdController::HandleUserEarnedReward() {
    isUserEarnedReward = true;
}
void RewardedAdController::HandleRewardedAdClosed() {
    isAdClosed = true;
}

void RewardedAdController::Update() {
    // The reward goes before the close, so rewardGiven is already true when VideoClosedClicked
    // looks at the elapsed time. Each flag is cleared before its work runs, so a callback that
    // sets it again meanwhile is kept for the next Update.
    if (isUserEarnedReward) {
        isUserEarnedReward = false;
        engine::Log::Info("Ad Rewarded Callback");
        VideoRewardedClicked();
    }
    if (isAdClosed) {
        isAdClosed = false;
        engine::Log::Info("Ad Closed Callback");
        VideoClosedClicked();
        RefreshAdvertisement();
    }
    // Stands before the failed-show step so that a timeout is handled in the same Update. A show
    // asked for at 100 s times out at 130 s unless it has opened; testing isAdOpening as well
    // spares one whose opening has been flagged but not yet applied below. Unscaled time is needed
    // because ShowAd sets the time scale to 0.
    if (showing_ && !opened_ && !isAdFailedToShow && !isAdOpening &&
        engine::Time::unscaledTime() - showAskedAt_ >= kOpenTimeoutSeconds) {
        engine::Log::Warningf("The rewarded video did not open within {} s; it counts as not shown",
                              kOpenTimeoutSeconds);
        isAdFailedToShow = true;
    }
    if (isAdFailedToShow) {
        isAdFailedToShow = false;
        engine::Log::Info("Ad Failed to Show");
        isRewardedAdLoaded = false;
        EndShow();
        RefreshAdvertisement();
    }
    // From here the open timeout no longer applies, and rewardGiven starts over for this video.
    if (isAdOpening) {
        isAdOpening = false;
        rewardGiven = false;
        isRewardedAdLoaded = false;
        opened_ = true;
    }
    if (isAdFailedToLoad) {
        isAdFailedToLoad = false;
        engine::Log::Info("Ad Failed to Load");
        isRewardedAdLoaded = false;
        RefreshAdvertisement();
    }
}

// ---------------------------------------------------------------- showing

bool RewardedAdController::IsVideoReady() {
    return enableVideo && !Global::adsAlwaysFail && isRewardedAdLoaded;
}

void RewardedAdController::LoadInterstitial() {
    throw NotImplementedException();
}

void RewardedAdController::LoadVideo(AdSource _adSource, bool _addTimer) {
    if (!enableVideo) return;
    adType = AdType::VIDEO;
    // The result is FAIL from the start and turns to SUCCESS only in VideoRewardedClicked, so a
    // request without a loaded video, or one closed early, already reads as failed. Clearing both
    // clicked flags starts a new reward and close pair for VideoFlowCompleted.
    adResult = Result::FAIL;
    closedClicked = false;
    rewardedClicked = false;
    addTimer = _addTimer;
    // The game stops only once a show has started (ShowAd), so a request without a loaded
    // video never leaves it standing still.
    ShowRewardedAd(_adSource);
}

void RewardedAdController::ShowRewardedAd(AdSource _adSource) {
    // Stays NONE when no video is loaded, so no source is left over from an earlier request.
    adSource = AdSource::NONE;
    if (isRewardedAdLoaded) {
        adSource = _adSource;
        ShowAd();
    }
}

// Leaves the readiness test to its caller. The start time is taken before Show, and
// VideoClosedClicked measures from it. A refused show returns before the time scale is touched, so
// there is nothing to undo.
void RewardedAdController::ShowAd() {
    adTimeUnix = engine::Clock::UtcNowMs();
    isRewardedAdLoaded = false;
    if (!engine::platform::RewardedAds::Get().Show(rewardedAd)) return;
    showing_ = true;
    opened_ = false;
    showAskedAt_ = engine::Time::unscaledTime();
    engine::Time::setTimeScale(0.0f);
    if (engine::GameObject* placeholder = editorPlaceholder.get()) placeholder->SetActive(true);
}

void RewardedAdController::EndShow() {
    showing_ = false;
    if (engine::GameObject* placeholder = editorPlaceholder.get()) placeholder->SetActive(false);
    engine::Time::setTimeScale(1.0f);
}

// Reached from the SDK's reward, from a late enough close and from CompleteFlow. The view is
// recorded before videoRewarded fires, so a listener that asks about the limit sees the new count.
void RewardedAdController::VideoRewardedClicked() {
    adResult = Result::SUCCESS;
    if (addTimer) AddTimer(adSource);
    videoRewarded.Invoke();
    rewardGiven = true;
    VideoFlowCompleted(1);
}

void RewardedAdController::VideoClosedClicked() {
    // Without a reward from the SDK, a close 15000 ms after the show pays and one at 14999 ms does
    // not. The steps below keep an order: a completed flow is reported first, while the game's
    // time is still stopped, then EndShow restarts it, and videoClosed listeners run with time
    // going again.
    const std::int64_t elapsed = engine::Clock::UtcNowMs() - adTimeUnix;
    if (elapsed >= ADS_REWARD_THRESHOLD_MILLISECONDS && !rewardGiven) {
        VideoRewardedClicked();
        rewardGiven = true;
    }
    VideoFlowCompleted(2);
    EndShow();
    videoClosed.Invoke();
}

// Takes 1 for a reward and 2 for a close, and reports nothing until the close is in. With both,
// videoFlowCompleted fires at once. A close alone waits 0.5 s for a late reward: if it comes after
// 0.2 s, the waiting call is killed and the event fires then, so it is not raised a second time by
// the timer.
void RewardedAdController::VideoFlowCompleted(int _type) {
    if (_type == 1) rewardedClicked = true;
    if (_type == 2) closedClicked = true;
    if (!closedClicked) return;
    if (!rewardedClicked) {
        engine::Ref<RewardedAdController> self(this);
        engine::Tweens::DelayedCall(
            this, 0.5f,
            [self] {
                if (RewardedAdController* c = self.get()) c->videoFlowCompleted.Invoke();
            },
            true)
            .SetId(WAIT_FOR_REWARDED);
        return;
    }
    engine::Tweens::Kill(WAIT_FOR_REWARDED);
    videoFlowCompleted.Invoke();
}

void RewardedAdController::CompleteFlow() {
    // Reward first: it sets rewardGiven, so the close that follows cannot pay again.
    VideoRewardedClicked();
    VideoClosedClicked();
}

void RewardedAdController::VideoLoadedClicked() {
    videoLoaded.Invoke();
}
void RewardedAdController::VideoFailedToLoadClicked() {
    Quillora::Resources::UnloadUnusedAssets();
    videoFailedToLoad.Invoke();
}
void RewardedAdController::VideoOpenedClicked() {
    videoOpened.Invoke();
}
void RewardedAdController::VideoStartedClicked() {
    videoStarted.Invoke();
}
void RewardedAdController::VideoLeftAppClicked() {
    Quillora::Resources::UnloadUnusedAssets();
    EndShow();
    videoLeftApp.Invoke();
}

// ---------------------------------------------------------------- cooldown

int RewardedAdController::TimerThreshold(std::size_t i) const {
    // A source without a configured entry adds 0 minutes per view.
    return i < timerThreshold.size() ? timerThreshold[i] : 0;
}

int RewardedAdController::TimerCountThreshold(std::size_t i) const {
    // The test divides by it: a missing or non-positive count holds after every view.
    return i < timerCountThreshold.size() && timerCountThreshold[i] > 0 ? timerCountThreshold[i] : 1;
}

void RewardedAdController::AddTimer(AdSource _adSource) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return;
    AddTimerTo(*slot, _adSource);
}

// Opens or extends the source's window. With 10 minutes per view and a count threshold of 3, the
// first view stamps the time and sets 10 minutes, the second makes it 20, and the third leaves it
// at 20 but brings the count to a multiple of 3, so HitsLimit holds the source until 20 minutes
// after the stamp.
void RewardedAdController::AddTimerTo(SaveSlot& slot, AdSource _adSource) {
    if (Global::showLog)
        engine::Log::Infof("AddTimer():: before {} : {}", AdSourceName(_adSource),
                           static_cast<int>(_adSource));
    const std::size_t i = IndexOf(_adSource);
    if (i == std::string::npos) return;
    if (Global::showLog) engine::Log::Infof("AddTimer():: after {} : {}", AdSourceName(_adSource), i);
    PadArrays(slot);
    std::optional<DateTime> start = ReadStamp(slot.adsTimer[i]);
    if (!start) {
        slot.adsTimer[i] = FormatStamp(DateTime::UtcNow());
        slot.adsThreshold[i] = 0;
        slot.adsWatchCount[i] = AddSaturated(slot.adsWatchCount[i], 1);
        slot.adsThreshold[i] = AddSaturated(slot.adsThreshold[i], TimerThreshold(i));
    } else {
        const DateTime now = DateTime::UtcNow();
        // A window that ends exactly now counts as over. It restarts from the present with 0
        // minutes, while the watch count carries on.
        if (!(*start + TimeSpan::FromMinutes(slot.adsThreshold[i]) > now)) ResetTimeOn(slot, i);
        slot.adsWatchCount[i] = AddSaturated(slot.adsWatchCount[i], 1);
        if (slot.adsWatchCount[i] % TimerCountThreshold(i) != 0)
            slot.adsThreshold[i] = AddSaturated(slot.adsThreshold[i], TimerThreshold(i));
    }
    if (Global::showLog)
        engine::Log::Infof("{} : {} : {}", slot.adsTimer[i], slot.adsThreshold[i], slot.adsWatchCount[i]);
}

bool RewardedAdController::IsPlayerHitAdsLimit(AdSource _adSource) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // No save slot means no limit.
    if (!slot) return false;
    return HitsLimit(*slot, _adSource);
}

bool RewardedAdController::HitsLimit(SaveSlot& slot, AdSource _adSource) {
    const std::size_t i = IndexOf(_adSource);
    if (i == std::string::npos) return false;
    PadArrays(slot);
    std::optional<DateTime> start = ReadStamp(slot.adsTimer[i]);
    if (!start) return false;
    // The source is held only when its count is a multiple of the threshold; with 3, counts 1 and
    // 2 pass whatever the stamp says.
    if (slot.adsWatchCount[i] % TimerCountThreshold(i) != 0) return false;
    // Both ends of the subtraction are local times; mixing in a UTC one would shift the span by
    // the zone's offset.
    const DateTime end = (*start + TimeSpan::FromMinutes(slot.adsThreshold[i])).ToLocalTime();
    const TimeSpan span = end - DateTime::Now();
    // Cleared before the span is judged, so a window that has run out leaves no old text behind.
    remainingTime.clear();
    if (static_cast<float>(span.TotalMinutes()) < 0.0f) {
        // The window is over: it counts as passed, and the source starts a fresh one.
        ResetTimeOn(slot, i);
        return false;
    }
    std::string text;
    if (span.Hours() > 0) text += fmt::format("{:02}H", span.Hours());
    if (!text.empty()) text += ":";
    // The started minute counts as a full one, so the text does not show 00M while the source is
    // held. With 1 h 4 min 30 s left it reads "01H:05M". The padding test is against 9 because the
    // printed number is one higher: 8 gives "09M" and 9 gives "10M".
    const int minutes = span.Minutes();
    text += (minutes < 9 ? "0" : "") + std::to_string(minutes + 1) + "M";
    remainingTime = text;
    return true;
}

void RewardedAdController::ResetTime(AdSource _adSource) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    const std::size_t i = IndexOf(_adSource);
    if (!slot || i == std::string::npos) return;
    ResetTimeOn(*slot, i);
}

// Touches the stamp and the minutes only; the watch count stays, so the source keeps its place in
// the counting cycle.
void RewardedAdController::ResetTimeOn(SaveSlot& slot, std::size_t i) {
    PadArrays(slot);
    slot.adsTimer[i] = FormatStamp(DateTime::UtcNow());
    slot.adsThreshold[i] = 0;
}

// ---------------------------------------------------------------- messages, tracking, destroy

NativeMessageInfo RewardedAdController::GetNoAdsInfo() {
    return Message(NO_ADS_POPUP_TITLE, NO_ADS_POPUP_DESC);
}

NativeMessageInfo RewardedAdController::GetNoInternetInfo() {
    return Message("native_msg_no_internet_connect_title", "native_msg_no_internet_connect_msg");
}

void RewardedAdController::RequestAdTracking() {
    engine::platform::AdTracking& tracking = engine::platform::AdTracking::Get();
    // Removing first leaves one registration however often this is called; a doubled one would
    // call ShowAd twice for one answer. The listener goes in before the request so that an
    // immediate answer is heard.
    tracking.authorizationDone.RemoveListener(this, &RewardedAdController::OnAuthorizationRequestDone);
    tracking.authorizationDone.AddListener(this, &RewardedAdController::OnAuthorizationRequestDone);
    tracking.RequestAuthorization();
}

void RewardedAdController::OnAuthorizationRequestDone(int status) {
    // Other status values show nothing, but the logging call below runs for them too.
    if (status >= 1 && status <= 3) ShowAd();
    AppTracking::LogAdvertisingId();
}

void RewardedAdController::OnDestroy() {
    // A delayed videoFlowCompleted may still be waiting; it is dropped before the listeners go.
    engine::Tweens::Kill(WAIT_FOR_REWARDED);
    engine::Log::Info("ads on destroy");
    for (engine::Event<>* e : {&videoLoaded, &videoFailedToLoad, &videoOpened, &videoStarted, &videoRewarded,
                               &videoClosed, &videoLeftApp, &videoFlowCompleted})
        e->RemoveAllListeners();
    engine::Log::Info("ads everything reset");
    // Only a running show is ended here, so destroying an idle controller leaves a time scale set
    // elsewhere alone.
    if (showing_) EndShow();
    if (rewardedAd) engine::platform::RewardedAds::Get().Destroy(rewardedAd);
    Singleton<RewardedAdController>::OnDestroy();
}
