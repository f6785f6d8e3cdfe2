// Routines on the stepped clock: when each wait resumes, who owns a routine and what stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/RoutineTable.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

/// Records into a trace when it is destroyed: shows that a stopped routine's frame was freed.
struct Guard {
    std::vector<std::string>* trace;
    std::string what;
    // Guard is a local of the routine, so it is destroyed both when the routine ends and when its
    // suspended frame is destroyed. The trace is borrowed and must outlive the routine.
    ~Guard() { trace->push_back(what); }
};

// Supplies the routines under test, each built around one kind of wait or one way of ending.
// Everything it does is written to one trace, including Update and LateUpdate, so the order of
// routine steps within a frame can be read against those two.
class Runner : public Behaviour {
  public:
    std::vector<std::string>* trace = nullptr;
    bool flag = false;
    RoutineHandle awaited;

    // Entries have the form label@frame, such as "step0@1". The trace pointer must be set before
    // the first call.
    void Rec(const std::string& s) { trace->push_back(s + "@" + std::to_string(Time::frameCount())); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }

    Routine Steps() {
        Rec("step0");
        co_await NextFrame();
        Rec("step1");
        co_await WaitForSeconds(0.1f);
        Rec("step2");
    }
    // The kind selects the wait, and a value outside 0 to 4 does not wait at all. The label is
    // taken by value because a coroutine copies such parameters into its frame; a reference to the
    // caller's temporary string would dangle after the first suspension.
    Routine Wait(int kind, std::string label) {
        switch (kind) {
            case 0:
                co_await NextFrame();
                break;
            case 1:
                co_await WaitForSeconds(0.05f);
                break;
            case 2:
                co_await WaitForSecondsRealtime(0.05f);
                break;
            case 3:
                co_await WaitForEndOfFrame();
                break;
            case 4:
                co_await WaitForFixedUpdate();
                break;
            default:
                break;
        }
        Rec(label);
    }
    // The wait object belongs to the caller and must stay alive until the second wait is over. It
    // is awaited twice to show that it can be used again.
    Routine Shared(const WaitForSeconds* wait, std::string label) {
        co_await *wait;
        Rec(label);
        co_await *wait;
        Rec(label);
    }
    // Never ends by itself, so a ".freed" entry means that something else stopped it.
    Routine Guarded(std::string label) {
        Guard g{trace, label + ".freed"};
        while (true) co_await NextFrame();
    }
    // Awaiting another routine returns a bool: true if it ran to its end, false if it was stopped.
    Routine Outer() {
        Rec("outer.start");
        bool finished = co_await Inner();
        Rec(std::string("outer.after:") + (finished ? "finished" : "stopped"));
    }
    Routine Inner() {
        Guard g{trace, "inner.freed"};
        Rec("inner.start");
        co_await WaitForSeconds(0.04f);
        Rec("inner.end");
    }
    // Waits on a routine started separately, unlike Outer, which runs the other one as its own
    // part. The handle has to be stored in awaited before this starts.
    Routine AwaitHandle() {
        bool finished = co_await awaited;
        Rec(std::string("waiter:") + (finished ? "finished" : "stopped"));
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        Rec("until");
        co_await WaitWhile([this] { return flag; });
        Rec("while");
    }
    Routine Op(std::shared_ptr<AsyncOperation> op) {
        co_await op;
        Rec("loaded");
    }
    Routine SwitchOffSelf() {
        Guard g{trace, "self.freed"};
        gameObject()->SetActive(false);
        Rec("after-deactivate");  // runs: the frame is freed at the next suspension
        co_await NextFrame();
        Rec("never");
    }
    // Throws after a suspension, so the exception rises while a frame is being stepped and not
    // inside the call that started the routine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine Named() {
        Guard g{trace, "named.freed"};
        Rec("named");
        while (true) co_await NextFrame();
    }
    // Has no wait; the co_return is what makes it a coroutine.
    Routine WithArg(int n) {
        Rec("arg" + std::to_string(n));
        co_return;
    }
};

class RoutineTest : public testing_support::EngineFixture {
  protected:
    // The trace is attached right after the component is created, before any frame can call
    // Update.
    Runner* Make(const char* name = "R") {
        auto* r = GameObject::Create(name)->AddComponent<Runner>();
        r->trace = &trace;
        return r;
    }
    // Matches whole entries, frame number included: "real" does not match "real@4".
    bool Has(const std::string& s) const { return std::find(trace.begin(), trace.end(), s) != trace.end(); }
    std::vector<std::string> trace;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallAndWaitsNest) {
    Runner* r = Make();
    StepFrames(1, 0.02);  // frame 1
    trace.clear();
    RoutineHandle h = r->StartRoutine(r->Steps());
    EXPECT_EQ(trace, (std::vector<std::string>{"step0@1"}));
    EXPECT_TRUE(h.isRunning());
    trace.clear();
    // The 0.1 s wait begins at frame 2, and at 0.02 s a frame it needs five more, which gives
    // step2 at frame 7.
    StepFrames(6, 0.02);  // frames 2..7: step1 at 2, then 0.1 s: 5 more frames
    std::vector<std::string> steps;
    for (auto& s : trace)
        if (s.rfind("step", 0) == 0) steps.push_back(s);
    EXPECT_EQ(steps, (std::vector<std::string>{"step1@2", "step2@7"}));
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(h.finished());
}

TEST_F(RoutineTest, EachWaitResumesAtItsPhase) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    trace.clear();
    // Started between frames 1 and 2; frames of 0.03 s give one fixed step each.
    for (int kind = 0; kind <= 4; ++kind) r->StartRoutine(r->Wait(kind, "w" + std::to_string(kind)));
    Step(0.03);  // frame 2
    Step(0.03);  // frame 3
    // The list shows the order within a frame: fixed update, Update, routines waiting for a frame
    // or for time, LateUpdate, end of frame. The 0.05 s waits have 0.03 s behind them after frame
    // 2 and 0.06 s after frame 3, so they resume in frame 3.
    EXPECT_EQ(trace, (std::vector<std::string>{"w4@2", "Update@2", "w0@2", "LateUpdate@2", "w3@2", "Update@3",
                                               "w1@3", "w2@3", "LateUpdate@3"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    // The real-time wait passes 0.05 s on its third frame, which is frame 4, while the scaled and
    // fixed waits stand still through frame 11. Once time runs again, the fixed wait resumes at
    // frame 12 and the scaled one at 14, having gathered 0.06 s.
    Time::setTimeScale(0.0f);
    trace.clear();
    r->StartRoutine(r->Wait(1, "scaled"));
    r->StartRoutine(r->Wait(2, "real"));
    r->StartRoutine(r->Wait(4, "fixed"));
    StepFrames(10, 0.02);
    EXPECT_TRUE(Has("real@4"));
    for (auto& s : trace) EXPECT_TRUE(s.rfind("scaled", 0) != 0 && s.rfind("fixed", 0) != 0) << s;
    Time::setTimeScale(1.0f);
    StepFrames(3, 0.02);
    EXPECT_TRUE(Has("scaled@14"));
    EXPECT_TRUE(Has("fixed@12"));
}

TEST_F(RoutineTest, SharedWaitObjectKeepsEachRoutinesOwnStart) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    const WaitForSeconds wait(0.04f);
    r->StartRoutine(r->Shared(&wait, "a"));
    Step(0.02);
    // The second routine starts one frame later on the same wait object. Each wait takes two
    // frames of 0.02 s, so a resumes at 3 and 5 and b at 4 and 6. A start time kept in the shared
    // object would let b disturb a.
    r->StartRoutine(r->Shared(&wait, "b"));
    StepFrames(5, 0.02);
    std::vector<std::string> got;
    for (auto& s : trace)
        if (s[0] == 'a' || s[0] == 'b') got.push_back(s);
    EXPECT_EQ(got, (std::vector<std::string>{"a@3", "b@4", "a@5", "b@6"}));
}

TEST_F(RoutineTest, WaiterResumesWhenTheAwaitedRoutineIsStoppedOrFinishes) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    r->awaited = r->StartRoutine(r->Guarded("g"));
    r->StartRoutine(r->AwaitHandle());
    StepFrames(3, 0.02);
    EXPECT_FALSE(Has("waiter:stopped@4"));
    // Stopping frees the routine's frame inside this call, but whoever waits on it resumes in the
    // next frame, here frame 5.
    r->StopRoutine(r->awaited);
    EXPECT_TRUE(Has("g.freed"));
    Step(0.02);
    EXPECT_TRUE(Has("waiter:stopped@5"));

    // A routine value awaited inside another runs as its part and hands back its result.
    trace.clear();
    r->StartRoutine(r->Outer());
    StepFrames(3, 0.02);
    // Two entries are compared because both are written inside the start call; later ones are
    // mixed with Update and LateUpdate.
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 2),
              (std::vector<std::string>{"outer.start@5", "inner.start@5"}));
    EXPECT_TRUE(Has("inner.end@7"));
    EXPECT_TRUE(Has("outer.after:finished@7")) << "the outer part goes on in the frame the inner one ends";
}

TEST_F(RoutineTest, StoppingAnOuterRoutineFreesTheRoutineItAwaits) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    RoutineHandle outer = r->StartRoutine(r->Outer());
    Step(0.02);
    // The inner routine is suspended in its 0.04 s wait at this point. It belongs to the outer
    // one, so stopping the outer frees it as well, and neither may write again.
    r->StopRoutine(outer);
    EXPECT_TRUE(Has("inner.freed"));
    StepFrames(5, 0.02);
    for (auto& s : trace)
        EXPECT_TRUE(s.find("outer.after") == std::string::npos && s.find("inner.end") == std::string::npos)
            << s;
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    RoutineHandle h = r->StartRoutine(r->Guarded("g"));
    r->setEnabled(false);
    StepFrames(2, 0.02);
    EXPECT_TRUE(h.isRunning());
    r->gameObject()->SetActive(false);
    // No frame is stepped here: deactivating the object stops its routines immediately.
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(Has("g.freed"));

    Log::ClearCaptured();
    // Starting on an inactive object returns an empty handle and logs a message. The body never
    // began, so its Guard was never built and no ".freed" entry may appear.
    RoutineHandle refused = r->StartRoutine(r->Guarded("never-started"));
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(Log::Contains("couldn't be started"));
    EXPECT_FALSE(Has("never-started.freed")) << "a refused routine never ran, so it had nothing to free";

    r->gameObject()->SetActive(true);
    RoutineHandle again = r->StartRoutine(r->Guarded("g2"));
    Object::Destroy(r->gameObject());
    EXPECT_TRUE(again.isRunning()) << "destruction is deferred to the end of the frame";
    Step(0.02);
    EXPECT_FALSE(again.isRunning());
    EXPECT_TRUE(Has("g2.freed"));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectIsFreedAtItsSuspension) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    trace.clear();
    RoutineHandle h = r->StartRoutine(r->SwitchOffSelf());
    // A running coroutine cannot have its frame destroyed under it, so the stop waits for the next
    // co_await. Both entries are written before StartRoutine returns.
    EXPECT_EQ(trace, (std::vector<std::string>{"after-deactivate@1", "self.freed"}));
    EXPECT_FALSE(h.isRunning());
    // Activating the object again must not revive the stopped routine.
    r->gameObject()->SetActive(true);
    StepFrames(2, 0.02);
    EXPECT_FALSE(Has("never@2"));
}

TEST_F(RoutineTest, ConditionsAndOperationsAreCheckedAtOnceThenEachFrame) {
    Runner* r = Make();
    StepFrames(1, 0.02);
    r->flag = true;
    r->StartRoutine(r->UntilFlag());
    EXPECT_TRUE(Has("until@1")) << "a condition that already holds does not suspend";
    StepFrames(2, 0.02);
    EXPECT_FALSE(Has("while@3"));
    r->flag = false;
    Step(0.02);
    EXPECT_TRUE(Has("while@4"));

    Scenes().RegisterScene("Level", [] {});
    // Loading the scene would otherwise destroy the runner and stop the routine that waits for the
    // load.
    DontDestroyOnLoad(r->gameObject());
    auto op = Scenes().LoadSceneAsync("Level");
    // Holding back activation keeps the operation unfinished through frame 7, so the routine must
    // still be waiting then.
    op->setAllowSceneActivation(false);
    r->StartRoutine(r->Op(op));
    StepFrames(3, 0.02);
    EXPECT_FALSE(Has("loaded@7"));
    op->setAllowSceneActivation(true);
    StepFrames(2, 0.02);  // the load lands at the end of frame 8; the routine sees it in frame 9
    EXPECT_TRUE(Has("loaded@9"));
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndAFailureEndsOnlyItsRoutine) {
    Runner* a = Make("A");
    Runner* b = Make("B");
    StepFrames(1, 0.02);
    // Starts alternate between the two behaviours, so b1, a1, b2 shows one order across all of
    // them and not one order per behaviour.
    b->StartRoutine(b->Wait(0, "b1"));
    a->StartRoutine(a->Wait(0, "a1"));
    b->StartRoutine(b->Wait(0, "b2"));
    a->StartRoutine(a->Throws());
    RoutineHandle alive = a->StartRoutine(a->Guarded("alive"));
    trace.clear();
    Step(0.02);
    std::vector<std::string> got;
    // This filter drops the LateUpdate entries too, since they contain the same word.
    for (auto& s : trace)
        if (s.find("Update") == std::string::npos) got.push_back(s);
    EXPECT_EQ(got, (std::vector<std::string>{"b1@2", "a1@2", "b2@2"}));
    EXPECT_TRUE(Log::Contains("routine broke"));
    // The routine started after the throwing one, on the same behaviour, keeps running.
    EXPECT_TRUE(alive.isRunning());
}

// Destroying many behaviours that each run a routine used to scan every routine per behaviour and
// compact after each stop; it costs their own routines now, and the rest keep their start order.
TEST_F(RoutineTest, StoppingABehavioursRoutinesCostsOnlyItsOwn) {
    constexpr int kCount = 2000;
    std::vector<Runner*> runners;
    for (int i = 0; i < kCount; ++i) {
        Runner* r = Make("R");
        r->StartRoutine(r->Guarded("g"));
        runners.push_back(r);
    }
    StepFrames(1);
    // Each runner now has two routines, 4000 in total. Destroying every second runner ends 2000 of
    // them and leaves 2000, which equals kCount.
    for (int i = 0; i < kCount; ++i) runners[i]->StartRoutine(runners[i]->Wait(1, "w" + std::to_string(i)));
    RoutineScheduler& s = *rt().GetService<RoutineScheduler>();
    const RoutineScheduler::Stats before = s.stats();
    for (int i = 0; i < kCount; i += 2) Object::Destroy(runners[i]->gameObject());
    StepFrames(1);
    EXPECT_EQ(s.runningCount(), static_cast<std::size_t>(kCount));
    // The limit is 8000 visits, two for each routine. Scanning the whole list for each of the 1000
    // destroyed runners would come to millions.
    EXPECT_LE(s.stats().stopVisits - before.stopVisits, static_cast<std::uint64_t>(4 * kCount));
    EXPECT_LE(s.stats().compactions - before.compactions, 3u) << "at most one per pass";
    // The survivors' waits end together and resume in the order they were started.
    trace.clear();
    StepFrames(5);
    std::vector<std::string> resumed;
    for (const std::string& t : trace)
        if (t[0] == 'w') resumed.push_back(t.substr(0, t.find('@')));
    ASSERT_EQ(resumed.size(), static_cast<std::size_t>(kCount / 2));
    // The even runners were destroyed, so the k-th to resume is number 2k+1: first w1, last w1999.
    for (std::size_t k = 0; k < resumed.size(); ++k) ASSERT_EQ(resumed[k], "w" + std::to_string(2 * k + 1));
}

// Ended routines' entries are reused: a handle kept from an ended routine must not reach the
// routine that took its place.
TEST_F(RoutineTest, AHandleToAnEndedRoutineNeverReachesTheOneThatReusedItsEntry) {
    Runner* r = Make();
    StepFrames(1);
    RoutineHandle old = r->StartRoutine(r->Guarded("old"));
    r->StopRoutine(old);
    StepFrames(1);  // its entry goes back to the pool
    RoutineHandle fresh = r->StartRoutine(r->Guarded("fresh"));
    // Stopping through the ended handle must do nothing, although a newer routine may now occupy
    // the same entry.
    r->StopRoutine(old);
    EXPECT_FALSE(old.isRunning());
    EXPECT_TRUE(fresh.isRunning());
    r->awaited = old;
    r->StartRoutine(r->AwaitHandle());
    // The ended routine had been stopped, so the waiter gets false and records it inside its own
    // start call.
    EXPECT_TRUE(Has("waiter:stopped@" + std::to_string(Time::frameCount())))
        << "waiting on an ended routine does not wait";
    StepFrames(2);
    EXPECT_TRUE(fresh.isRunning());
    EXPECT_FALSE(Has("fresh.freed"));
}

// Frames come from the scheduler's pool; a routine value that was never started and outlives
// the runtime that made it must still be freed safely (the sanitizer build checks it).
TEST_F(RoutineTest, ARoutineValueThatOutlivesItsRuntimeIsFreedSafely) {
    Routine kept = Make()->Guarded("kept");
    Restart();
    // Assigning an empty Routine destroys the frame held so far, at a time when the runtime that
    // supplied its memory is gone. The routine started next checks that the new runtime's
    // scheduler still works.
    kept = Routine{};
    Runner* again = Make();
    RoutineHandle h = again->StartRoutine(again->Guarded("again"));
    StepFrames(1);
    EXPECT_TRUE(h.isRunning());
}

TEST_F(RoutineTest, NamedRoutinesStartAndStopByName) {
    // A name has to be registered with its member function before StartRoutine can find it.
    // WithArg takes an int, so the Variant given at the start must hold one.
    RegisterRoutine<Runner>("Named", &Runner::Named);
    RegisterRoutine<Runner>("WithArg", &Runner::WithArg);
    Runner* r = Make();
    StepFrames(1, 0.02);
    RoutineHandle named = r->StartRoutine("Named");
    RoutineHandle byHandle = r->StartRoutine(r->Guarded("plain"));
    r->StartRoutine("WithArg", Variant{7});
    EXPECT_TRUE(Has("named@1"));
    EXPECT_TRUE(Has("arg7@1"));

    Log::ClearCaptured();
    // An unknown name and an argument of the wrong type are both refused in the same way: an empty
    // handle and a log message.
    EXPECT_TRUE(r->StartRoutine("Missing").empty());
    EXPECT_TRUE(Log::Contains("Missing"));
    EXPECT_TRUE(r->StartRoutine("WithArg", Variant{std::string("x")}).empty());
    EXPECT_TRUE(Log::Contains("wrong type"));

    r->StopRoutine("Named");
    EXPECT_FALSE(named.isRunning());
    EXPECT_TRUE(byHandle.isRunning()) << "stopping by name leaves routines started by handle";
    r->StopAllRoutines();
    EXPECT_FALSE(byHandle.isRunning());
    // WithArg ended inside its own start call, so stopping the remaining routines brings the count
    // to zero.
    EXPECT_EQ(rt().GetService<RoutineScheduler>()->runningCount(), 0u);
}

}  // namespace
