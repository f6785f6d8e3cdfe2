// One frame of 10,000 active behaviours, beside a bare loop of virtual calls over the same
// objects: the difference is what the loop's bookkeeping (snapshots, handle checks) costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

class Ticker : public engine::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct World {
    std::unique_ptr<engine::Runtime> rt;
    std::vector<Ticker*> tickers;
    explicit World(int n) {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = "/tmp/satchelier-bench";
        rt = engine::Boot(c);
        for (int i = 0; i < n; ++i)
            tickers.push_back(engine::GameObject::Create("T")->AddComponent<Ticker>());
        rt->Step(1.0 / 60.0);  // run every Start
    }
};

void BM_FrameWith10kBehaviours(benchmark::State& state) {
    World w(10000);
    for (auto _ : state) w.rt->Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_BareVirtualLoop10k(benchmark::State& state) {
    World w(10000);
    std::vector<engine::Behaviour*> objs(w.tickers.begin(), w.tickers.end());
    for (auto _ : state) {
        for (engine::Behaviour* b : objs) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BareVirtualLoop10k)->Unit(benchmark::kMicrosecond);

}  // namespace
