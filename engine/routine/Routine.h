#pragma once
// Routines: step functions written as C++20 coroutines and owned by the behaviour that starts
// them. A routine does nothing until StartRoutine takes it; its first step then runs inside that
// call, up to its first co_await. After that the scheduler resumes it at the phase its wait names:
//  - NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime, WaitUntil/WaitWhile, another
//    routine and an AsyncOperation are resumed in the Routines phase, in start order;
//  - WaitForEndOfFrame at EndOfFrame, WaitForFixedUpdate after the next fixed step.
// A wait made in frame N is first checked in frame N+1 (timed waits end when elapsed >= duration);
// a condition, routine or operation that is already satisfied does not suspend at all.
// Lifetime: the owner's Ref is checked before every resume; deactivating or destroying the owner's
// object destroys the frame (RAII clean-up runs, code after the co_await does not). A routine that
// stops itself is freed at its next suspension. GCC 12 traps: write routines as member or free
// functions (never capturing lambdas) and take parameters by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/routine/FramePool.h"

namespace engine {

class AsyncOperation;
class Behaviour;
class RoutineScheduler;

namespace detail {
/// What a handle shares with the scheduler: it outlives the routine.
struct RoutineState {
    std::uint64_t id = 0;
    void* entry = nullptr;  // the scheduler's entry while it runs
    bool running = true;
    bool finished = false;  // ended by reaching its end (not stopped, no exception)
};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    Realtime,
    EndOfFrame,
    FixedStep,
    Condition,
    Routine,
    Async
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::int64_t micros = 0;
    std::function<bool()> condition;
    bool resumeWhen = true;  // WaitUntil resumes when the condition is true, WaitWhile when false
    std::shared_ptr<const RoutineState> routine;
    std::shared_ptr<AsyncOperation> op;

    static RoutineWait Of(WaitKind k, std::int64_t micros = 0) {
        RoutineWait w;
        w.kind = k;
        w.micros = micros;
        return w;
    }
    /// Back to no wait; cheap when there was only a plain one (the common case, every step).
    void Clear() noexcept {
        kind = WaitKind::None;
        micros = 0;
        if (condition) condition = nullptr;
        if (routine) routine.reset();
        if (op) op.reset();
    }
    static RoutineWait OnRoutine(std::shared_ptr<const RoutineState> s) {
        RoutineWait w = Of(WaitKind::Routine);
        w.routine = std::move(s);
        return w;
    }
};
}  // namespace detail

/// A started routine, or none. It stays usable after the routine ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<const detail::RoutineState> s) : state_(std::move(s)) {}
    /// True for the handle of a refused start.
    bool empty() const { return !state_; }
    /// True until the routine finishes or is stopped.
    bool isRunning() const { return state_ && state_->running; }
    /// True once the routine reached its end by itself.
    bool finished() const { return state_ && state_->finished; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
    const std::shared_ptr<const detail::RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<const detail::RoutineState> state_;
};

/// The return type of a routine function.
class Routine {
  public:
    struct promise_type {
        detail::RoutineWait wait;
        void* entry = nullptr;  // the scheduler's entry once started
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Frames come from the scheduler's pool (FramePool.h).
        static void* operator new(std::size_t size) { return detail::FramePool::Allocate(size); }
        static void operator delete(void* frame) noexcept { detail::FramePool::Release(frame); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// True while this holds a routine that was not started yet.
    bool valid() const { return static_cast<bool>(h_); }
    /// Hands the frame over (the scheduler takes it).
    Handle Release() { return std::exchange(h_, {}); }

    /// Awaiting a routine value starts it on the same owner as a part of this one (stopping this
    /// one stops it too) and resumes when it ends; the result is true when it finished.
    auto operator co_await() && noexcept;

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
/// The awaiter every plain wait shares: it records the wait in the promise for the scheduler.
struct WaitAwaiter {
    WaitKind kind;
    std::int64_t micros = 0;
    bool await_ready() const noexcept { return false; }
    // The scheduler clears the wait before each step, so a plain wait writes only what it is.
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait& w = h.promise().wait;
        w.kind = kind;
        w.micros = micros;
    }
    void await_resume() const noexcept {}
};

/// Starts `child` on the owner of the routine `parent` is; false when the child already ended.
std::shared_ptr<const RoutineState> StartChildRoutine(Routine::Handle parent, Routine child);
/// True when the scheduler wants `h` to stop at this suspension.
bool RoutineStopRequested(Routine::Handle h);

struct ChildAwaiter {
    Routine child;
    std::shared_ptr<const RoutineState> state;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle h) {
        state = StartChildRoutine(h, std::move(child));
        if (state && state->running) {
            h.promise().wait = RoutineWait::OnRoutine(state);
            return true;
        }
        return RoutineStopRequested(h);
    }
    bool await_resume() const noexcept { return state && state->finished; }
};

struct HandleAwaiter {
    std::shared_ptr<const RoutineState> state;
    bool await_ready() const noexcept { return !state || !state->running; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = RoutineWait::OnRoutine(state); }
    bool await_resume() const noexcept { return state && state->finished; }
};

struct ConditionAwaiter {
    std::function<bool()> condition;
    bool resumeWhen;
    bool await_ready() const;
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait w = RoutineWait::Of(WaitKind::Condition);
        w.condition = std::move(condition);
        w.resumeWhen = resumeWhen;
        h.promise().wait = std::move(w);
    }
    void await_resume() const noexcept {}
};

struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait w = RoutineWait::Of(WaitKind::Async);
        w.op = op;
        h.promise().wait = std::move(w);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Routine::operator co_await() && noexcept {
    return detail::ChildAwaiter{std::move(*this), {}};
}

/// Resumes in the next frame's Routines phase.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {detail::WaitKind::NextFrame}; }
};

/// Waits scaled seconds. Immutable, so one object may be shared by every routine that waits as long.
class WaitForSeconds {
  public:
    explicit WaitForSeconds(float seconds);
    float seconds() const { return seconds_; }
    std::int64_t micros() const { return micros_; }
    detail::WaitAwaiter operator co_await() const noexcept { return {detail::WaitKind::Seconds, micros_}; }

  private:
    float seconds_;
    std::int64_t micros_;
};

/// Waits seconds of unscaled time (time scale 0 does not hold it).
class WaitForSecondsRealtime {
  public:
    explicit WaitForSecondsRealtime(float seconds);
    float seconds() const { return seconds_; }
    detail::WaitAwaiter operator co_await() const noexcept { return {detail::WaitKind::Realtime, micros_}; }

  private:
    float seconds_;
    std::int64_t micros_;
};

/// Resumes at the end of the frame, after drawing.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {detail::WaitKind::EndOfFrame}; }
};

/// Resumes after the next fixed step (none run while the time scale is 0).
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const noexcept { return {detail::WaitKind::FixedStep}; }
};

/// Resumes once the condition holds (checked at once, then once a frame).
class WaitUntil {
  public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    detail::ConditionAwaiter operator co_await() const { return {condition_, true}; }

  private:
    std::function<bool()> condition_;
};

/// Resumes once the condition no longer holds (checked at once, then once a frame).
class WaitWhile {
  public:
    explicit WaitWhile(std::function<bool()> condition) : condition_(std::move(condition)) {}
    detail::ConditionAwaiter operator co_await() const { return {condition_, false}; }

  private:
    std::function<bool()> condition_;
};

/// Waits until a started routine ends (finished or stopped); the result is true when it finished.
inline detail::HandleAwaiter operator co_await(const RoutineHandle& h) noexcept {
    return {h.state()};
}

/// Waits until an asynchronous operation is done (an empty one does not wait).
inline detail::AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) noexcept {
    return {std::move(op)};
}

}  // namespace engine
