/*
 * Moves a fighting unit along the lane and handles what happens as units meet. Update runs the
 * step of the current state, then the knight's runner checks the enemy registry for contacts and
 * hands each one to RunnerManager. Blows come in through KnockbackPlayer or KnockbackEnemyUnit,
 * and Knockback turns an amount into a duration in timer_ and a speed factor. Knockback does not
 * enter the Knockback state itself: that takes a setCurState call, and KnockbackStep goes back to
 * Run once timer_ is spent.
 */
#include "game/battle/RunnerController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerManager.h"
#include "game/frame/MainController.h"

namespace {
// Distance to the knight's right at which a knocked-back enemy found left of him is set down.
constexpr float kBehindKnight = 15.0f;

// Created by the first enemy runner; dropped when any runner is destroyed or the runtime resets.
std::unique_ptr<std::vector<engine::Ref<RunnerController>>>& Registry() {
    // Function-local statics are set up at the first call, whatever the initialisation order of
    // other files, and the reset hook is registered just once.
    static std::unique_ptr<std::vector<engine::Ref<RunnerController>>> list;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Registry().reset(); });
        return true;
    }();
    (void)registered;
    return list;
}

PlayerController* Knight() {
    return PlayerController::Instance();
}
}  // namespace

// ---------------------------------------------------------------- registry and statics

std::vector<engine::Ref<RunnerController>>* RunnerController::eRunners() {
    return Registry().get();
}

RunnerController* RunnerController::pRunner() {
    PlayerController* knight = Knight();
    return knight ? knight->runner() : nullptr;
}

RunnerController* RunnerController::eFrontRunner() {
    auto* list = eRunners();
    if (!list) return nullptr;
    RunnerController* front = nullptr;
    for (const auto& ref : *list) {
        RunnerController* r = ref.get();
        // References can turn empty while still listed; if no live runner is left, the answer is
        // none.
        if (!r) continue;
        // Strictly smaller, so on equal x the earlier one stays in front.
        if (!front || r->transform()->position().x < front->transform()->position().x) front = r;
    }
    return front;
}

float RunnerController::PlayerMoveSpeed() {
    RunnerController* r = pRunner();
    return r ? r->MoveSpeed() : 0.0f;
}

float RunnerController::PlayerKnockbackSpeed() {
    RunnerController* r = pRunner();
    return r ? r->KnockbackSpeed() : 0.0f;
}

// ---------------------------------------------------------------- derived values

bool RunnerController::isPlayer() const {
    return gameObject()->CompareTag("Player");
}

EnemyController* RunnerController::enemyComp() {
    // The flag is set even when the search finds nothing, so the enemy must be in place before the
    // first call.
    if (!tryGetEnemy_ && !isPlayer()) {
        tryGetEnemy_ = true;
        enemy_ = engine::Ref<EnemyController>(GetComponentInChildren<EnemyController>(true));
    }
    return enemy_.get();
}

float RunnerController::MoveSpeed() {
    BattleController* battle = BattleController::Instance();
    const float base = battle ? battle->moveSpeed : 0.0f;
    if (isPlayer()) {
        PlayerController* knight = Knight();
        if (!knight) return 0.0f;
        const auto& stats = knight->charStats();
        // The factors multiply, so a zero in one stops the knight. Base 400, speed stat 1.2,
        // knight factor 1 and moveMulti at 0.5 during the ramp after a knockback give 240.
        return base * (stats ? stats->MVSPD() : 1.0f) * knight->moveMulti * moveMulti;
    }
    EnemyController* enemy = enemyComp();
    return base * (enemy ? enemy->MVSPD() : 1.0f) * moveMulti;
}

float RunnerController::KnockbackSpeed() {
    BattleController* battle = BattleController::Instance();
    // knockbackMulti fades from 1 to 0 during the slide, while knockbackMulti2 keeps the strength
    // set by the blow.
    return (battle ? battle->knockbackSpeed : 0.0f) * knockbackMulti * knockbackMulti2;
}

bool RunnerController::TargetIsNear(engine::Vector3 target, float distance) const {
    return std::fabs(target.x - transform()->position().x) < distance;
}

bool RunnerController::PlayerIsNear() {
    EnemyController* enemy = enemyComp();
    RunnerController* p = pRunner();
    // A melee range of 0 or less means the knight never counts as near.
    if (!enemy || !p || enemy->meleeRange <= 0.0f) return false;
    return TargetIsNear(p->transform()->position(), enemy->meleeRange);
}

bool RunnerController::playerIsTooNear() {
    RunnerController* p = pRunner();
    return p && TargetIsNear(p->transform()->position(), nearDist);
}

bool RunnerController::SkipCollision() const {
    PlayerController* knight = Knight();
    if (knight) {
        // A dead knight who is still charged goes on colliding.
        if (knight->IsDead() && !knight->IsCharged()) return true;
        if (knight->CurState() == PlayerController::State::DEFEATED) return true;
    }
    BattleController* battle = BattleController::Instance();
    return battle && battle->CurState() == BattleController::State::RESULT;
}

// ---------------------------------------------------------------- state

void RunnerController::setCurState(State state) {
    // Re-entering the same state does nothing, which is why Knockback restarts the fade itself for
    // a second blow.
    if (state == curState_) return;
    curState_ = state;
    moveTween_.Kill();
    knockbackTween_.Kill();
    switch (state) {
        case State::Knockback:
            // With useCanKnockback the slide waits for a blow: entered with timer_ at 0, the state
            // holds the unit still until Knockback supplies a duration.
            if (useCanKnockback)
                setCanKnockback(timer_ > 0.0f);
            else
                StartKnockbackTween();
            // Makes the Run tween start from a standstill, so the unit picks up speed again
            // instead of jumping to full pace.
            moveMulti = 0.0f;
            break;
        case State::Run: {
            // Cleared directly because the setter, given an unchanged false, would replay the fall
            // of a dead knight.
            canKnockback_ = false;
            BattleController* battle = BattleController::Instance();
            const float over = battle ? battle->knockbackTimePerUnit : 0.3f;
            engine::Ref<RunnerController> self(this);
            moveTween_ = engine::Tweens::To(
                this, [self] { return self ? self->moveMulti : 1.0f; },
                [self](float v) {
                    if (RunnerController* r = self.get()) r->moveMulti = v;
                },
                1.0f, over);
            knockbackMulti = 1.0f;
            timer_ = 0.0f;
            break;
        }
        case State::None:
            break;
    }
    // Raised last, so listeners find the fields of the new state already set.
    onStateChanged.Invoke(state);
}

void RunnerController::setCanKnockback(bool value) {
    if (value == canKnockback_) {
        // A dead knight hit again falls again.
        if (isPlayer())
            if (PlayerController* knight = Knight(); knight && knight->IsDead()) knight->PlayKnockbackAnim();
        return;
    }
    canKnockback_ = value;
    if (!value) return;
    StartKnockbackTween();
    if (isPlayer())
        if (PlayerController* knight = Knight()) knight->PlayKnockbackAnim();
}

void RunnerController::StartKnockbackTween() {
    // Two live tweens would both write knockbackMulti. The fade lasts exactly timer_, so speed
    // reaches 0 as the slide ends; with OutQuad and 1 s, the factor is already down to 0.25 after
    // 0.5 s.
    knockbackTween_.Kill();
    engine::Ref<RunnerController> self(this);
    knockbackTween_ = engine::Tweens::Value(this, 1.0f, 0.0f, timer_, [self](float v) {
                          if (RunnerController* r = self.get()) r->knockbackMulti = v;
                      }).SetEase(engine::Ease::OutQuad);
}

void RunnerController::setOngoingKB(int value) {
    // Compared before clamping: at the maximum of 5, a further blow passes 6, which is clamped to
    // 5 but still restarts the window.
    if (value == ongoingKB_) return;
    ongoingKB_ = std::clamp(value, 0, ongoingKBMax);
    if (ongoingKB_ > 0) ongoingKBTimer = 1.0f;
}

void RunnerController::setCollided(bool value) {
    collided_ = value;
    if (!value) return;
    // An older pending call would otherwise end the new lock-out early.
    collideCall_.Kill();
    engine::Ref<RunnerController> self(this);
    // Real time: the lock-out runs on through the settings pause.
    collideCall_ = engine::Tweens::DelayedCall(this, collideDuration, [self] {
        if (RunnerController* r = self.get()) r->collided_ = false;
    });
}

// ---------------------------------------------------------------- knockback

void RunnerController::Knockback(float amount, bool isRanged, bool isPlayerSound) {
    if (isPlayerSound)
        if (MainController* main = CachedObject::MAIN_GAME()) main->PlayAudio("player_knockback", true);
    knockbackMulti2 = 1.0f;
    EnemyController* enemy = isPlayer() ? nullptr : enemyComp();
    // A killed enemy slides for the full default time at plain strength, whatever the amount, and
    // leaves the count alone.
    if (enemy && enemy->GetHp() <= 0.0f) {
        timer_ = KB_DEFAULT_TIMER;
    } else {
        if (amount < 0.01f) {
            timer_ = 0.1f;
            knockbackMulti2 = 0.1f;
        } else {
            // With the default settings an amount of 4 gives 0.6 + 0.2 * 2 = 1 s. The count is
            // read before this blow raises it, so with two earlier blows the strength is 2 * 0.5 +
            // 4 = 5.
            timer_ = modTimer + mtpTimer * std::sqrt(amount);
            knockbackMulti2 = static_cast<float>(ongoingKB_) * 0.5f + mtpKnockback * amount;
        }
        // The knight's own melee blows push him without building up the count.
        if (!isPlayer() || isRanged) setOngoingKB(ongoingKB_ + 1);
    }
    // Covers a blow landing during a slide: setCanKnockback would see no change and leave the old
    // fade running. It must come first, or a newly granted knockback would start its tween twice.
    if (curState_ == State::Knockback && useCanKnockback == canKnockback_) StartKnockbackTween();
    if (useCanKnockback) setCanKnockback(true);
}

float RunnerController::GetKnockback(const KnockbackInfo& info) {
    // The order of the tests decides the result. Power 5 against resist 2 leaves 3; a shield
    // halves it to 1.5, and a dodged melee blow halves that to 0.75. A dead victim gets at least 1
    // before any halving, so he falls even when resist exceeds power, unless the attacker's buff
    // shield has already returned the bare difference.
    float k = std::max(info.attackerKnockbackPower - info.victimKnockbackResist, 0.0f);
    if (info.isAttackerBuffShield) return k;
    if (info.isVictimDead) return std::max(k, 1.0f);
    if (info.isVictimShield) k *= 0.5f;
    if (info.isAttackerRangeAtk) return (info.isVictimCharged || info.isVictimDodged) ? 0.0f : k;
    if (info.isVictimDodged) k *= 0.5f;
    if (info.isVictimCharged) return info.isAttackerShield ? k : 0.0f;
    return k;
}

void RunnerController::KnockbackPlayer(const KnockbackInfo& info) {
    RunnerController* r = pRunner();
    if (!r) return;
    const float amount = GetKnockback(info);
    if (amount > 0.0f) {
        PlayerController* knight = Knight();
        if (knight && knight->IsDead())
            if (MainController* main = CachedObject::MAIN_GAME())
                main->PlayAudio("ui_result_pre_bad", true);  // the result screen's own sound
        r->Knockback(amount, info.isAttackerRangeAtk, true);
    } else if (r->curState() == State::Knockback) {
        // A blow without push ends the state, since a unit still waiting for a duration would
        // otherwise stand in Knockback.
        r->setCurState(State::Run);
    }
}

void RunnerController::KnockbackEnemyUnit(EnemyController* enemyUnit, float amount, bool isRanged) {
    RunnerController* r = enemyUnit ? enemyUnit->runner() : nullptr;
    if (!r) return;
    if (amount > 0.0f)
        r->Knockback(amount, isRanged, false);
    else if (r->curState() == State::Knockback)
        r->setCurState(State::Run);
}

// ---------------------------------------------------------------- lifecycle

void RunnerController::Awake() {
    if (!isPlayer() && !Registry())
        Registry() = std::make_unique<std::vector<engine::Ref<RunnerController>>>();
    setEnabled(false);
}

void RunnerController::OnEnable() {
    if (!isPlayer()) {
        // The list may have been dropped by another runner's destruction since Awake, so it is
        // made again here.
        if (!Registry()) Registry() = std::make_unique<std::vector<engine::Ref<RunnerController>>>();
        auto& list = *Registry();
        if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
            list.emplace_back(this);
    }
    transform()->setLocalRotation(0.0f);
    // Does nothing if the runner was disabled while running, so the fields below are set by hand.
    setCurState(State::Run);
    canRun_ = true;
    moveMulti = 1.0f;
    knockbackMulti = 1.0f;
    eHasAttacked = false;
}

void RunnerController::OnDisable() {
    // Sweeps out empty references along with this runner.
    if (auto* list = eRunners())
        std::erase_if(*list, [this](const auto& r) { return !r || r.get() == this; });
}

void RunnerController::OnDestroy() {
    Registry().reset();
}

// ---------------------------------------------------------------- per frame

void RunnerController::Update() {
    if (curState_ == State::Knockback)
        KnockbackStep();
    else if (curState_ == State::Run)
        RunStep();
    // The contact test does not depend on delta time and the lock-out ends in real time, so
    // without this check a paused battle would keep raising contacts.
    if (engine::Time::timeScale() > 0.0f) ContactCheck();
}

void RunnerController::RunStep() {
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    p.y = kLaneY;
    const float dt = engine::Time::deltaTime();
    if (isPlayer()) {
        if (canRun_) p.x += MoveSpeed() * dt;
    } else if (canRun_) {
        EnemyController* enemy = enemyComp();
        // Returns before ApproachStep, so an enemy backing away starts no attack and its blow
        // window stands still.
        if (enemy && enemy->CurState() == EnemyController::State::BackAway) {
            p.x += MoveSpeed() * enemy->backAwayMulti * dt;
            t->setPosition(p);
            return;
        }
        p.x -= MoveSpeed() * dt;
    }
    t->setPosition(p);
    ApproachStep();
}

void RunnerController::ApproachStep() {
    if (SkipCollision()) return;
    if (!isPlayer()) {
        EnemyController* enemy = enemyComp();
        const bool near = PlayerIsNear();
        // Latches the attack to one start per approach; it is armed again once the knight is out
        // of melee range.
        if (eHasAttacked) {
            if (!near) eHasAttacked = false;
        } else if (near && enemy) {
            enemy->PlayAttackAnim();
            eHasAttacked = true;
        }
    } else if (RunnerController* front = eFrontRunner()) {
        const float dist = std::fabs(front->transform()->position().x - transform()->position().x);
        const bool frontRuns = front->curState() == State::Run;
        // A running front enemy closes the gap too, so the knight swings earlier: at distance 200
        // he attacks a running one but not one being knocked back.
        if (dist < (frontRuns ? farDist : nearDist)) {
            if (PlayerController* knight = Knight()) knight->PlayAttackAnim();
            if (frontRuns && front->PlayerIsNear())
                if (EnemyController* enemy = front->enemyComp()) enemy->PlayAttackAnim();
        }
    }
    // The window runs down only here, so time spent in knockback does not count against it.
    if (ongoingKB_ >= 1) {
        ongoingKBTimer -= engine::Time::deltaTime();
        if (ongoingKBTimer <= 0.0f) setOngoingKB(0);
    }
}

void RunnerController::KnockbackStep() {
    // The timer does not run either while the unit waits for its blow.
    if (useCanKnockback && !canKnockback_) return;
    const float dt = engine::Time::deltaTime();
    timer_ -= dt;
    if (timer_ <= 0.0f) {
        setCurState(State::Run);
        return;
    }
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    if (isPlayer()) {
        p.x -= KnockbackSpeed() * dt;
    } else {
        // Knocked past the knight: back in front of him before sliding on.
        if (RunnerController* knight = pRunner()) {
            const float kx = knight->transform()->position().x;
            // With the knight at 500, an enemy at 480 is put at 515.
            if (kx > p.x) p = {kx + kBehindKnight, p.y, 0.0f};
        }
        p.x += KnockbackSpeed() * dt;
    }
    t->setPosition(p);
}

void RunnerController::ContactCheck() {
    // Only the knight's runner tests, so a pair is not handled from both sides.
    if (!isPlayer() || SkipCollision()) return;
    auto* list = eRunners();
    if (!list) return;
    const float kx = transform()->position().x;
    // A snapshot: the exchange may disable runners, which leave the registry.
    const std::vector<engine::Ref<RunnerController>> runners = *list;
    for (const auto& ref : runners) {
        RunnerController* r = ref.get();
        if (!r || r->collided_) continue;
        EnemyController* enemy = r->enemyComp();
        if (enemy && enemy->GetHp() <= 0.0f) continue;
        // The difference is signed: with the knight at 500, runners at 590 and 480 give 90 and
        // -20, both in contact, while 620 gives 120 and is not.
        if (r->transform()->position().x - kx <= kContactDistance) {
            // Locked before the exchange, so the runner already counts as collided while
            // RunnerManager handles it. The lock is per enemy, and several can make contact in one
            // frame.
            r->setCollided(true);
            RunnerManager::Collided(*this, *r);
        }
    }
}
