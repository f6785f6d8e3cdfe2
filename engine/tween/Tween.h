#pragma once
// Handles to tweens and sequences. A handle is an id into the runtime's TweenManager: every call
// on a handle whose tween has ended (completed, killed, or its target destroyed) does nothing, so
// game code may keep handles in fields and kill them freely. Set a tween up right after making
// it: the first frame it advances is the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

/// How a looping tween starts its next cycle.
enum class LoopType { Restart, Yoyo };

/// A tween's id: none, a string or an integer.
using TweenId = std::variant<std::monostate, std::string, int>;

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    /// True for "no tween" (a refused or missing one).
    bool empty() const { return id_ == 0; }

    /// True until it completes or is killed or its target is gone; the delay counts as playing.
    bool IsPlaying() const;
    /// Seconds of the whole run: delay plus every loop (negative for endless loops).
    float FullDuration() const;

    Tween& SetEase(Ease ease);
    /// Eases along a keyframed curve that maps progress 0..1 (an empty curve falls back to linear).
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    /// Runs `loops` cycles in all; -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    /// Ignores the engine's time scale (the tween library's own scale still applies).
    Tween& SetUnscaled(bool unscaled = true);
    /// Treats the end value as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Each callback names its owner, the object whose state it touches (null: nobody). Once the
    // owner is gone the callback is dropped and the tween plays on without it. There is no form
    // that guesses the owner from the code running at the time: an object called from another's
    // Update would hand over a `[this]` callback bound to the caller, and outlive nothing.

    /// When the delay is over and the tween begins.
    Tween& OnStart(const Object* owner, std::function<void()> fn);
    /// After every step that changed the value.
    Tween& OnUpdate(const Object* owner, std::function<void()> fn);
    /// When it reaches its end (never on a kill).
    Tween& OnComplete(const Object* owner, std::function<void()> fn);
    /// When it goes away: after completing or on a kill (not when its target died).
    Tween& OnKill(const Object* owner, std::function<void()> fn);

    /// Stops it where it is; on-complete does not run.
    void Kill();
    /// Jumps to the end, runs on-complete, then ends.
    void Complete();

    bool operator==(const Tween& o) const { return id_ == o.id_; }

  protected:
    std::uint64_t id_ = 0;
};

/// A timeline of tweens, intervals and callbacks. Tweens added to it are driven by it alone.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::uint64_t id) : Tween(id) {}
    /// Adds `t` at the current end.
    Sequence& Append(Tween t);
    /// Adds `t` at the start of the item appended or inserted last, so both run together.
    Sequence& Join(Tween t);
    /// Adds `t` at `seconds` from the start.
    Sequence& Insert(float seconds, Tween t);
    /// Lengthens the sequence by a pause.
    Sequence& AppendInterval(float seconds);
    /// Calls fn at the current end (fn belongs to `owner`, as a tween's callbacks do).
    Sequence& AppendCallback(const Object* owner, std::function<void()> fn);
    /// Calls fn at `seconds` from the start.
    Sequence& InsertCallback(float seconds, const Object* owner, std::function<void()> fn);
};

}  // namespace engine
