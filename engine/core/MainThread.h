#pragma once
// Hands work from other threads back to the main thread. The queue is swapped under the lock
// and run outside it, once a frame at the MainThread phase, so tests drain it deterministically.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class MainThread : public Service {
public:
    /// Queues fn for the main thread; safe from any thread.
    void Post(std::function<void()> fn);
    /// Runs what is queued now (the loop calls this; tests may too).
    void Drain();
    void OnPhase(Phase p) override {
        if (p == Phase::MainThread) Drain();
    }
    /// The runtime's queue; raises when there is no runtime.
    static MainThread& Get();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
