// One blow as battle resolves it: the accuracy, dodge and critical draws from the shared generator
// and the damage of the attacker's buffed copy against the victim's, with warm caches (the usual
// case: copies are rebuilt only when a block changes). The rebuild is measured on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ScHelperStats.h"
#include "game/playerdata/StatData.h"

namespace {

using Stat = CharData::Stat;

// Both fighters get the same numbers; only the name and the flag given to Init differ. Init comes
// last, once both stat lists are filled.
std::shared_ptr<Stat> Fighter(bool isPlayer) {
    auto s = std::make_shared<Stat>(isPlayer ? "Knight" : "Brute");
    s->stats->emplace_back("Strength", 5.0f);
    s->stats->emplace_back("Agility", 4.0f);
    s->stats->emplace_back("Vitality", 3.0f);
    for (auto [name, value] : {std::pair{"Attack", 50.0f},
                               {"Magic Attack", 10.0f},
                               {"Defense", 30.0f},
                               {"Armour Defense", 30.0f},
                               {"Max HP", 500.0f},
                               {"Accuracy", 0.9f},
                               {"Dodge Rate", 0.1f},
                               {"Critical Rate", 0.2f},
                               {"Critical Damage", 1.5f},
                               {"Armour Break Point", 3.0f}})
        s->baseStats->emplace_back(name, value);
    s->Init(isPlayer);
    return s;
}

// Members are destroyed in reverse order, so the stats and buffs go before the runtime declared
// above them. The seed is fixed instead of varying from run to run.
struct Fight {
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<Stat> knight, enemy;
    std::vector<std::shared_ptr<StatBuffInfo>> buffs;
    Fight() {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = bench_support::FreshDataDir("stats");
        c.seed = 7;
        rt = engine::Boot(c);
        knight = Fighter(true);
        enemy = Fighter(false);
        buffs.push_back(std::make_shared<StatBuffInfo>(StatType::ATK, StatModType::MULTIPLY, 0.2f));
        buffs.push_back(
            std::make_shared<StatBuffInfo>(StatType::CRITICAL_RATE, StatModType::ADDICTIVE, 0.1f));
    }
};

void BM_HitRollWithDamage(benchmark::State& state) {
    Fight f;
    // Both copies are made once, outside the loop, so an iteration pays for the draws and the
    // damage but not for a rebuild.
    auto attacker = ScHelper::UpdateProcessedCharStats(*f.knight, f.buffs);
    auto victim = ScHelper::UpdateProcessedCharStats(*f.enemy, {});
    float total = 0.0f;
    for (auto _ : state) {
        HitDamageInfo info;
        // A miss skips the two later draws and the damage call, so the reported time is an average
        // over hits and misses.
        if (engine::Random::value() < attacker->ACCURACY()) {
            // Accuracy is taken off the dodge chance and the result held at zero. On the base
            // values alone, 0.1 - 0.9 gives -0.8, which becomes 0.
            float dodge = std::max(0.0f, victim->DODGE() - attacker->ACCURACY());
            float r2 = engine::Random::value();
            bool crit = engine::Random::value() < attacker->CRITRATE();
            info = attacker->GetHitDamageInfo(*victim, *attacker, false, crit, false);
            // A dodge only sets the flag: the damage has already been worked out and is still
            // added to the total.
            info.isDodged = r2 < dodge;
        }
        total += info.damage;
        benchmark::DoNotOptimize(info);
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_HitRollWithDamage);

// Makes the attacker's copy with its two buffs in each iteration; booting and building the
// fighters stay outside the timed loop.
void BM_BuffedCopyRebuild(benchmark::State& state) {
    Fight f;
    for (auto _ : state) {
        auto copy = ScHelper::UpdateProcessedCharStats(*f.knight, f.buffs);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_BuffedCopyRebuild);

}  // namespace
