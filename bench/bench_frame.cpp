// The frame's cost. A frame of 10,000 active behaviours with 1,000 running tweens and 1,000
// routines, beside a bare loop of virtual calls over the same objects: the counter `x_bare` is
// the frame over the loop, measured in the same run (goal: under 3, and the frame under 500 us).
// Then frames of the shipped town and battle with every template the game loads (goal for the
// town: under 25 us headless). Each frame benchmark also reports the average microseconds of
// every section of the frame ("us_update", "us_draw", ...).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/GameRegistration.h"
#include "game/frame/GameScenes.h"
#include "game/frame/MainController.h"

namespace {

class Ticker : public engine::Behaviour {
  public:
    int ticks = 0;
    float value = 0.0f;
    void Update() override { ++ticks; }
    engine::Routine Spin() {
        for (;;) co_await engine::NextFrame{};
    }
};

// Lives beside the tickers and overrides no frame hook: it should cost nothing per frame.
class Quiet : public engine::Behaviour {};

struct World {
    std::unique_ptr<engine::Runtime> rt;
    std::vector<Ticker*> tickers;
    explicit World(int n, int tweens, int routines) {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("frame");
        rt = engine::Boot(c);
        for (int i = 0; i < n; ++i) {
            engine::GameObject* g = engine::GameObject::Create("T");
            tickers.push_back(g->AddComponent<Ticker>());
            g->AddComponent<Quiet>();
        }
        for (int i = 0; i < tweens; ++i) {
            Ticker* t = tickers[static_cast<std::size_t>(i)];
            engine::Tweens::To(
                t, [t] { return t->value; }, [t](float v) { t->value = v; }, 1.0f, 1.0f)
                .SetLoops(-1);
        }
        for (int i = 0; i < routines; ++i)
            tickers[static_cast<std::size_t>(i)]->StartRoutine(tickers[static_cast<std::size_t>(i)]->Spin());
        rt->Step(1.0 / 60.0);  // run every Start
    }
};

// Steps one frame and adds its per-section profile to `sums`.
void StepProfiled(engine::Runtime& rt, std::array<double, engine::FrameProfile::kCount>& sums) {
    rt.Step(1.0 / 60.0);
    const engine::FrameProfile& p = rt.frameProfile();
    for (std::size_t i = 0; i < engine::FrameProfile::kCount; ++i)
        sums[i] += static_cast<double>(p.micros[i]);
}

// The average microseconds of each section, as counters named after it ("us_update", ...).
void ReportProfile(benchmark::State& state, const std::array<double, engine::FrameProfile::kCount>& sums) {
    const double n = static_cast<double>(state.iterations());
    if (n <= 0.0) return;
    for (std::size_t i = 0; i < engine::FrameProfile::kCount; ++i) {
        std::string name = "us_" + std::string(engine::FrameProfile::name(i));
        for (char& c : name)
            if (c == ' ') c = '_';
        state.counters[name] = sums[i] / n;
    }
}

double BareLoopMicros(const std::vector<Ticker*>& tickers, int rounds) {
    std::vector<engine::Behaviour*> objs(tickers.begin(), tickers.end());
    auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < rounds; ++r) {
        for (engine::Behaviour* b : objs) b->Update();
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / rounds;
}

void BM_FrameWith10kBehaviours1kTweens1kRoutines(benchmark::State& state) {
    World w(10000, 1000, 1000);
    std::array<double, engine::FrameProfile::kCount> sums{};
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) StepProfiled(*w.rt, sums);
    double frame = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                   static_cast<double>(state.iterations());
    double bare = BareLoopMicros(w.tickers, 200);
    state.counters["frame_us"] = frame;
    state.counters["bare_us"] = bare;
    state.counters["x_bare"] = bare > 0.0 ? frame / bare : 0.0;
    state.SetItemsProcessed(state.iterations() * 10000);
    ReportProfile(state, sums);
}
BENCHMARK(BM_FrameWith10kBehaviours1kTweens1kRoutines)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop10k(benchmark::State& state) {
    World w(10000, 0, 0);
    std::vector<engine::Behaviour*> objs(w.tickers.begin(), w.tickers.end());
    for (auto _ : state) {
        for (engine::Behaviour* b : objs) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BareVirtualLoop10k)->Unit(benchmark::kMicrosecond);

// The shipped game, booted as the app boots it and stepped until it stands in `state`.
struct Game {
    std::unique_ptr<engine::Runtime> rt;
    bool ready = false;
    explicit Game(MainController::State want) {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("game");
        c.seed = 7;
        rt = engine::Boot(c);
        RegisterGameComponents();
        RegisterGameScenes();
        engine::Scenes().LoadSceneNow("FirstScene");
        bool asked = false;
        for (int i = 0; i < 20000 && !ready; ++i) {
            rt->Step(1.0 / 60.0);
            MainController* main = CachedObject::MAIN_GAME();
            if (!main || !main->InitCompleted() || main->isChangingState) continue;
            if (main->CurState() == want) {
                ready = true;
            } else if (main->CurState() == MainController::State::VILLAGE && !asked) {
                main->DemoRouteStep();  // the F2 key: into the battle
                asked = true;
            }
        }
        // Let the arrival's fades and tweens end.
        for (int i = 0; i < 600; ++i) rt->Step(1.0 / 60.0);
    }
};

void RunGameFrames(benchmark::State& state, MainController::State where) {
    Game g(where);
    if (!g.ready) {
        state.SkipWithError("the game did not arrive");
        return;
    }
    state.counters["objects"] = static_cast<double>(g.rt->liveObjectCount());
    std::array<double, engine::FrameProfile::kCount> sums{};
    const std::uint64_t allocs = bench_support::Allocations();
    for (auto _ : state) StepProfiled(*g.rt, sums);
    // Allocations a frame after warm-up (goal: none).
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::Allocations() - allocs) / static_cast<double>(state.iterations());
    ReportProfile(state, sums);
}

void BM_TownFrame(benchmark::State& state) {
    RunGameFrames(state, MainController::State::VILLAGE);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state) {
    RunGameFrames(state, MainController::State::BATTLE);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
