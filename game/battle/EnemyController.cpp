#include "game/battle/EnemyController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/RunnerController.h"
#include "game/frame/MainController.h"

namespace {
constexpr float kParked = 10000.0f;

std::unique_ptr<std::vector<engine::Ref<EnemyController>>>& List() {
    static std::unique_ptr<std::vector<engine::Ref<EnemyController>>> list;
    return list;
}
}  // namespace

std::vector<engine::Ref<EnemyController>>* EnemyController::enemies() {
    auto* list = List().get();
    // Enemies of a torn-down runtime never ran their own removal.
    if (list)
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& e) { return !e; }),
                    list->end());
    return list;
}

void EnemyController::DisableAll() {
    auto* list = enemies();
    if (!list) return;
    for (const auto& e : *list)
        if (EnemyController* enemy = e.get()) enemy->setEnabled(false);
}

EnemyController* EnemyController::Spawn(std::string_view type, int order) {
    BattleController* battle = BattleController::Instance();
    if (!battle || battle->CurState() != BattleController::State::BATTLE) return nullptr;
    auto* list = enemies();
    if (!list) return nullptr;
    for (const auto& e : *list) {
        EnemyController* enemy = e.get();
        if (!enemy || enemy->enabled() || enemy->bookedToSpawn || enemy->gameObject()->name() != type)
            continue;
        if (order <= 0) {
            enemy->SpawnThis();
            return enemy;
        }
        enemy->bookedToSpawn = true;
        engine::Ref<EnemyController> self(enemy);
        engine::Tweens::DelayedCall(enemy, static_cast<float>(order) * SPAWN_INTERVAL, [self] {
            if (EnemyController* en = self.get()) en->SpawnThis();
        });
        return enemy;
    }
    return nullptr;
}

void EnemyController::SpawnThis() {
    bookedToSpawn = false;
    if (BattleController* battle = BattleController::Instance()) transform()->setPosition(battle->SpawnPos());
    setEnabled(true);
    curState_ = State::Defeated;
    setCurState(State::Run);
}

void EnemyController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    RunnerController* r = runner();
    if (!r) return;
    switch (state) {
        case State::Run:
            r->setEnabled(true);
            break;
        case State::Knockback:
            r->setCurState(RunnerController::State::Knockback);
            break;
        case State::Idle:
            r->setEnabled(false);
            break;
        default:
            break;
    }
}

void EnemyController::PlayAttackAnim() {
    if (MainController* main = CachedObject::MAIN_GAME())
        main->PlayAudio("enemy_" + gameObject()->name() + "_attack", true);
}

RunnerController* EnemyController::runner() {
    if (!runner_) {
        RunnerController* r = GetComponent<RunnerController>();
        if (!r) r = gameObject()->AddComponent<RunnerController>();
        runner_ = engine::Ref<RunnerController>(r);
    }
    return runner_.get();
}

void EnemyController::Awake() {
    if (!List()) List() = std::make_unique<std::vector<engine::Ref<EnemyController>>>();
    List()->push_back(engine::Ref<EnemyController>(this));
    // Pooled: off until a batch spawns it.
    setEnabled(false);
}

void EnemyController::OnDisable() {
    bookedToSpawn = false;
    transform()->setPosition({0.0f, kParked, 0.0f});
    if (RunnerController* r = runner_.get()) {
        r->Clear();
        r->setEnabled(false);
    }
}

void EnemyController::OnDestroy() {
    if (auto* list = enemies())
        list->erase(
            std::remove_if(list->begin(), list->end(),
                           [this](const engine::Ref<EnemyController>& e) { return !e || e.get() == this; }),
            list->end());
}

float EnemyController::knockback() const {
    if (!charStats) return 0.0f;
    return charStats->attackType == CharData::Stat::AttackType::Ranged ? charStats->RKB() : charStats->MKB();
}
