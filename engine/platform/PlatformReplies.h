#pragma once
// Answers of the platform stand-ins. The phone's services answer later, on the main thread; here
// every answer waits in one queue for a number of frames and runs at the MainThread phase, where
// HTTP answers land too.
//
// Rules:
// - A reply posted during frame N (or between frames N and N+1) with a delay of d frames runs in
//   frame N+d; a delay below 1 counts as 1, so no answer ever runs inside the call that asked.
//   kNever drops the reply: the request simply never answers (time-out tests).
// - Every reply carries a Binding; it is dropped quietly when its owner is gone or its token is
//   cancelled by the time it is due.
// - Replies run in the order they were posted. A reply posted while the queue runs waits for a
//   later frame. An exception from a reply is logged and ends only that reply.
// - Tearing the runtime down drops whatever is still queued.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/net/CancelToken.h"

namespace engine::platform {

/// A reply delay meaning "this request never answers".
inline constexpr int kNever = -1;
/// The delay, in frames, that the stand-ins use until a test sets another.
inline constexpr int kDefaultReplyFrames = 2;

/// What keeps an answer wanted: an owner object, a cancel token, or both. A default binding
/// keeps every answer.
struct Binding {
    Ref<Object> owner;
    net::CancelToken token;
    bool bindsOwner = false;  // true when an owner was given (an empty one means "already gone")

    /// Bound to an owner object.
    static Binding To(Object* o) {
        Binding b;
        b.owner = Ref<Object>(o);
        b.bindsOwner = true;
        return b;
    }
    /// Bound to a cancel token.
    static Binding To(net::CancelToken t) {
        Binding b;
        b.token = std::move(t);
        return b;
    }
    /// True while the answer should still be delivered.
    bool wanted() const { return !token.cancelled() && !(bindsOwner && !owner); }
};

class PlatformReplies : public Service {
  public:
    /// Queues `reply` to run `frames` frames from now (kNever: never).
    void Post(int frames, Binding binding, std::function<void()> reply);
    /// Replies still waiting (dropped ones included until their frame comes).
    std::size_t pendingCount() const { return queue_.size(); }
    void OnPhase(Phase p) override;

    /// The runtime's queue, made on first use when Boot did not add one.
    static PlatformReplies& Get();

  private:
    struct Entry {
        int dueFrame;
        Binding binding;
        std::function<void()> reply;
    };
    std::vector<Entry> queue_;
};

}  // namespace engine::platform
