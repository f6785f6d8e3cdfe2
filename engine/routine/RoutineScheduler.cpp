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
    return running_;
}

std::vector<RoutineScheduler::Entry*> RoutineScheduler::EntriesOf(const Behaviour& owner) {
    auto it = byOwner_.find(Key(owner.id()));
    if (it == byOwner_.end()) return {};
    stats_.stopVisits += it->second.size();
    return it->second;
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
    if (Entry* p = Lookup(parent)) p->parts.push_back(e.state->id);
    e.h.promise().entry = e.state->id;
    index_[e.state->id] = &e;
    byOwner_[Key(owner)].push_back(&e);
    ++running_;
    entries_.push_back(std::move(entry));
    RoutineHandle handle(e.state);
    Resume(e);  // the first step runs inside the start call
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
    if (promise.wait.kind == detail::WaitKind::Routine && promise.wait.routine &&
        promise.wait.routine->running)
        if (Entry* awaited = Lookup(promise.wait.routine->id)) awaited->waiters.push_back(e.state->id);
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
    --running_;
    e.state->running = false;
    e.state->finished = finished;
    const std::uint64_t id = e.state->id;
    auto owned = byOwner_.find(Key(e.owner));
    if (owned != byOwner_.end()) {
        auto& list = owned->second;
        auto at = std::find(list.begin(), list.end(), &e);
        stats_.stopVisits += static_cast<std::uint64_t>(at - list.begin()) + 1;
        list.erase(at);
        if (list.empty()) byOwner_.erase(owned);
    }
    if (Entry* p = Lookup(e.parent)) {
        auto it = std::find(p->parts.begin(), p->parts.end(), id);
        if (it != p->parts.end()) p->parts.erase(it);
    }
    // Parts of this routine go with it, innermost first, as a stack would unwind.
    std::vector<std::uint64_t> parts = std::move(e.parts);
    stats_.stopVisits += parts.size();
    for (std::uint64_t part : parts)
        if (Entry* c = Lookup(part)) StopEntry(*c);
    Routine::Handle h = std::exchange(e.h, {});
    h.destroy();  // locals' destructors run here
    // A stopped routine's waiters resume at the next Routines pass; with no other holder of the
    // shared state (handles, waits) nobody can be waiting.
    std::vector<std::uint64_t> waiters = std::move(e.waiters);
    if (!finished || e.state.use_count() == 1) return;
    // A routine that reached its end hands control straight back to the ones waiting on it, in
    // the order they were started.
    std::sort(waiters.begin(), waiters.end());
    stats_.stopVisits += waiters.size();
    for (std::uint64_t wid : waiters) {
        Entry* w = Lookup(wid);
        if (!w || w->dead || w->busy || !w->h) continue;
        const auto& wait = w->h.promise().wait;
        if (wait.kind == detail::WaitKind::Routine && wait.routine.get() == e.state.get()) Resume(*w);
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
    StopEntry(*e);
}

// Ended entries stay in place (marked) until the next pass compacts them, so the pointers taken
// here stay valid whatever the stopped routines' clean-up starts or stops.
void RoutineScheduler::StopByName(const Behaviour& owner, std::string_view name) {
    for (Entry* e : EntriesOf(owner))
        if (!e->dead && e->name == name) StopEntry(*e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry* e : EntriesOf(owner)) StopEntry(*e);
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
    // Parts and waiters name ended entries by id; a lookup of a compacted one finds nothing.
    for (auto& e : entries_)
        if (e->dead) index_.erase(e->state->id);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
    deadCount_ = 0;
    ++stats_.compactions;
}

}  // namespace engine
