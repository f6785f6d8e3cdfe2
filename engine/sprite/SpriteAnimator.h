#pragma once
// Plays frame-animation clips from a library on the SpriteRenderer of its object. Time is the
// engine's scaled time; the clip's position is kept in frames, so a change of rate carries on
// from the frame shown. A frame is shown from k / fps seconds into the clip. A looping clip
// wraps; a clip played once stops on its last frame when its length has passed and raises the
// completed notice. Each frame carrying an event raises the clip-event notice when it is shown:
// also when a clip starts on it, and when several frames pass in one engine frame (in order, at
// most one cycle's worth). Playing a clip always starts it again, even the one already playing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/sprite/SpriteAnimation.h"
#include "engine/sprite/SpriteCollection.h"

namespace engine {

class SpriteRenderer;

class SpriteAnimator : public Behaviour {
  public:
    /// The library's bundle key.
    const std::string& libraryKey() const { return libraryKey_; }
    /// Names the library by bundle key; it loads on first use.
    void setLibraryKey(std::string key);
    /// The library, loading it on first use; null when none is set or it cannot be read.
    std::shared_ptr<const SpriteAnimationLibrary> library() const;
    void setLibrary(std::shared_ptr<const SpriteAnimationLibrary> lib);
    /// The clip Start plays when playAutomatically is set.
    const std::string& defaultClip() const { return defaultClip_; }
    void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    /// Plays the named clip from its start at its own rate; false (logged) when the library lacks it.
    bool Play(std::string_view clipName);
    /// Plays the named clip from a frame.
    bool PlayFromFrame(std::string_view clipName, int frame);
    /// Plays the named clip from a time into it, at a rate replacing the clip's own.
    bool Play(std::string_view clipName, float clipStartTime, float overrideFps);
    /// Stops on the frame shown now.
    void Stop();

    bool Playing() const { return playing_; }
    /// True while the named clip is playing.
    bool IsPlaying(std::string_view clipName) const;
    /// The clip held now (playing or stopped on), or null.
    const SpriteAnimationClip* CurrentClip() const;
    /// The frame of the current clip shown now.
    int CurrentFrame() const { return frame_; }
    /// The rate the current clip plays at (its own, or the override).
    float ClipFps() const { return fps_; }
    /// Changes the rate of the current clip from now on.
    void setClipFps(float fps);

    /// A frame with an event was shown: the animator, the clip and the frame's index.
    ::engine::Event<SpriteAnimator&, const SpriteAnimationClip&, int> AnimationEventTriggered;
    /// A clip played once reached its end.
    ::engine::Event<SpriteAnimator&, const SpriteAnimationClip&> AnimationCompleted;

    void Start() override;
    void Update() override;
    std::string_view typeName() const override { return "SpriteAnimator"; }

    ENGINE_FIELDS(SpriteAnimator, ENGINE_PROPERTY("library", libraryKey, setLibraryKey)
                                      ENGINE_FIELD_NAMED("defaultClip", defaultClip_)
                                          ENGINE_FIELD_NAMED("playAutomatically", playAutomatically_))

  private:
    /// The named clip of the library, or null (logged).
    const SpriteAnimationClip* FindClip(std::string_view clipName) const;
    bool Begin(const SpriteAnimationClip& clip, float startSeconds, float fps);
    void Show(int frame, bool raiseEvent);
    /// Shows absolute frames (last, upTo]; false when a notice handler replaced the clip.
    bool Advance(std::int64_t upTo);

    std::string libraryKey_;
    mutable std::shared_ptr<const SpriteAnimationLibrary> library_;
    mutable bool triedLoad_ = false;
    std::shared_ptr<const SpriteCollection> frameCollection_;
    std::string defaultClip_;
    bool playAutomatically_ = false;

    int clip_ = -1;
    bool playing_ = false;
    float fps_ = 0.0f;
    double position_ = 0.0;      // frames into the clip, counted as if it never wrapped
    std::int64_t shownAbs_ = 0;  // absolute frame index shown last
    int frame_ = 0;
    std::uint64_t serial_ = 0;  // bumped by every play and stop
};

}  // namespace engine
