/*
 * Passes closures from whichever threads post them to the thread that calls Drain, in posting
 * order.
 */
#include "engine/core/MainThread.h"

namespace engine {

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        // A task that posts during the run lands in the emptied queue and waits for the next
        // Drain.
        work.swap(queue_);
    }
    for (auto& fn : work) Runtime::SafeCall("main-thread task", nullptr, fn);
}

MainThread& MainThread::Get() {
    auto* m = Runtime::Get().GetService<MainThread>();
    if (!m) throw std::logic_error("the runtime has no main-thread queue");
    return *m;
}

}  // namespace engine
