/*
 * Stamps callbacks with a due frame and runs them from OnPhase. Bindings are checked just before
 * each run, so an earlier reply in the same batch can still cancel a later one.
 */
#include "engine/platform/PlatformReplies.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::platform {

void PlatformReplies::Post(int frames, Binding binding, std::function<void()> reply) {
    if (frames == kNever || !reply) return;
    if (frames < 1) frames = 1;
    queue_.push_back({Time::frameCount() + frames, std::move(binding), std::move(reply)});
}

void PlatformReplies::OnPhase(Phase p) {
    if (p != Phase::MainThread || queue_.empty()) return;
    const int now = Time::frameCount();
    // Take what is due first: replies may post new ones, which must wait for a later frame.
    std::vector<Entry> due;
    std::vector<Entry> later;
    // Both lists keep the posting order. Comparing with <= also catches replies whose exact frame
    // was missed.
    for (Entry& e : queue_) (e.dueFrame <= now ? due : later).push_back(std::move(e));
    // Must precede the loop, or replies posted by the callbacks would be overwritten.
    queue_ = std::move(later);
    for (Entry& e : due) {
        if (!e.binding.wanted()) continue;
        Runtime::SafeCall("platform reply", e.binding.owner.get(), e.reply);
    }
}

PlatformReplies& PlatformReplies::Get() {
    Runtime& rt = Runtime::Get();
    auto* s = rt.GetService<PlatformReplies>();
    if (!s) s = &rt.AddService(std::make_unique<PlatformReplies>());
    return *s;
}

}  // namespace engine::platform
