/*
 * Owns the running tweens and sequences, advances them once per frame and implements the handles
 * that game code holds. OnPhase steps each top-level tween through Goto, which applies the value
 * and runs callbacks; a sequence passes its position on to its children through GotoSequence.
 * Times are whole microseconds. Callbacks may kill or create tweens at any point, so ending one
 * only marks it dead, and Compact frees the dead when depth_ is back at zero. Handles look their
 * tween up by id on each call, so a stale one finds nothing.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using detail::TweenCore;

TweenManager* TweenManager::Find() {
    return Runtime::Exists() ? Runtime::Get().GetService<TweenManager>() : nullptr;
}

std::uint64_t TweenManager::Add(std::unique_ptr<TweenCore> core, const Object* target) {
    Runtime& rt = Runtime::Get();
    core->id = nextId_++;
    core->createdFrame = rt.time().frameCount;
    if (target) {
        core->target = target->id();
        core->bound = true;
    }
    std::uint64_t id = core->id;
    // The raw pointer stays valid as cores_ grows, because the vector moves the unique_ptrs and
    // not the cores.
    index_[id] = core.get();
    cores_.push_back(std::move(core));
    return id;
}

bool TweenManager::Alive(TweenCore& c) {
    if (c.dead) return false;
    // Asking is what notices a destroyed target: the tween is marked dead here, without its
    // onKill, and removed at a later Compact.
    if (c.bound && !Runtime::Get().Lookup(c.target)) {
        DropQuietly(c);
        return false;
    }
    return true;
}

TweenCore* TweenManager::Get(std::uint64_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return nullptr;
    return Alive(*it->second) ? it->second : nullptr;
}

std::int64_t TweenManager::TotalLength(const TweenCore& c) {
    if (c.loops < 0) return -1;
    // The delay counts once, not per loop: 0.5 s of delay and 3 loops of 1 s make 3,500,000.
    // Callers must treat -1 as endless, not as a length.
    return c.delay + c.duration * std::max(c.loops, 1);
}

namespace detail {
TweenCallback::TweenCallback(const Object* o, std::function<void()> f)
    : fn(std::move(f)), owner(o ? o->id() : ObjectId{}), bound(o != nullptr) {}
}  // namespace detail

void TweenManager::Call(TweenCore& c, detail::TweenCallback& cb) {
    if (!cb.fn) return;
    Runtime& rt = Runtime::Get();
    Object* owner = cb.bound ? rt.Lookup(cb.owner) : nullptr;
    if (cb.bound && !owner) {
        cb.fn = nullptr;  // its maker is gone: drop it, and what it captured, quietly
        return;
    }
    std::function<void()> copy = cb.fn;  // the callback may replace itself while it runs
    Runtime::SafeCall("a tween callback", owner ? owner : rt.Lookup(c.target), copy);
}

void TweenManager::DropQuietly(TweenCore& c) {
    if (c.dead) return;
    // Marked before the children are visited, and nothing is erased, so callers may be in the
    // middle of walking cores_.
    c.dead = true;
    ++deadCount_;
    for (auto& item : c.items)
        if (item.tween)
            if (auto it = index_.find(item.tween); it != index_.end()) DropQuietly(*it->second);
}

void TweenManager::Finish(TweenCore& c) {
    if (c.dead) return;
    // Set before onKill runs, so a callback that kills the same tween finds it already ended. The
    // sequence's own onKill comes before those of its children.
    c.dead = true;
    ++deadCount_;
    Call(c, c.onKill);
    for (auto& item : c.items)
        if (item.tween)
            if (auto it = index_.find(item.tween); it != index_.end()) Finish(*it->second);
}

void TweenManager::Kill(TweenCore& c) {
    // depth_ is above zero while any loop or callback may hold references into cores_. Compacting
    // at a deeper level would free a core still in use, so only the outermost call does it.
    ++depth_;
    Finish(c);
    --depth_;
    if (depth_ == 0) Compact();
}

void TweenManager::Complete(TweenCore& c) {
    if (c.dead || c.done || c.parent) return;  // a nested tween ends with its sequence
    ++depth_;
    // An endless tween has no last cycle, so it jumps to the end of its first. A false result
    // needs no Finish, as Goto was then cut short by the tween's death.
    if (Goto(c, TotalLength(c) < 0 ? c.delay + c.duration : TotalLength(c), true)) Finish(c);
    --depth_;
    if (depth_ == 0) Compact();
}

bool TweenManager::Goto(TweenCore& c, std::int64_t elapsed, bool forceEnd) {
    c.elapsed = elapsed;
    if (elapsed < c.delay && !forceEnd) return false;
    if (!c.started) {
        // Set first, so startup and onStart run once only; SequenceOf refuses further items from
        // here on, which keeps the sorted order.
        c.started = true;
        if (c.isSequence)  // items run in timeline order, whatever order they were added in
            std::stable_sort(c.items.begin(), c.items.end(),
                             [](const TweenCore::Item& a, const TweenCore::Item& b) { return a.at < b.at; });
        if (c.startup) {
            try {
                c.startup(c.relative);
            } catch (const std::exception& e) {
                Log::Exceptionf("Exception starting a tween: {}", e.what());
                // A tween that could not start is dropped without onKill or onComplete, so it does
                // not fail again next frame.
                DropQuietly(c);
                return false;
            }
        }
        Call(c, c.onStart);
        if (c.dead) return false;
    }
    const std::int64_t pos = elapsed - c.delay;
    const std::int64_t total = TotalLength(c);
    const bool end = forceEnd || (total >= 0 && elapsed >= total);
    if (c.isSequence) {
        // At the end the position is pinned to the duration, so a long frame does not carry the
        // sequence beyond its last item.
        GotoSequence(c, end ? c.duration : pos);
        if (c.dead) return false;
    } else if (c.apply) {
        float t;
        // Tested before the division by duration below; a tween without length goes straight to
        // its end value.
        if (c.duration <= 0) {
            t = 1.0f;
        } else if (end) {
            // The last cycle of a yoyo with an even count runs backwards, back to the start.
            const int last = c.loops < 0 ? 0 : std::max(c.loops, 1) - 1;
            // Two yoyo loops give last = 1 and end at 0; three give last = 2 and end at 1.
            t = (c.loopType == LoopType::Yoyo && last % 2 == 1) ? 0.0f : 1.0f;
        } else {
            // With a duration of 1,000,000, pos 1,250,000 is cycle 1 at 0.25, which yoyo turns
            // into 0.75. The division is done in double because a float holds whole microseconds
            // exactly only up to about 16.8 seconds.
            const std::int64_t cycle = pos / c.duration;
            t = static_cast<float>(static_cast<double>(pos - cycle * c.duration) /
                                   static_cast<double>(c.duration));
            if (c.loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1.0f - t;
        }
        // A curve takes precedence over the ease, and its result is not clamped to 0..1.
        const float eased = c.curve ? c.curve->Evaluate(t) : EaseValue(c.ease, t);
        try {
            c.apply(eased);
        } catch (const std::exception& e) {
            Log::Exceptionf("Exception in a tween's setter: {}", e.what());
            DropQuietly(c);
            return false;
        }
    }
    Call(c, c.onUpdate);
    if (c.dead) return false;
    if (end) {
        // Set before onComplete, so a Complete() call from inside that callback returns at once.
        c.done = true;
        Call(c, c.onComplete);
    }
    return end;
}

void TweenManager::GotoSequence(TweenCore& seq, std::int64_t pos) {
    // One long step may pass several items, and each gets its own elapsed time: at position
    // 1,200,000 an item starting at 1,000,000 is sent to 200,000.
    for (std::size_t i = 0; i < seq.items.size() && !seq.dead; ++i) {
        TweenCore::Item& item = seq.items[i];
        if (pos < item.at) continue;
        if (!item.tween) {
            if (!item.fired) {
                // Marked before the call, so the callback runs only once although later steps pass
                // this item again.
                item.fired = true;
                detail::TweenCallback cb = item.callback;  // the item list may grow while it runs
                Call(seq, cb);
            }
            continue;
        }
        auto it = index_.find(item.tween);
        if (it == index_.end()) continue;
        TweenCore& child = *it->second;
        if (child.done || !Alive(child)) continue;
        // The result is ignored on purpose of order: a finished child is only marked done and
        // keeps its core until Finish on the sequence runs its onKill.
        Goto(child, pos - item.at, false);
    }
}

void TweenManager::OnPhase(Phase p) {
    if (p != Phase::Tweens) return;
    const TimeState& t = Runtime::Get().time();
    const double scale = static_cast<double>(t.tweenTimeScale);
    const auto scaled = [scale](std::int64_t micros) {
        // A scale of 1 keeps the integer step untouched; otherwise it is rounded, so 16,667 at 0.5
        // becomes 8,334.
        return scale == 1.0 ? micros
                            : static_cast<std::int64_t>(std::llround(static_cast<double>(micros) * scale));
    };
    const std::int64_t scaledStep = scaled(t.scaledMicros);
    const std::int64_t unscaledStep = scaled(t.frameMicros);
    ++depth_;
    // Fixed before the loop, so tweens that callbacks add are left for a later frame.
    const std::size_t n = cores_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore& c = *cores_[i];
        // Nested tweens are skipped because their sequence moves them; stepping them here too
        // would advance them twice. Skipping the creation frame leaves time for the setup calls.
        if (c.parent || c.createdFrame == t.frameCount || !Alive(c)) continue;
        if (Goto(c, c.elapsed + (c.unscaled ? unscaledStep : scaledStep), false)) Finish(c);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // Tweens without an id hold monostate too, so without this test an empty id would match all of
    // them.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    ++depth_;
    int n = 0;
    for (std::size_t i = 0; i < cores_.size(); ++i) {
        TweenCore& c = *cores_[i];
        if (c.parent || c.tid != id || !Alive(c)) continue;
        ++n;
        if (complete)
            Complete(c);
        else
            Finish(c);
    }
    --depth_;
    if (depth_ == 0) Compact();
    return n;
}

int TweenManager::KillByTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->id();
    ++depth_;
    int n = 0;
    for (std::size_t i = 0; i < cores_.size(); ++i) {
        TweenCore& c = *cores_[i];
        // An unbound tween has no target to compare, so bound is tested before the id.
        if (c.parent || !c.bound || c.target != id || !Alive(c)) continue;
        ++n;
        if (complete)
            Complete(c);
        else
            Finish(c);
    }
    --depth_;
    if (depth_ == 0) Compact();
    return n;
}

bool TweenManager::IsTweeningId(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return false;
    // Alive may mark tweens dead during this walk, which is harmless to the iteration because
    // nothing is erased here.
    for (auto& c : cores_)
        if (!c->parent && c->tid == id && Alive(*c)) return true;
    return false;
}

bool TweenManager::IsTweeningTarget(const Object* target) {
    if (!target) return false;
    for (auto& c : cores_)
        if (!c->parent && c->bound && c->target == target->id() && Alive(*c)) return true;
    return false;
}

bool TweenManager::Nest(TweenCore& seq, std::uint64_t childId, std::int64_t at, bool join) {
    TweenCore* child = Get(childId);
    if (!child || child == &seq) {
        Log::Warning("A sequence was given a tween that has ended or is itself");
        return false;
    }
    // A tween has one driver at most. The elapsed test also catches one that is still waiting out
    // its delay.
    if (child->parent || child->started || child->elapsed > 0) {
        Log::Warning("A sequence was given a tween that already runs elsewhere");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("A sequence cannot hold an endless tween; it plays once");
        // The sequence needs a finite length to reach its end; -1 from TotalLength would not give
        // one.
        child->loops = 1;
    }
    child->parent = seq.id;
    // Append 1 s, Join 2 s, Append again: the first two start at 0, the duration grows to 2 s, and
    // the third starts at 2 s.
    if (join) at = seq.lastAt;
    seq.lastAt = at;
    seq.items.push_back({childId, at, detail::TweenCallback{}, false});
    seq.duration = std::max(seq.duration, at + TotalLength(*child));
    return true;
}

std::size_t TweenManager::playingCount() {
    std::size_t n = 0;
    // Counts nested tweens too, including those already done inside a sequence that still runs.
    for (auto& c : cores_)
        if (Alive(*c)) ++n;
    return n;
}

void TweenManager::Compact() {
    if (deadCount_ == 0) return;
    // The index goes first, while the cores and their ids still exist; erasing the cores first
    // would leave dangling pointers in it.
    for (auto& c : cores_)
        if (c->dead) index_.erase(c->id);
    cores_.erase(std::remove_if(cores_.begin(), cores_.end(), [](const auto& c) { return c->dead; }),
                 cores_.end());
    deadCount_ = 0;
}

// ---------------------------------------------------------------- handles

namespace {
TweenCore* CoreOf(std::uint64_t id) {
    if (id == 0) return nullptr;
    TweenManager* m = TweenManager::Find();
    // The pointer is for immediate use: once a Compact has removed the tween, it dangles. Handles
    // therefore store the id.
    return m ? m->Get(id) : nullptr;
}
}  // namespace

bool Tween::IsPlaying() const {
    return CoreOf(id_) != nullptr;
}

float Tween::FullDuration() const {
    TweenCore* c = CoreOf(id_);
    if (!c) return 0.0f;
    // Results to tell apart: 0 for an ended tween, -1 for an endless one, otherwise seconds, such
    // as 3.5 for 3,500,000 microseconds.
    if (c->loops < 0) return -1.0f;
    return static_cast<float>(static_cast<double>(c->delay + c->duration * std::max(c->loops, 1)) * 1e-6);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = CoreOf(id_)) {
        c->ease = ease;
        // Goto prefers a curve when there is one, so an old curve would hide the new ease.
        c->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = CoreOf(id_)) {
        if (curve.empty()) {
            Log::Warning("A tween was given an ease curve without keys; it eases linearly");
            c->ease = Ease::Linear;
            c->curve.reset();
        } else {
            // The tween keeps its own copy, so the caller's curve may change or go away.
            c->curve = std::make_shared<const AnimationCurve>(curve);
        }
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = CoreOf(id_)) {
        // Nest has already added this tween's length, delay included, to the sequence's duration.
        if (c->parent) {
            Log::Warning("The delay of a tween inside a sequence cannot change");
        } else {
            c->delay = Time::ToMicros(seconds);
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = CoreOf(id_)) {
        // Sequences play forward once: the fired and done marks of their items are not reset for
        // another cycle.
        if (c->isSequence || c->parent) {
            Log::Warning("Sequences and tweens inside them do not loop; the loops were ignored");
        } else {
            // Zero becomes one cycle, and any negative count becomes -1.
            c->loops = loops < 0 ? -1 : std::max(loops, 1);
            c->loopType = type;
        }
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = CoreOf(id_)) c->tid = std::move(id);
    return *this;
}

Tween& Tween::SetId(int id) {
    // The number 3 and the string "3" are different ids, since the variant compares the type held
    // as well as the value.
    if (TweenCore* c = CoreOf(id_)) c->tid = id;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    // Has no effect on the pace of a nested tween, which takes its time from its sequence.
    if (TweenCore* c = CoreOf(id_)) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Goto hands this to startup when the tween begins, so it has to be set before then.
    if (TweenCore* c = CoreOf(id_)) c->relative = relative;
    return *this;
}

Tween& Tween::OnStart(const Object* owner, std::function<void()> fn) {
    // Each event holds one callback; setting it again replaces the earlier one.
    if (TweenCore* c = CoreOf(id_)) c->onStart = detail::TweenCallback(owner, std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(const Object* owner, std::function<void()> fn) {
    if (TweenCore* c = CoreOf(id_)) c->onUpdate = detail::TweenCallback(owner, std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(const Object* owner, std::function<void()> fn) {
    if (TweenCore* c = CoreOf(id_)) c->onComplete = detail::TweenCallback(owner, std::move(fn));
    return *this;
}
Tween& Tween::OnKill(const Object* owner, std::function<void()> fn) {
    if (TweenCore* c = CoreOf(id_)) c->onKill = detail::TweenCallback(owner, std::move(fn));
    return *this;
}

void Tween::Kill() {
    // Find() cannot be null here, because CoreOf has just reached the tween through it.
    if (TweenCore* c = CoreOf(id_)) TweenManager::Find()->Kill(*c);
}

void Tween::Complete() {
    if (TweenCore* c = CoreOf(id_)) TweenManager::Find()->Complete(*c);
}

namespace {
TweenCore* SequenceOf(std::uint64_t id) {
    TweenCore* c = CoreOf(id);
    if (c && c->started) {
        Log::Warning("A sequence that has begun cannot take more items");
        return nullptr;
    }
    return c && c->isSequence ? c : nullptr;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    if (TweenCore* s = SequenceOf(id_)) TweenManager::Find()->Nest(*s, t.id(), s->duration, false);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    // The 0 is unused: with join set, Nest takes the start of the tween nested last.
    if (TweenCore* s = SequenceOf(id_)) TweenManager::Find()->Nest(*s, t.id(), 0, true);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween t) {
    if (TweenCore* s = SequenceOf(id_))
        TweenManager::Find()->Nest(*s, t.id(), Time::ToMicros(seconds), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // No item is stored; the later end alone moves the next Append, or holds back onComplete when
    // the pause comes last.
    if (TweenCore* s = SequenceOf(id_)) s->duration += Time::ToMicros(seconds);
    return *this;
}

namespace {
void AddCallback(TweenCore& s, std::int64_t at, detail::TweenCallback cb) {
    // Tween id 0 marks the item as a callback for GotoSequence. Stretching the duration to at
    // makes sure the position gets that far, even for a callback placed beyond the last tween.
    s.items.push_back({0, at, std::move(cb), false});
    s.duration = std::max(s.duration, at);
}
}  // namespace

Sequence& Sequence::AppendCallback(const Object* owner, std::function<void()> fn) {
    if (TweenCore* s = SequenceOf(id_))
        AddCallback(*s, s->duration, detail::TweenCallback(owner, std::move(fn)));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, const Object* owner, std::function<void()> fn) {
    if (TweenCore* s = SequenceOf(id_))
        AddCallback(*s, Time::ToMicros(seconds), detail::TweenCallback(owner, std::move(fn)));
    return *this;
}

}  // namespace engine
