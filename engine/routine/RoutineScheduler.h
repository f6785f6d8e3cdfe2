#pragma once
// The scheduler that owns every running routine. Entries are kept in start order, which is the
// order they resume in, so a seeded headless run replays exactly. Each phase walks the entries
// that existed when it began; routines started meanwhile wait for the next pass. Ended entries are
// marked and compacted once, after the next pass or after the frame's destruction flush, whichever
// comes first, so what a destroyed tree's routines held is free before the next frame makes new
// objects. An entry being resumed is "busy": stopping it (it stopped itself, or deactivated its own
// object) only marks it, and it is freed when it suspends.
// Entries live in a pool and are reused; everything that names another entry (a frame's promise,
// a handle's state, an entry's parts and waiters) names it by address plus its id, and an entry's
// id changes when it is reused, so a stale name finds nothing. Each owner's running entries are a
// list through the entries themselves, found by the owner's slot, so stopping a behaviour's
// routines costs only its own entries and no lookup table.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler : public Service {
  public:
    RoutineScheduler();
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The runtime's scheduler, or nullptr when it has none.
    static RoutineScheduler* Find();

    /// Starts `r` owned by `owner`, running its first step now; refuses (and logs) on an inactive
    /// object. `name` is kept for StopByName.
    RoutineHandle Start(Behaviour& owner, Routine r, std::string name = {});
    /// Stops the routine if `owner` owns it; a routine of another behaviour is left alone.
    void Stop(const Behaviour& owner, const RoutineHandle& h);
    /// Stops every routine `owner` started under `name`.
    void StopByName(const Behaviour& owner, std::string_view name);
    /// Stops every routine of `owner`.
    void StopAll(const Behaviour& owner);
    /// Running routines (tests and benchmarks).
    std::size_t runningCount() const;
    /// Work counters (tests and benchmarks): entries looked at to stop or end routines, outside
    /// the passes, and compactions of the entry list.
    struct Stats {
        std::uint64_t stopVisits = 0;
        std::uint64_t compactions = 0;
    };
    const Stats& stats() const { return stats_; }

    void OnPhase(Phase p) override;
    void OnBehaviourStopped(Behaviour& b) override { StopAll(b); }
    void OnDestructionFlushed() override;

    // Used by the awaiters of Routine.h.
    std::shared_ptr<const detail::RoutineState> StartChild(Routine::Handle parent, Routine child);
    bool StopRequested(Routine::Handle h) const;

  private:
    struct Entry;
    /// Names an entry that may have ended and been reused since: it counts only while ids match.
    struct Link {
        Entry* entry = nullptr;
        std::uint64_t id = 0;
        Entry* get() const { return entry && entry->id == id ? entry : nullptr; }
    };
    struct Entry {
        // What a pass reads comes first, in one cache line; the current wait is copied out of the
        // frame after each step, so a pass that does not resume an entry touches nothing else.
        std::uint64_t id = 0;  // 0 while in the pool
        Routine::Handle h;
        ObjectId owner;
        detail::WaitKind kind = detail::WaitKind::None;
        bool busy = false;
        bool stopRequested = false;
        bool dead = false;
        int frame = 0;            // frame the current wait was made in
        std::int64_t micros = 0;  // its length, for timed waits
        std::int64_t start = 0;   // clock at the wait (scaled or unscaled by kind)
        std::uint64_t fixedMark = 0;
        std::uint64_t endMark = 0;
        std::shared_ptr<detail::RoutineState> state;
        std::string name;
        Link parent;                 // the entry this one is a part of (co_await on a Routine value)
        std::vector<Link> parts;     // running entries that are parts of this one
        std::vector<Link> waiters;   // entries that waited on this one (some may have moved on)
        Entry* ownerPrev = nullptr;  // the owner's running entries, in start order
        Entry* ownerNext = nullptr;
    };
    struct OwnerList {
        Entry* head = nullptr;
        Entry* tail = nullptr;
    };

    RoutineHandle StartEntry(ObjectId owner, Routine r, std::string name, Link parent);
    Entry& NewEntry();
    void Resume(Entry& e);
    void AfterStep(Entry& e);
    void End(Entry& e, bool finished);
    void StopEntry(Entry& e);
    bool Ready(Entry& e, Phase p, int frame);
    void RunPass(Phase p);
    void Compact();
    void LinkOwner(Entry& e);
    void UnlinkOwner(Entry& e);
    static Entry* EntryOf(Routine::Handle h) { return static_cast<Entry*>(h.promise().entry); }
    static Entry* EntryOf(const detail::RoutineState& s) { return static_cast<Entry*>(s.entry); }
    /// Calls fn on each of the owner's running entries, over a copy (stopping one changes the list).
    template <class F>
    void ForEachOf(const Behaviour& owner, F&& fn);

    static constexpr std::size_t kChunk = 256;
    std::vector<std::unique_ptr<Entry[]>> chunks_;  // every entry ever made; addresses stay put
    std::size_t chunkUsed_ = kChunk;                // entries handed out of the newest chunk
    std::vector<Entry*> spare_;                     // pooled entries not in use
    std::vector<Entry*> order_;       // entries in use, in start order (ended ones until compacted)
    std::vector<OwnerList> byOwner_;  // by the owner's slot
    detail::FramePool* frames_;       // where the frames of routines made while this runs live
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0;
    std::uint64_t endOfFrames_ = 0;
    int depth_ = 0;  // passes in progress; compaction waits for zero
    std::size_t deadCount_ = 0;
    std::size_t running_ = 0;
    Stats stats_;
};

}  // namespace engine
