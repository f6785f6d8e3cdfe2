#include "game/services/AdManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/BoardRefresh.h"

NativeMessageInfo IAdvertisementController::GetNoAdsInfo() const {
    NativeMessageInfo info;
    info.title = "no_tales_avai";
    info.description = "no_tales_avai_msg";
    info.labels = {"btn_ok"};
    return info;
}

NativeMessageInfo IAdvertisementController::GetNoInternetInfo() const {
    NativeMessageInfo info;
    info.title = "native_msg_no_internet_connect_title";
    info.description = "native_msg_no_internet_connect_msg";
    info.labels = {"btn_ok"};
    return info;
}

void RewardedAdController::Start() {
    engine::platform::RewardedAds& ads = engine::platform::RewardedAds::Get();
    if (ads.initialized()) {
        LoadNext();
        return;
    }
    engine::Ref<RewardedAdController> self(this);
    ads.Initialize(engine::platform::Binding::To(this), [self] {
        if (RewardedAdController* c = self.get()) c->LoadNext();
    });
}

void RewardedAdController::OnDestroy() {
    if (playing_) engine::Time::setTimeScale(savedTimeScale_);
    if (ad_) engine::platform::RewardedAds::Get().Destroy(ad_);
    Singleton<RewardedAdController>::OnDestroy();
}

void RewardedAdController::LoadNext() {
    engine::platform::RewardedAds& ads = engine::platform::RewardedAds::Get();
    if (ad_) ads.Destroy(ad_);
    engine::platform::RewardedAdListener listener;
    engine::Ref<RewardedAdController> self(this);
    listener.onFailedToLoad = [](const std::string& why) {
        engine::Log::Warningf("Rewarded ad did not load: {}", why);
    };
    listener.onFailedToShow = [self](const std::string& why) {
        engine::Log::Warningf("Rewarded ad did not show: {}", why);
        if (RewardedAdController* c = self.get()) c->EndFlow();
    };
    listener.onUserEarnedReward = [self] {
        if (RewardedAdController* c = self.get()) c->result_ = Result::SUCCESS;
    };
    listener.onClosed = [self] {
        if (RewardedAdController* c = self.get()) c->EndFlow();
    };
    ad_ = ads.Load(engine::Settings::Get().GetString("ads.rewardedUnit", "rewarded_main"),
                   engine::platform::Binding::To(this), std::move(listener));
}

bool RewardedAdController::IsVideoReady() const {
    return ad_ && engine::platform::RewardedAds::Get().IsLoaded(ad_);
}

void RewardedAdController::LoadVideo(AdSource source, bool addTimer) {
    result_ = Result::FAIL;
    source_ = source;
    addTimer_ = addTimer;
    if (!IsVideoReady() || playing_) {
        engine::Log::Warning("No rewarded ad is ready; the flow ends without one");
        videoFlowCompleted.Invoke();
        return;
    }
    savedTimeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
    playing_ = true;
    if (!engine::platform::RewardedAds::Get().Show(ad_)) EndFlow();
}

void RewardedAdController::EndFlow() {
    if (!playing_) return;
    playing_ = false;
    engine::Time::setTimeScale(savedTimeScale_);
    const auto index = static_cast<std::size_t>(source_);
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (addTimer_ && result_ == Result::SUCCESS && slot && index < slot->adsWatchCount.size() &&
        index < slot->adsTimer.size()) {
        if (slot->adsTimer[index].empty()) slot->adsTimer[index] = std::to_string(engine::Clock::UtcNowMs());
        ++slot->adsWatchCount[index];
    }
    LoadNext();
    videoFlowCompleted.Invoke();
}

bool RewardedAdController::IsPlayerHitAdsLimit(AdSource source) {
    remaining_ = "00M";
    const auto index = static_cast<std::size_t>(source);
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    bool cooling = false;
    if (slot && index < slot->adsTimer.size() && index < slot->adsWatchCount.size()) {
        const float left =
            BoardRefresh::MinutesToDue(slot->adsTimer[index], static_cast<float>(adsCoolDownMinutes));
        if (slot->adsTimer[index].empty() || left <= 0.0f) {
            // The cool-down is over: the count starts again.
            slot->adsTimer[index].clear();
            slot->adsWatchCount[index] = 0;
        } else if (slot->adsWatchCount[index] >= adsCountThreshold) {
            cooling = true;
            const int minutes = static_cast<int>(left);
            char text[32];
            if (minutes / 60 > 0)
                std::snprintf(text, sizeof text, "%02dH:%02dM", minutes / 60, minutes % 60 + 1);
            else
                std::snprintf(text, sizeof text, "%02dM", minutes % 60 + 1);
            remaining_ = text;
        }
    }
    // The cool-down only holds back videos in logging builds.
    return cooling && Global::showLog;
}

IAdvertisementController* AdManager::advertisementController() {
    if (!engine::Runtime::Exists()) return nullptr;
    if (RewardedAdController* found = RewardedAdController::Instance()) return found;
    auto* go = engine::GameObject::Create("AdManager");
    return go->AddComponent<RewardedAdController>();
}
