#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// ---------------------------------------------------------------- waits

WaitForSeconds::WaitForSeconds(float seconds) : seconds_(seconds), micros_(Time::ToMicros(seconds)) {}
WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds)
    : seconds_(seconds), micros_(Time::ToMicros(seconds)) {}

namespace detail {

namespace {
bool CheckCondition(const std::function<bool()>& condition, bool resumeWhen, bool& failed) {
    failed = false;
    if (!condition) return true;  // an empty condition never holds a routine
    try {
        return condition() == resumeWhen;
    } catch (const std::exception& e) {
        Log::Exceptionf("Exception in a routine's wait condition: {}", e.what());
    } catch (...) {
        Log::Exception("Unknown exception in a routine's wait condition");
    }
    failed = true;
    return false;
}
}  // namespace

bool ConditionAwaiter::await_ready() const {
    bool failed = false;
    // A throwing condition suspends; the scheduler ends the routine at its first check.
    return CheckCondition(condition, resumeWhen, failed);
}

bool AsyncAwaiter::await_ready() const noexcept {
    return !op || op->isDone();
}

std::shared_ptr<const RoutineState> StartChildRoutine(Routine::Handle parent, Routine child) {
    RoutineScheduler* s = RoutineScheduler::Find();
    if (!s) return {};
    return s->StartChild(parent, std::move(child));
}

bool RoutineStopRequested(Routine::Handle h) {
    RoutineScheduler* s = RoutineScheduler::Find();
    return s && s->StopRequested(h);
}

}  // namespace detail

// ---------------------------------------------------------------- scheduler

RoutineScheduler::RoutineScheduler() : frames_(detail::FramePool::Open()) {}

RoutineScheduler::~RoutineScheduler() {
    // Frames still here belong to objects freed without hooks at shutdown; free them quietly.
    for (Entry* e : order_)
        if (!e->dead && e->h) {
            e->state->running = false;
            e->state->entry = nullptr;
            e->h.destroy();
        }
    frames_->Close();
}

RoutineScheduler* RoutineScheduler::Find() {
    return Runtime::Exists() ? Runtime::Get().GetService<RoutineScheduler>() : nullptr;
}

std::size_t RoutineScheduler::runningCount() const {
    return running_;
}

template <class F>
void RoutineScheduler::ForEachOf(const Behaviour& owner, F&& fn) {
    const ObjectId id = owner.id();
    if (id.slot >= byOwner_.size()) return;
    // A behaviour runs a routine or two: copy them to the stack, and spill only past that.
    constexpr std::size_t kLocal = 8;
    Link local[kLocal];
    std::vector<Link> spill;
    std::size_t n = 0;
    for (Entry* e = byOwner_[id.slot].head; e; e = e->ownerNext) {
        if (e->owner != id) continue;  // a dead former holder of the slot, ended at the next pass
        if (n < kLocal)
            local[n] = {e, e->id};
        else
            spill.push_back({e, e->id});
        ++n;
    }
    stats_.stopVisits += n;
    for (std::size_t i = 0; i < n; ++i)
        if (Entry* e = (i < kLocal ? local[i] : spill[i - kLocal]).get()) fn(*e);
}

void RoutineScheduler::LinkOwner(Entry& e) {
    if (e.owner.slot >= byOwner_.size())
        byOwner_.resize(std::max<std::size_t>(e.owner.slot + 1, byOwner_.size() * 2));
    OwnerList& l = byOwner_[e.owner.slot];
    e.ownerPrev = l.tail;
    e.ownerNext = nullptr;
    (l.tail ? l.tail->ownerNext : l.head) = &e;
    l.tail = &e;
}

void RoutineScheduler::UnlinkOwner(Entry& e) {
    OwnerList& l = byOwner_[e.owner.slot];
    (e.ownerPrev ? e.ownerPrev->ownerNext : l.head) = e.ownerNext;
    (e.ownerNext ? e.ownerNext->ownerPrev : l.tail) = e.ownerPrev;
    e.ownerPrev = e.ownerNext = nullptr;
    stats_.stopVisits += 1;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine r, std::string name) {
    if (!r.valid()) {
        Log::Warningf("StartRoutine on '{}' was given no routine", owner.name());
        return {};
    }
    GameObject* go = owner.gameObject();
    if (!go || go->isInert() || !go->activeInHierarchy()) {
        Log::Errorf("Routine '{}' couldn't be started: '{}' is inactive", name.empty() ? "(unnamed)" : name,
                    go ? go->name() : owner.name());
        return {};
    }
    return StartEntry(owner.id(), std::move(r), std::move(name), {});
}

std::shared_ptr<const detail::RoutineState> RoutineScheduler::StartChild(Routine::Handle parent,
                                                                         Routine child) {
    Entry* p = EntryOf(parent);
    if (!p || p->dead) return {};
    return StartEntry(p->owner, std::move(child), {}, {p, p->id}).state();
}

bool RoutineScheduler::StopRequested(Routine::Handle h) const {
    Entry* e = EntryOf(h);
    return e && e->stopRequested;
}

RoutineScheduler::Entry& RoutineScheduler::NewEntry() {
    if (spare_.empty()) {
        if (chunkUsed_ == kChunk) {
            chunks_.push_back(std::make_unique<Entry[]>(kChunk));
            chunkUsed_ = 0;
        }
        return chunks_.back()[chunkUsed_++];
    }
    Entry* e = spare_.back();
    spare_.pop_back();
    return *e;
}

RoutineHandle RoutineScheduler::StartEntry(ObjectId owner, Routine r, std::string name, Link parent) {
    Entry& e = NewEntry();
    e.id = nextId_++;
    e.h = r.Release();
    e.state = std::make_shared<detail::RoutineState>();
    e.state->id = e.id;
    e.state->entry = &e;
    e.owner = owner;
    e.name = std::move(name);
    e.parent = parent;
    if (Entry* p = parent.get()) p->parts.push_back({&e, e.id});
    e.h.promise().entry = &e;
    LinkOwner(e);
    ++running_;
    order_.push_back(&e);
    RoutineHandle handle(e.state);
    Resume(e);  // the first step runs inside the start call
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    Runtime& rt = Runtime::Get();
    if (!rt.Lookup(e.owner)) {
        End(e, false);
        return;
    }
    e.h.promise().wait.Clear();  // a foreign awaitable leaves no wait: treat it as the next frame
    e.busy = true;
    {
        Runtime::RunningAs running(e.owner);
        e.h.resume();
    }
    e.busy = false;
    AfterStep(e);
}

void RoutineScheduler::AfterStep(Entry& e) {
    auto& promise = e.h.promise();
    if (promise.error) {
        Object* owner = Runtime::Get().Lookup(e.owner);
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Exceptionf("Exception in a routine of '{}': {}", owner ? owner->name() : std::string("?"),
                        ex.what());
        } catch (...) {
            Log::Exceptionf("Unknown exception in a routine of '{}'", owner ? owner->name() : std::string("?"));
        }
        promise.error = nullptr;
        End(e, false);
        return;
    }
    if (e.h.done()) {
        End(e, true);
        return;
    }
    if (e.stopRequested) {
        End(e, false);
        return;
    }
    const detail::RoutineWait& wait = promise.wait;
    if (wait.kind == detail::WaitKind::Routine && wait.routine && wait.routine->running)
        if (Entry* awaited = EntryOf(*wait.routine)) awaited->waiters.push_back({&e, e.id});
    const TimeState& t = Runtime::Get().time();
    e.kind = wait.kind;
    e.micros = wait.micros;
    e.frame = t.frameCount;
    e.start = wait.kind == detail::WaitKind::Realtime ? t.unscaledMicros : t.timeMicros;
    e.fixedMark = fixedSteps_;
    e.endMark = endOfFrames_;
}

void RoutineScheduler::End(Entry& e, bool finished) {
    if (e.dead) return;
    e.dead = true;
    ++deadCount_;
    --running_;
    e.state->running = false;
    e.state->finished = finished;
    e.state->entry = nullptr;
    UnlinkOwner(e);
    if (Entry* p = e.parent.get()) {
        auto it =
            std::find_if(p->parts.begin(), p->parts.end(), [&](const Link& l) { return l.entry == &e; });
        if (it != p->parts.end()) p->parts.erase(it);
    }
    // Parts of this routine go with it, innermost first, as a stack would unwind.
    std::vector<Link> parts = std::move(e.parts);
    e.parts.clear();
    stats_.stopVisits += parts.size();
    for (const Link& part : parts)
        if (Entry* c = part.get()) StopEntry(*c);
    Routine::Handle h = std::exchange(e.h, {});
    h.destroy();  // locals' destructors run here
    // A stopped routine's waiters resume at the next Routines pass; with no other holder of the
    // shared state (handles, waits) nobody can be waiting.
    std::vector<Link> waiters = std::move(e.waiters);
    e.waiters.clear();
    if (!finished || e.state.use_count() == 1) return;
    // A routine that reached its end hands control straight back to the ones waiting on it, in
    // the order they were started.
    std::sort(waiters.begin(), waiters.end(), [](const Link& a, const Link& b) { return a.id < b.id; });
    stats_.stopVisits += waiters.size();
    const detail::RoutineState* mine = e.state.get();
    for (const Link& link : waiters) {
        Entry* w = link.get();
        if (!w || w->dead || w->busy || !w->h) continue;
        const auto& wait = w->h.promise().wait;
        if (wait.kind == detail::WaitKind::Routine && wait.routine.get() == mine) Resume(*w);
    }
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (e.dead) return;
    if (e.busy) {
        e.stopRequested = true;
        return;
    }
    End(e, false);
}

void RoutineScheduler::Stop(const Behaviour& owner, const RoutineHandle& h) {
    if (h.empty()) return;
    Entry* e = EntryOf(*h.state());
    if (!e || e->dead) return;
    if (e->owner != owner.id()) {
        Log::Warningf("StopRoutine on '{}' was given a routine it does not own", owner.name());
        return;
    }
    StopEntry(*e);
}

// Ended entries stay in place (marked) until the next compaction, so the entries named here stay
// valid whatever the stopped routines' clean-up starts or stops.
void RoutineScheduler::StopByName(const Behaviour& owner, std::string_view name) {
    ForEachOf(owner, [&](Entry& e) {
        if (!e.dead && e.name == name) StopEntry(e);
    });
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    ForEachOf(owner, [&](Entry& e) { StopEntry(e); });
}

bool RoutineScheduler::Ready(Entry& e, Phase p, int frame) {
    const TimeState& t = Runtime::Get().time();
    if (p == Phase::FixedStep) return e.kind == detail::WaitKind::FixedStep && e.fixedMark < fixedSteps_;
    if (p == Phase::EndOfFrame) return e.kind == detail::WaitKind::EndOfFrame && e.endMark < endOfFrames_;
    switch (e.kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
            return frame > e.frame;
        case detail::WaitKind::Seconds:
            return frame > e.frame && t.timeMicros - e.start >= e.micros;
        case detail::WaitKind::Realtime:
            return frame > e.frame && t.unscaledMicros - e.start >= e.micros;
        case detail::WaitKind::Condition: {
            if (frame <= e.frame) return false;
            const detail::RoutineWait& w = e.h.promise().wait;
            bool failed = false;
            bool ok = detail::CheckCondition(w.condition, w.resumeWhen, failed);
            if (failed) End(e, false);
            return ok;
        }
        case detail::WaitKind::Routine: {
            const detail::RoutineWait& w = e.h.promise().wait;
            return !w.routine || !w.routine->running;
        }
        case detail::WaitKind::Async: {
            const detail::RoutineWait& w = e.h.promise().wait;
            return !w.op || w.op->isDone();
        }
        case detail::WaitKind::EndOfFrame:
        case detail::WaitKind::FixedStep:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Phase p) {
    Runtime& rt = Runtime::Get();
    const int frame = rt.time().frameCount;
    // The fixed-step and end-of-frame passes resume only their own kind of wait: the rest are
    // passed over on the copied kind alone, without touching their owner or frame.
    const bool onlyKind = p != Phase::Routines;
    const detail::WaitKind kind =
        p == Phase::FixedStep ? detail::WaitKind::FixedStep : detail::WaitKind::EndOfFrame;
    ++depth_;
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *order_[i];
        if (e.dead || e.busy) continue;
        if (onlyKind && e.kind != kind) continue;
        if (!rt.Lookup(e.owner)) {
            End(e, false);
            continue;
        }
        if (Ready(e, p, frame) && !e.dead) Resume(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::OnPhase(Phase p) {
    switch (p) {
        case Phase::FixedStep:
            ++fixedSteps_;
            RunPass(p);
            break;
        case Phase::Routines:
            RunPass(p);
            break;
        case Phase::EndOfFrame:
            ++endOfFrames_;
            RunPass(p);
            break;
        default:
            break;
    }
}

// What the flush ended goes back to the pool now: left for the next pass, the ended entries'
// states would sit among the freed objects' memory while the next frame makes new objects there.
void RoutineScheduler::OnDestructionFlushed() {
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (deadCount_ == 0) return;
    // Whatever still names an ended entry (parts, waiters, a handle's state) names it by id; the
    // pooled entry gets a new id when it is reused, so those names find nothing.
    std::size_t kept = 0;
    for (Entry* e : order_) {
        if (!e->dead) {
            order_[kept++] = e;
            continue;
        }
        e->id = 0;
        e->state.reset();
        e->name.clear();
        e->parent = {};
        e->parts.clear();
        e->waiters.clear();
        e->kind = detail::WaitKind::None;
        e->micros = 0;
        e->busy = e->stopRequested = e->dead = false;
        spare_.push_back(e);
    }
    order_.resize(kept);
    deadCount_ = 0;
    ++stats_.compactions;
}

}  // namespace engine
