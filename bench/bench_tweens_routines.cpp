// One frame with 1,000 running tweens and 1,000 running routines: what the tween manager and the
// routine scheduler cost per frame on top of the bare loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"

namespace {

// Each round counts one step and then waits 0.05 s, which is three frames of 1/60 s. The routines
// are started together, so they tend to wake on the same frames and the cost of single frames is
// uneven.
class Waiter : public engine::Behaviour {
  public:
    int steps = 0;
    engine::Routine Loop() {
        // Built once and awaited again in every round, so the loop makes no new wait object.
        const engine::WaitForSeconds wait(0.05f);
        while (true) {
            co_await engine::NextFrame();
            ++steps;
            co_await wait;
        }
    }
};

struct World {
    std::unique_ptr<engine::Runtime> rt;
    explicit World(int tweens, int routines) {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("tweens_routines");
        rt = engine::Boot(c);
        for (int i = 0; i < tweens; ++i) {
            engine::Transform* t = engine::GameObject::Create("T")->transform();
            // The endless loop keeps the load constant: a single one-second move would be over
            // after about 60 steps, and later iterations would time idle frames.
            engine::Tweens::LocalMove(t, {100.0f, 50.0f, 0.0f}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < routines; ++i) {
            auto* w = engine::GameObject::Create("R")->AddComponent<Waiter>();
            w->StartRoutine(w->Loop());
        }
        // One step before the timing starts keeps first-frame work out of the results.
        rt->Step(1.0 / 60.0);
    }
};

void BM_Frame1kTweens1kRoutines(benchmark::State& state) {
    World w(1000, 1000);
    for (auto _ : state) w.rt->Step(1.0 / 60.0);
    // 1,000 tweens plus 1,000 routines, so the rate per item can be set beside the two runs below.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Frame1kTweens1kRoutines)->Unit(benchmark::kMicrosecond);

void BM_Frame1kTweens(benchmark::State& state) {
    World w(1000, 0);
    for (auto _ : state) w.rt->Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1kTweens)->Unit(benchmark::kMicrosecond);

// The same routines with no tweens, to show their share of the combined frame.
void BM_Frame1kRoutines(benchmark::State& state) {
    World w(0, 1000);
    for (auto _ : state) w.rt->Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
