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
        Log::Errorf("Exception in a routine's wait condition: {}", e.what());
    } catch (...) {
        Log::Error("Unknown exception in a routine's wait condition");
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

RoutineScheduler::~RoutineScheduler() {
    // Frames still here belong to objects freed without hooks at shutdown; free them quietly.
    for (auto& e : entries_)
        if (!e->dead && e->h) {
            e->state->running = false;
            e->h.destroy();
        }
}

RoutineScheduler* RoutineScheduler::Find() {
    return Runtime::Exists() ? Runtime::Get().GetService<RoutineScheduler>() : nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::Lookup(std::uint64_t id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : it->second;
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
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
    return StartEntry(owner.id(), std::move(r), std::move(name), 0);
}

std::shared_ptr<const detail::RoutineState> RoutineScheduler::StartChild(Routine::Handle parent,
                                                                         Routine child) {
    Entry* p = Lookup(parent.promise().entry);
    if (!p || p->dead) return {};
    return StartEntry(p->owner, std::move(child), {}, p->state->id).state();
}

bool RoutineScheduler::StopRequested(Routine::Handle h) const {
    Entry* e = Lookup(h.promise().entry);
    return e && e->stopRequested;
}

RoutineHandle RoutineScheduler::StartEntry(ObjectId owner, Routine r, std::string name,
                                           std::uint64_t parent) {
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.h = r.Release();
    e.state = std::make_shared<detail::RoutineState>();
    e.state->id = nextId_++;
    e.owner = owner;
    e.name = std::move(name);
    e.parent = parent;
    if (parent) ++nestedLive_;
    e.h.promise().entry = e.state->id;
    index_[e.state->id] = &e;
    entries_.push_back(std::move(entry));
    RoutineHandle handle(e.state);
    ++depth_;
    Resume(e);  // the first step runs inside the start call
    --depth_;
    if (depth_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    if (!Runtime::Get().Lookup(e.owner)) {
        End(e, false);
        return;
    }
    e.h.promise().wait = {};  // a foreign awaitable leaves no wait: treat it as the next frame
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
            Log::Errorf("Exception in a routine of '{}': {}", owner ? owner->name() : std::string("?"),
                        ex.what());
        } catch (...) {
            Log::Errorf("Unknown exception in a routine of '{}'", owner ? owner->name() : std::string("?"));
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
    const TimeState& t = Runtime::Get().time();
    e.frame = t.frameCount;
    e.start = promise.wait.kind == detail::WaitKind::Realtime ? t.unscaledMicros : t.timeMicros;
    e.fixedMark = fixedSteps_;
    e.endMark = endOfFrames_;
}

void RoutineScheduler::End(Entry& e, bool finished) {
    if (e.dead) return;
    e.dead = true;
    ++deadCount_;
    e.state->running = false;
    e.state->finished = finished;
    std::uint64_t id = e.state->id;
    if (e.parent) --nestedLive_;
    // Parts of this routine go with it, innermost first, as a stack would unwind.
    for (std::size_t i = 0; nestedLive_ > 0 && i < entries_.size(); ++i) {
        Entry& c = *entries_[i];
        if (!c.dead && c.parent == id) StopEntry(c);
    }
    Routine::Handle h = std::exchange(e.h, {});
    h.destroy();  // locals' destructors run here
    // A stopped routine's waiters resume at the next Routines pass; with no other holder of the
    // shared state (handles, waits) nobody can be waiting.
    if (!finished || e.state.use_count() == 1) return;
    // A routine that reached its end hands control straight back to the ones waiting on it.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& w = *entries_[i];
        if (w.dead || w.busy || !w.h) continue;
        const auto& wait = w.h.promise().wait;
        if (wait.kind == detail::WaitKind::Routine && wait.routine.get() == e.state.get()) Resume(w);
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
    Entry* e = Lookup(h.state()->id);
    if (!e || e->dead) return;
    if (e->owner != owner.id()) {
        Log::Warningf("StopRoutine on '{}' was given a routine it does not own", owner.name());
        return;
    }
    ++depth_;
    StopEntry(*e);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopByName(const Behaviour& owner, std::string_view name) {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.owner == owner.id() && e.name == name) StopEntry(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && e.owner == owner.id()) StopEntry(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::Ready(Entry& e, Phase p, int frame) {
    const detail::RoutineWait& w = e.h.promise().wait;
    const TimeState& t = Runtime::Get().time();
    if (p == Phase::FixedStep) return w.kind == detail::WaitKind::FixedStep && e.fixedMark < fixedSteps_;
    if (p == Phase::EndOfFrame) return w.kind == detail::WaitKind::EndOfFrame && e.endMark < endOfFrames_;
    switch (w.kind) {
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame:
            return frame > e.frame;
        case detail::WaitKind::Seconds:
            return frame > e.frame && t.timeMicros - e.start >= w.micros;
        case detail::WaitKind::Realtime:
            return frame > e.frame && t.unscaledMicros - e.start >= w.micros;
        case detail::WaitKind::Condition: {
            if (frame <= e.frame) return false;
            bool failed = false;
            bool ok = detail::CheckCondition(w.condition, w.resumeWhen, failed);
            if (failed) End(e, false);
            return ok;
        }
        case detail::WaitKind::Routine:
            return !w.routine || !w.routine->running;
        case detail::WaitKind::Async:
            return !w.op || w.op->isDone();
        case detail::WaitKind::EndOfFrame:
        case detail::WaitKind::FixedStep:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Phase p) {
    int frame = Runtime::Get().time().frameCount;
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.busy) continue;
        if (!Runtime::Get().Lookup(e.owner)) {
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

void RoutineScheduler::Compact() {
    if (deadCount_ == 0) return;
    for (auto& e : entries_)
        if (e->dead) index_.erase(e->state->id);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
    deadCount_ = 0;
}

}  // namespace engine
