// Destroying a tree of behaviours, each running a routine, beside the same tree without routines:
// stopping a behaviour's routines should cost its own, so the two stay a small factor apart
// whatever the size of the tree.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace {

class Looper : public engine::Behaviour {
  public:
    int steps = 0;
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextFrame();
            ++steps;
        }
    }
};

struct World {
    std::unique_ptr<engine::Runtime> rt;
    World() {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("destroy");
        rt = engine::Boot(c);
    }
    engine::GameObject* Tree(int behaviours, bool routines) {
        engine::GameObject* root = engine::GameObject::Create("Root");
        for (int i = 0; i < behaviours; ++i) {
            auto* l = engine::GameObject::Create("Unit", root)->AddComponent<Looper>();
            if (routines) l->StartRoutine(l->Loop());
        }
        rt->Step(1.0 / 60.0);
        return root;
    }
};

// Both sizes, each with and without a routine per behaviour, so the two can be compared.
void TreeCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"behaviours", "routines"});
    for (std::int64_t n : {1000, 8000})
        for (std::int64_t r : {0, 1}) b->Args({n, r});
}

// Timed: the Destroy call and the frame that flushes it. That frame also resumes every routine
// once before its flush, so this one holds a frame's routine pass as well.
void BM_DestroyTree(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const bool routines = state.range(1) != 0;
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = w.Tree(behaviours, routines);
        state.ResumeTiming();
        engine::Object::Destroy(root);
        w.rt->Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * behaviours);
}
BENCHMARK(BM_DestroyTree)->Apply(TreeCases)->Unit(benchmark::kMicrosecond);

// The factor in one run: each iteration destroys, through the flush, a tree with a routine per
// behaviour and the same tree without; `x_without` is the first time over the second.
void BM_DestroyTreeFactor(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    World w;
    double with = 0.0, without = 0.0;
    for (auto _ : state) {
        for (bool routines : {false, true}) {
            state.PauseTiming();
            engine::GameObject* root = w.Tree(behaviours, routines);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            engine::Object::Destroy(root);
            w.rt->Step(1.0 / 60.0);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            (routines ? with : without) += us;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_with"] = with / n;
    state.counters["us_without"] = without / n;
    state.counters["x_without"] = without > 0.0 ? with / without : 0.0;
}
BENCHMARK(BM_DestroyTreeFactor)->ArgName("behaviours")->Arg(1000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Timed: the DestroyImmediate call alone (hooks, routines stopped, objects freed).
void BM_DestroyTreeImmediate(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    const bool routines = state.range(1) != 0;
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = w.Tree(behaviours, routines);
        state.ResumeTiming();
        engine::Object::DestroyImmediate(root);
        state.PauseTiming();
        w.rt->Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * behaviours);
}
BENCHMARK(BM_DestroyTreeImmediate)->Apply(TreeCases)->Unit(benchmark::kMicrosecond);

}  // namespace
