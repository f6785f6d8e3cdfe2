// A busy battle frame: the shipped game in the first stage's fight with the knight and 24 enemies
// of the sample templates on the lane (melee and ranged, spawned from their pools), beside the
// engine's bare frame of the same number of objects, each with one behaviour. Both run in the
// same process; `x_bare` is the busy frame over the bare one (the owner's figure to watch: the
// busy frame at most 50 us on the project's machines). Reported, never a failing test.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/registry/Instantiate.h"
#include "game/GameRegistration.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/GameScenes.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"

namespace {

constexpr int kEnemies = 24;
constexpr double kFrame = 1.0 / 60.0;

class Ticker : public engine::Behaviour {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

/// Boots the game, enters the first stage and waits for its fight; false when it never comes.
bool EnterFight(engine::Runtime& rt) {
    RegisterGameComponents();
    RegisterGameScenes();
    engine::Scenes().LoadSceneNow("FirstScene");
    bool asked = false;
    for (int i = 0; i < 30000; ++i) {
        rt.Step(kFrame);
        MainController* main = CachedObject::MAIN_GAME();
        if (!main || !main->InitCompleted() || main->isChangingState) continue;
        if (main->CurState() == MainController::State::VILLAGE && !asked) {
            main->DemoRouteStep();
            asked = true;
        }
        BattleController* battle = BattleController::Instance();
        if (main->CurState() == MainController::State::BATTLE && battle &&
            battle->CurState() == BattleController::State::BATTLE)
            return true;
    }
    return false;
}

/// Pools and spawns the extra enemies along the lane ahead of the knight.
int FillLane() {
    BattleController* battle = BattleController::Instance();
    PlayerController* knight = PlayerController::Instance();
    engine::Transform* container = battle ? battle->mainContainer.get() : nullptr;
    if (!container || !knight) return 0;
    const char* kinds[] = {"Slime", "Thorn Beetle", "Goblin Archer", "Ember Hound", "Marsh Wisp"};
    int spawned = 0;
    for (int i = 0; i < kEnemies; ++i) {
        const std::string name = kinds[i % 5];
        engine::GameObject* tmpl =
            Quillora::Resources::Load<engine::GameObject>("Prefabs/Enemies/" + name, CachedObjectTag::NONE);
        if (!tmpl) continue;
        engine::GameObject* copy = engine::Instantiate(tmpl, container->gameObject());
        copy->setName(name);
        if (EnemyController* e = EnemyController::Spawn(name, 0)) {
            const float kx = knight->transform()->position().x;
            e->transform()->setPosition({kx + 250.0f + 40.0f * static_cast<float>(i), -210.0f, 0.0f});
            ++spawned;
        }
    }
    return spawned;
}

double BareFrameMicros(std::size_t objects, int frames) {
    engine::RuntimeConfig c;
    c.dataDir = bench_support::FreshDataDir("bare");
    auto rt = engine::Boot(c);
    for (std::size_t i = 0; i < objects; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
    rt->Step(kFrame);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) rt->Step(kFrame);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_BusyBattleFrameBesideBareFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    std::size_t objects = 0;
    double busy = 0.0;
    int enemies = 0;
    {
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("busy");
        c.seed = 7;
        auto rt = engine::Boot(c);
        if (!EnterFight(*rt)) {
            state.SkipWithError("the fight did not start");
            return;
        }
        enemies = FillLane();
        rt->Step(kFrame);
        objects = rt->liveObjectCount();
        const std::uint64_t allocs = bench_support::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        for (auto _ : state) rt->Step(kFrame);
        busy = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
               static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = static_cast<double>(bench_support::Allocations() - allocs) /
                                             static_cast<double>(state.iterations());
    }
    const double bare = BareFrameMicros(objects, 500);
    state.counters["enemies"] = enemies;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["busy_us"] = busy;
    state.counters["bare_us"] = bare;
    state.counters["x_bare"] = bare > 0.0 ? busy / bare : 0.0;
}
BENCHMARK(BM_BusyBattleFrameBesideBareFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
