/*
 * Counts frames without wrapping and turns the count into sprites on the object's SpriteRenderer.
 * The Play methods find a clip and hand it to Begin, which resets the state and shows the starting
 * frame; Update then adds the time passed, and Advance sends each frame due to Show, which sets
 * the sprite and raises the event. Handlers run in the middle of this and may play or stop clips,
 * so those changes bump serial_, and Advance compares it after each Show.
 */
#include "engine/sprite/SpriteAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sprite/SpriteRenderer.h"

namespace engine {

namespace {
// A frame boundary reached within this share of a frame counts as reached, so that rates whose
// frame lengths are not whole microseconds still change frame on the engine frame they should.
constexpr double kFrameSlack = 1e-6;
}  // namespace

void SpriteAnimator::setLibraryKey(std::string key) {
    if (key == libraryKey_) return;
    libraryKey_ = std::move(key);
    library_.reset();
    // Lets library() try once with the new key; after a failed load it would otherwise keep
    // returning null.
    triedLoad_ = false;
    frameCollection_.reset();
}

std::shared_ptr<const SpriteAnimationLibrary> SpriteAnimator::library() const {
    if (!library_ && !triedLoad_ && !libraryKey_.empty()) {
        triedLoad_ = true;
        library_ = SpriteAnimationLibrary::Load(libraryKey_);
    }
    return library_;
}

void SpriteAnimator::setLibrary(std::shared_ptr<const SpriteAnimationLibrary> lib) {
    library_ = std::move(lib);
    // Marks the load as done, so that passing null leaves the animator without a library rather
    // than loading libraryKey_.
    triedLoad_ = true;
    frameCollection_.reset();
    // The index belongs to the old library and could name a different clip in the new one.
    clip_ = -1;
    playing_ = false;
    ++serial_;
}

const SpriteAnimationClip* SpriteAnimator::FindClip(std::string_view clipName) const {
    auto lib = library();
    const SpriteAnimationClip* clip = lib ? lib->GetClipByName(clipName) : nullptr;
    if (!clip)
        Log::Warningf("SpriteAnimator {}: no clip \"{}\" in its library",
                      gameObject() ? gameObject()->name() : "", clipName);
    return clip;
}

bool SpriteAnimator::Play(std::string_view clipName) {
    const SpriteAnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    return Begin(*clip, 0.0f, clip->fps);
}

bool SpriteAnimator::PlayFromFrame(std::string_view clipName, int frame) {
    const SpriteAnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    float fps = clip->fps;
    return Begin(*clip, fps > 0.0f ? static_cast<float>(frame < 0 ? 0 : frame) / fps : 0.0f, fps);
}

bool SpriteAnimator::Play(std::string_view clipName, float clipStartTime, float overrideFps) {
    const SpriteAnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    // An override of 0 is allowed and holds the clip on its starting frame.
    if (!std::isfinite(overrideFps) || overrideFps < 0.0f) {
        Log::Warningf("SpriteAnimator: rate {} for clip \"{}\" refused; its own rate is used", overrideFps,
                      clipName);
        overrideFps = clip->fps;
    }
    return Begin(*clip, clipStartTime, overrideFps);
}

bool SpriteAnimator::Begin(const SpriteAnimationClip& clip, float startSeconds, float fps) {
    auto lib = library();
    clip_ = lib->GetClipIdByName(clip.name);
    fps_ = fps;
    // The start time is measured at the clip's own rate, not the override: 0.5 s into a 10 fps
    // clip is frame 5 even when it plays at 20. A negative or non-finite time starts at 0.
    double start = std::isfinite(startSeconds) && startSeconds > 0.0f
                       ? static_cast<double>(startSeconds) * static_cast<double>(clip.fps)
                       : 0.0;
    position_ = start;
    std::int64_t abs = static_cast<std::int64_t>(std::floor(start + kFrameSlack));
    // Only the frame shown is capped. position_ stays past the end, so the next Update with a rate
    // above 0 completes the clip.
    if (clip.wrapMode == SpriteAnimationClip::WrapMode::Once && abs >= clip.frameCount())
        abs = clip.frameCount() - 1;
    // The state is complete before Show, whose event handler may call Play or Stop; setting it
    // afterwards would undo what the handler did.
    shownAbs_ = abs;
    playing_ = true;
    ++serial_;
    Show(static_cast<int>(abs % clip.frameCount()), true);
    return true;
}

void SpriteAnimator::Stop() {
    // clip_ is kept, so CurrentClip still names the clip stopped on.
    playing_ = false;
    ++serial_;
}

bool SpriteAnimator::IsPlaying(std::string_view clipName) const {
    const SpriteAnimationClip* c = CurrentClip();
    return playing_ && c && c->name == clipName;
}

const SpriteAnimationClip* SpriteAnimator::CurrentClip() const {
    if (clip_ < 0 || !library_ || clip_ >= static_cast<int>(library_->clips().size())) return nullptr;
    return &library_->clips()[static_cast<std::size_t>(clip_)];
}

void SpriteAnimator::setClipFps(float fps) {
    if (!std::isfinite(fps) || fps < 0.0f) {
        Log::Warningf("SpriteAnimator: rate {} refused", fps);
        return;
    }
    fps_ = fps;
}

void SpriteAnimator::Show(int frame, bool raiseEvent) {
    std::shared_ptr<const SpriteAnimationLibrary> lib = library_;  // kept alive while handlers run
    const SpriteAnimationClip* clip = CurrentClip();
    if (!clip) return;
    frame_ = frame;
    const SpriteAnimationFrame& f = clip->frames[static_cast<std::size_t>(frame)];
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        // With no collection to be had, the frame's name is looked up by the renderer itself,
        // through the SetSprite that takes only a name.
        if (!frameCollection_ && !lib->collectionKey().empty())
            frameCollection_ = SpriteCollection::Load(lib->collectionKey());
        if (frameCollection_) {
            if (sprite->spriteName() != f.sprite || sprite->collection() != frameCollection_)
                sprite->SetSprite(frameCollection_, f.sprite);
        } else if (sprite->spriteName() != f.sprite) {
            sprite->SetSprite(f.sprite);
        }
    }
    // Raised last, so handlers find the new frame number and sprite in place.
    if (raiseEvent && f.triggersEvent()) AnimationEventTriggered.Invoke(*this, *clip, frame);
}

bool SpriteAnimator::Advance(std::int64_t upTo) {
    const SpriteAnimationClip* clip = CurrentClip();
    if (!clip) return false;
    // With 4 frames, 2 shown last and 20 due, the count jumps to 16 and frames 17 to 20 are shown,
    // as indices 1, 2, 3 and 0.
    std::int64_t count = clip->frameCount();
    // After a long stall, show at most one cycle's frames: older ones would only replay events.
    if (upTo - shownAbs_ > count) shownAbs_ = upTo - count;
    std::uint64_t mine = serial_;
    while (shownAbs_ < upTo) {
        ++shownAbs_;
        Show(static_cast<int>(shownAbs_ % count), true);
        if (serial_ != mine) return false;
    }
    return true;
}

void SpriteAnimator::Start() {
    // A clip that another script played before Start is left running.
    if (playAutomatically_ && !defaultClip_.empty() && !playing_) Play(defaultClip_);
}

void SpriteAnimator::Update() {
    const SpriteAnimationClip* clip = CurrentClip();
    if (!playing_ || !clip || fps_ <= 0.0f) return;
    // 50000 microseconds at 10 fps add half a frame.
    position_ += static_cast<double>(Time::deltaMicros()) * static_cast<double>(fps_) / 1e6;
    std::int64_t abs = static_cast<std::int64_t>(std::floor(position_ + kFrameSlack));
    if (clip->wrapMode == SpriteAnimationClip::WrapMode::Loop) {
        Advance(abs);
        return;
    }
    std::int64_t last = clip->frameCount() - 1;
    // Stops at the last frame, and leaves when a handler played or stopped a clip, so that the old
    // clip's end is not applied to the new one.
    if (!Advance(abs < last ? abs : last)) return;
    // The last frame gets its full time: 4 frames at 10 fps show it from 0.3 s and complete at 0.4
    // s.
    if (abs >= clip->frameCount()) {
        std::shared_ptr<const SpriteAnimationLibrary> lib = library_;
        // Cleared before the notice, so that a handler can play the next clip and have it keep
        // running.
        playing_ = false;
        ++serial_;
        AnimationCompleted.Invoke(*this, *clip);
    }
}

}  // namespace engine
