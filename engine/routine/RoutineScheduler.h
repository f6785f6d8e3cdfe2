#pragma once
// The scheduler that owns every running routine. Entries are kept in start order, which is the
// order they resume in, so a seeded headless run replays exactly. Each phase walks the entries
// that existed when it began; routines started meanwhile wait for the next pass. Ended entries are
// marked and compacted once, after the next pass. An entry being resumed is "busy": stopping it (it
// stopped itself, or deactivated its own object) only marks it, and it is freed when it suspends.
// Each owner's running entries, each entry's parts and the routines waiting on it are indexed,
// so stopping a behaviour's routines or ending one costs only the entries concerned.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler : public Service {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler() override;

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

    // Used by the awaiters of Routine.h.
    std::shared_ptr<const detail::RoutineState> StartChild(Routine::Handle parent, Routine child);
    bool StopRequested(Routine::Handle h) const;

  private:
    struct Entry {
        Routine::Handle h;
        std::shared_ptr<detail::RoutineState> state;
        ObjectId owner;
        std::string name;
        std::uint64_t parent = 0;            // the entry this one is a part of (co_await on a Routine value)
        std::vector<std::uint64_t> parts;    // running entries that are parts of this one
        std::vector<std::uint64_t> waiters;  // entries that waited on this one (some may have moved on)
        int frame = 0;                       // frame the current wait was made in
        std::int64_t start = 0;              // clock at the wait (scaled or unscaled by kind)
        std::uint64_t fixedMark = 0;
        std::uint64_t endMark = 0;
        bool busy = false;
        bool stopRequested = false;
        bool dead = false;
    };

    RoutineHandle StartEntry(ObjectId owner, Routine r, std::string name, std::uint64_t parent);
    void Resume(Entry& e);
    void AfterStep(Entry& e);
    void End(Entry& e, bool finished);
    void StopEntry(Entry& e);
    bool Ready(Entry& e, Phase p, int frame);
    void RunPass(Phase p);
    void Compact();
    Entry* Lookup(std::uint64_t id) const;
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.slot) << 32) | id.generation; }
    /// The owner's running entries in start order (a copy: stopping them changes the index).
    std::vector<Entry*> EntriesOf(const Behaviour& owner);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> index_;
    std::unordered_map<std::uint64_t, std::vector<Entry*>> byOwner_;  // running entries, start order
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0;
    std::uint64_t endOfFrames_ = 0;
    int depth_ = 0;  // passes in progress; compaction waits for zero
    std::size_t deadCount_ = 0;
    std::size_t running_ = 0;
    Stats stats_;
};

}  // namespace engine
