// The frame, phase by phase. Each phase walks a snapshot of its list: what is added during a
// phase starts in the next one, and what is destroyed is skipped through its handle.
#include <chrono>

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
// One hook over its list. Listed means live and started, so the walk asks nothing of the object;
// the running owner is set per call without a guard object (the walk restores it once), and an
// exception costs nothing until one is thrown.
template <class F>
void Runtime::RunHook(HookList& list, const char* where, F&& hook) {
    const ObjectId saved = running_;
    list.Walk([&](Behaviour* b) {
        const ObjectId id = b->id();
        running_ = id;
        try {
            hook(*b);
        } catch (...) {
            // The hook may have freed its behaviour on the way: name it through its handle.
            SafeCall(where, Lookup(id), [] { throw; });
        }
        return true;
    });
    running_ = saved;
}

void Runtime::Step(double seconds) { StepMicros(Time::ToMicros(seconds)); }

void Runtime::StepFrames(int frames, double secondsEach) {
    for (int i = 0; i < frames; ++i) Step(secondsEach);
}

namespace {
// Splits the frame into the profile's sections: one steady-clock read per boundary.
class SectionClock {
  public:
    explicit SectionClock(FrameProfile& p) : profile_(p), start_(Now()), last_(start_) {}
    void End(FrameProfile::Section s) {
        const auto now = Now();
        profile_.micros[s] = Micros(now - last_);
        last_ = now;
    }
    void Finish(int frame) {
        profile_.totalMicros = Micros(last_ - start_);
        profile_.frame = frame;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Now() { return Clock::now(); }
    static std::int64_t Micros(Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    }
    FrameProfile& profile_;
    Clock::time_point start_, last_;
};
}  // namespace

void Runtime::StepMicros(std::int64_t micros) {
    if (inFrame_) {
        Log::Error("Runtime::Step called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    if (micros < 0) micros = 0;
    time_.frameMicros = micros;
    time_.scaledMicros = static_cast<std::int64_t>(static_cast<double>(micros) * time_.timeScale);
    time_.timeMicros += time_.scaledMicros;
    time_.unscaledMicros += micros;
    ++time_.frameCount;

    SectionClock clock(profile_);
    if (backend_) backend_->PollInput();
    RunPhase(Phase::Input);
    RunPhase(Phase::PointerUi);
    RunPhase(Phase::PointerWorld);
    clock.End(FrameProfile::Input);
    RunPhase(Phase::MainThread);
    clock.End(FrameProfile::MainThread);
    RunFixedSteps();
    clock.End(FrameProfile::FixedSteps);
    RunStartsAndUpdates();
    clock.End(FrameProfile::Update);
    RunPhase(Phase::Tweens);
    clock.End(FrameProfile::Tweens);
    RunPhase(Phase::Routines);
    clock.End(FrameProfile::Routines);
    RunLateUpdates();
    clock.End(FrameProfile::LateUpdate);
    RunPhase(Phase::DrawWorld);
    RunPhase(Phase::Draw);
    clock.End(FrameProfile::Draw);
    if (backend_) backend_->Draw();
    clock.End(FrameProfile::Present);
    RunPhase(Phase::EndOfFrame);
    clock.End(FrameProfile::EndOfFrame);
    FlushDestroyed();
    clock.End(FrameProfile::Destroy);
    scenes_->ApplyPending();
    Compact();
    clock.End(FrameProfile::SceneLoad);
    clock.Finish(time_.frameCount);
    inFrame_ = false;
}

void Runtime::RunPhase(Phase p) {
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->OnPhase(p);
}

void Runtime::RunFixedSteps() {
    time_.fixedAccumulator += time_.scaledMicros;
    int steps = 0;
    while (time_.fixedAccumulator >= Time::kFixedStepMicros) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            time_.fixedAccumulator = 0;  // a long frame does not snowball into more steps
            break;
        }
        time_.fixedAccumulator -= Time::kFixedStepMicros;
        time_.fixedTimeMicros += Time::kFixedStepMicros;
        time_.inFixedStep = true;
        RunFixedUpdates();
        RunPhase(Phase::Physics);    // bodies move, then the step's trigger callbacks
        RunPhase(Phase::FixedStep);  // then the routines waiting on the fixed step see its results
        time_.inFixedStep = false;
        ++steps;
    }
}

void Runtime::RunFixedUpdates() {
    RunHook(fixedUpdates_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}

void Runtime::RunStartsAndUpdates() {
    // Every pending Start runs before any Update of the frame.
    starts_.Walk([this](ObjectId id) {
        auto* b = static_cast<Behaviour*>(Lookup(id));
        if (b && !b->started_ && b->isActiveAndEnabled()) b->RunStart();
        b = static_cast<Behaviour*>(Lookup(id));
        return b && !b->started_;
    });
    RunHook(updates_, "Update", [](Behaviour& b) { b.Update(); });
}

void Runtime::RunLateUpdates() {
    RunHook(lateUpdates_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

}  // namespace engine
