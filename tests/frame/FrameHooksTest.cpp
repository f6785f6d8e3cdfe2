// The frame's hook lists: entries run by rank, equal ranks in registration order, an entry bound to
// an absent owner is skipped, a routine entry is awaited before the next, and a fresh runtime
// starts with empty lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/Singleton.h"
#include "support/EngineFixture.h"

// Registers labelled callbacks in FrameHooks lists, runs the lists and compares the labels pushed
// to the shared vector ran with the expected order. HookOwner is the singleton that owner-bound
// entries look up; it exists only once a test has added it to a GameObject, so one test can drive
// both the absent and the present case. The routine test starts a coroutine on a Runner and steps
// frames by hand, reading ran between steps.
class HookOwner : public Singleton<HookOwner> {
  public:
    int calls = 0;
};

namespace {

class FrameHooksTest : public testing_support::EngineFixture {
  protected:
    std::vector<std::string> ran;
    // The callback holds a pointer to the fixture and its own copy of the label, so it may run
    // only while the test object is alive.
    std::function<void()> Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
};

class Runner : public engine::Behaviour {};

TEST_F(FrameHooksTest, EntriesRunByRankAndEqualRanksInRegistrationOrder) {
    FrameHooks hooks;
    hooks.Add(FrameHook::Pause, 30, "c", Note("c"));
    hooks.Add(FrameHook::Pause, 10, "a", Note("a"));
    // Three entries share rank 20, so registration order has to hold for more than a pair, while
    // "c", added first, must still come last.
    hooks.Add(FrameHook::Pause, 20, "b1", Note("b1"));
    hooks.Add(FrameHook::Pause, 20, "b2", Note("b2"));
    hooks.Add(FrameHook::Pause, 20, "b3", Note("b3"));
    hooks.Add(FrameHook::Resume, 5, "other list", Note("other list"));
    hooks.Run(FrameHook::Pause);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b1", "b2", "b3", "c"}));
    ran.clear();
    // The bounds 11 and 20 leave out ranks 10 and 30 but take in 20, so the upper bound is
    // inclusive.
    hooks.RunNow(FrameHook::Pause, 11, 20);
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "b2", "b3"}));
}

TEST_F(FrameHooksTest, RegisteringANameAgainReplacesItsEntry) {
    FrameHooks hooks;
    hooks.Add(FrameHook::Save, 10, "x", Note("x old"));
    hooks.Add(FrameHook::Save, 20, "y", Note("y"));
    // Entries are keyed by name: "x" keeps its rank and gets a new callback, "y" gets a new rank
    // as well, and each name then runs once.
    hooks.Add(FrameHook::Save, 10, "x", Note("x new"));
    hooks.Add(FrameHook::Save, 30, "y", Note("y moved"));
    hooks.Run(FrameHook::Save);
    EXPECT_EQ(ran, (std::vector<std::string>{"x new", "y moved"}));
}

TEST_F(FrameHooksTest, AnEntryForAnAbsentOwnerIsSkipped) {
    FrameHooks hooks;
    // Registered before any HookOwner exists. The owner is looked up when the list runs, so the
    // same entry starts working below without being added again.
    hooks.AddFor<HookOwner>(FrameHook::FocusLost, 10, "owner", [this](HookOwner& o) {
        ++o.calls;
        ran.push_back("owner");
    });
    hooks.Add(FrameHook::FocusLost, 20, "after", Note("after"));
    hooks.Run(FrameHook::FocusLost);
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));

    auto* owner = engine::GameObject::Create("owner")->AddComponent<HookOwner>();
    ran.clear();
    hooks.Run(FrameHook::FocusLost);
    EXPECT_EQ(ran, (std::vector<std::string>{"owner", "after"}));
    EXPECT_EQ(owner->calls, 1);
}

TEST_F(FrameHooksTest, ARangeAwaitsEachRoutineBeforeTheNextAndRunsPlainCallsInTheCallersFrame) {
    FrameHooks hooks;
    hooks.Add(FrameHook::StartUp, 160, "store", Note("store"));
    hooks.AddAwaited(FrameHook::StartUp, 170, "slow", [this]() -> engine::Routine {
        ran.push_back("slow begins");
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        ran.push_back("slow ends");
    });
    hooks.AddAwaitedFor<HookOwner>(FrameHook::StartUp, 175, "absent", [this](HookOwner&) -> engine::Routine {
        ran.push_back("absent");
        co_return;
    });
    hooks.Add(FrameHook::StartUp, 180, "font", Note("font"));
    hooks.Add(FrameHook::StartUp, 190, "outside the range", Note("outside the range"));

    auto* runner = engine::GameObject::Create("runner")->AddComponent<Runner>();
    // The hooks and the log are passed as parameters, not captured, because the closure is a
    // temporary that dies with this statement while the coroutine frame keeps its parameters
    // across the later frame steps.
    runner->StartRoutine([](FrameHooks& h, std::vector<std::string>& log) -> engine::Routine {
        co_await h.Run(FrameHook::StartUp, 150, 185);
        log.push_back("done");
    }(hooks, ran));
    // The routine runs up to its first wait inside StartRoutine, so two labels are there before
    // any frame is stepped.
    EXPECT_EQ(ran, (std::vector<std::string>{"store", "slow begins"}));
    StepFrames(1);
    // One step passes only the first of the two waits in "slow", so nothing new is logged yet.
    EXPECT_EQ(ran.size(), 2u);
    StepFrames(1);
    // The second step ends "slow", and "font" and "done" follow in that same frame. Rank 175 has
    // no owner and rank 190 lies past 185, so neither leaves a label.
    EXPECT_EQ(ran, (std::vector<std::string>{"store", "slow begins", "slow ends", "font", "done"}));
}

TEST_F(FrameHooksTest, AListRunAtOnceSkipsARoutineEntryWithALogLine) {
    FrameHooks hooks;
    // This body would finish without waiting, yet it is still skipped: the kind of entry decides,
    // not what its body does.
    hooks.AddAwaited(FrameHook::Save, 10, "wait", [this]() -> engine::Routine {
        ran.push_back("wait");
        co_return;
    });
    hooks.Add(FrameHook::Save, 20, "after", Note("after"));
    hooks.Run(FrameHook::Save);
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(engine::Log::Contains("Save hook 'wait' is a routine, but its list runs at once: skipped"));
}

TEST_F(FrameHooksTest, TheListsAreEmptiedWithTheRuntime) {
    // Goes through Current() because a FrameHooks local to the test would not be touched by
    // Restart.
    FrameHooks::Current().Add(FrameHook::BattleEntry, 10, "from the last run", Note("stale"));
    Restart();
    // The new runtime holds what the game registers, never what the last one was given.
    for (const FrameHooks::Entry& e : FrameHooks::Current().Entries(FrameHook::BattleEntry))
        EXPECT_NE(e.name, "from the last run");
}

}  // namespace
