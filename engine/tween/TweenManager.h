#pragma once
// The tween library's per-frame service (Phase::Tweens, before routines). Rules:
//  - a tween made in frame N first advances in frame N+1 and ends when elapsed >= duration;
//    its delay is part of its elapsed time and counts as playing;
//  - ordinary tweens advance by the frame's scaled time x the tween scale, unscaled ones by the
//    unscaled frame time x the tween scale (Time::tweenTimeScale);
//  - a tween holds its target (or, without one, the object that made it) by handle; once that
//    object is gone the tween ends without calling into anything. Tweens ignore the active flag;
//  - a callback is bound to the owner named when it is handed over. Another object's `[this]`
//    callback on a tween of ours is dropped quietly once that object is gone, while the tween
//    plays on;
//  - a kill never runs on-complete; on-kill runs whenever a tween goes away except by a dead target;
//  - tweens are walked in creation order over the list as it was when the phase began; ended
//    ones are compacted afterwards, so callbacks may make and kill tweens freely.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
/// A callback and the object it belongs to.
struct TweenCallback {
    std::function<void()> fn;
    ObjectId owner;
    bool bound = false;

    TweenCallback() = default;
    /// Bound to `owner` (null: unbound).
    TweenCallback(const Object* owner, std::function<void()> f);
};

struct TweenCore {
    struct Item {
        std::uint64_t tween = 0;  // a nested tween, or 0 for a callback
        std::int64_t at = 0;      // start on the sequence's timeline
        TweenCallback callback;
        bool fired = false;
    };

    // What a frame's step reads comes first, so a plain tween's step touches two cache lines of
    // its record and not the callbacks it has none of.
    std::uint64_t id = 0;
    ObjectId target;            // the target, or the object that made a target-less tween
    std::uint64_t parent = 0;   // the sequence driving it
    std::int64_t duration = 0;  // one cycle
    std::int64_t delay = 0;
    std::int64_t elapsed = 0;
    int createdFrame = 0;
    int loops = 1;
    bool bound = false;
    bool started = false;
    bool done = false;
    bool dead = false;
    bool isSequence = false;
    bool unscaled = false;
    bool relative = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::function<void(float eased)> apply;  // writes the value for an eased progress
    std::shared_ptr<const AnimationCurve> curve;
    TweenCallback onUpdate, onComplete, onStart, onKill;
    std::function<void(bool relative)> startup;  // reads the start value when the tween begins
    TweenId tid;
    std::vector<Item> items;
    std::int64_t lastAt = 0;  // where Join puts the next tween
};
}  // namespace detail

class TweenManager : public Service {
  public:
    /// The runtime's tween manager, or nullptr.
    static TweenManager* Find();

    /// Takes a new tween bound to `target` (may be null: unbound) and returns its handle id.
    std::uint64_t Add(std::unique_ptr<detail::TweenCore> core, const Object* target);
    /// The tween if it is still playing, else nullptr.
    detail::TweenCore* Get(std::uint64_t id);

    void Kill(detail::TweenCore& c);
    void Complete(detail::TweenCore& c);
    /// Kills (or completes) every top-level tween with the id; returns how many.
    int KillById(const TweenId& id, bool complete);
    /// Kills (or completes) every top-level tween on the target; returns how many.
    int KillByTarget(const Object* target, bool complete);
    bool IsTweeningId(const TweenId& id);
    bool IsTweeningTarget(const Object* target);
    /// Adds `child` to the sequence at `at` (micros); returns false when it cannot be nested.
    bool Nest(detail::TweenCore& seq, std::uint64_t child, std::int64_t at, bool join);
    /// Tweens still playing, nested ones included.
    std::size_t playingCount();

    void OnPhase(Phase p) override;

  private:
    bool Alive(detail::TweenCore& c);
    bool Goto(detail::TweenCore& c, std::int64_t elapsed, bool forceEnd);
    void GotoSequence(detail::TweenCore& c, std::int64_t pos);
    void Finish(detail::TweenCore& c);
    void DropQuietly(detail::TweenCore& c);
    void Call(detail::TweenCore& c, detail::TweenCallback& cb);
    void Compact();
    static std::int64_t TotalLength(const detail::TweenCore& c);

    std::vector<std::unique_ptr<detail::TweenCore>> cores_;
    std::unordered_map<std::uint64_t, detail::TweenCore*> index_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    std::size_t deadCount_ = 0;
};

}  // namespace engine
