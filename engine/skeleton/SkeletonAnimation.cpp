/*
 * Turns a bundle key or handed-in data into a live figure and its animation state, then steps that
 * state each frame and poses the bones from it. Data is loaded lazily and at most once per key,
 * while a build happens in Awake or on an explicit Initialize. Changing the data therefore leaves
 * the current figure standing until Initialize(true) runs.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace engine {

void SkeletonAnimation::setSkeletonDataKey(std::string key) {
    // Setting the same key again changes nothing, so a failed load is not retried this way.
    if (key == dataKey_) return;
    dataKey_ = std::move(key);
    data_.reset();
    triedLoad_ = false;
}

std::shared_ptr<const SkeletonData> SkeletonAnimation::skeletonData() const {
    if (!data_ && !triedLoad_ && !dataKey_.empty()) {
        triedLoad_ = true;
        data_ = SkeletonData::Load(dataKey_);
    }
    return data_;
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // Marks the load as done even for null data, so skeletonData() does not fall back to the key.
    triedLoad_ = true;
}

void SkeletonAnimation::setTimeScale(float s) {
    if (!std::isfinite(s) || s < 0.0f) {
        Log::Warningf("SkeletonAnimation {}: time scale {} refused", gameObject() ? gameObject()->name() : "",
                      s);
        return;
    }
    timeScale_ = s;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    std::shared_ptr<const SkeletonData> data = skeletonData();
    skeleton_.reset();
    state_.reset();
    if (!data) {
        Log::Warningf("SkeletonAnimation {}: no skeleton data to build from (key \"{}\")",
                      gameObject() ? gameObject()->name() : "", dataKey_);
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_shared<AnimationState>(data);
    // Data with no skins at all is fine with the default name; any other missing skin logs.
    if (!initialSkin_.empty() && (initialSkin_ != "default" || data->defaultSkin()))
        skeleton_->SetSkin(initialSkin_);
    skeleton_->SetSlotsToSetupPose();
    if (!startAnimation_.empty()) state_->SetAnimation(0, startAnimation_, startLoop_);
    // Poses the bones before Rebuilt is raised, so handlers see the starting pose and not an
    // unposed figure.
    state_->Apply(*skeleton_);
    Rebuilt.Invoke(*this);
}

void SkeletonAnimation::Awake() {
    if (!GetComponent<SkeletonRenderer>()) gameObject()->AddComponent<SkeletonRenderer>();
    Initialize(false);
}

void SkeletonAnimation::Update() {
    std::shared_ptr<AnimationState> state = state_;
    if (!state) return;
    double micros = static_cast<double>(Time::deltaMicros()) * static_cast<double>(timeScale_);
    // Rounds to whole microseconds: 16667 at scale 0.5 gives 8333.5, passed on as 8334.
    state->Update(static_cast<std::int64_t>(std::llround(micros)));
    // A handler may have rebuilt the figure during the update; pose the one that stands now.
    if (skeleton_ && state_) state_->Apply(*skeleton_);
}

}  // namespace engine
