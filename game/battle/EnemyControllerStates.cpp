// The enemy's states with their entries, the per-frame step, walking, the ranged cycle and its
// shot, the melee attack animation and the skill-cast throttle.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/battle/AilmentController.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/battle/EnemySpellController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/RandAnimManager.h"
#include "game/battle/UIBossPanel.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/BaseSkillStaff.h"

namespace {
// Distances along x from the knight: an enemy this far behind does nothing more in RunStep, one
// further ahead than the second value has finished backing off or fleeing.
constexpr float kBehindKnight = 300.0f;
constexpr float kAheadOfKnight = 800.0f;

bool KnightDead() {
    PlayerController* knight = PlayerController::Instance();
    return knight && knight->IsDead();
}

float KnightX() {
    PlayerController* knight = PlayerController::Instance();
    return knight ? knight->transform()->position().x : 0.0f;
}

bool BoxOn() {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && box->isActiveAndEnabled();
}

void PlaySound(const std::string& id) {
    if (MainController* main = CachedObject::MAIN_GAME()) main->PlayAudio(id, true);
}
}  // namespace

// ---------------------------------------------------------------- states

void EnemyController::setCurState(State state) {
    // Setting the same state again runs no entry, so its effects, such as loot or experience, come
    // once per change.
    if (state == curState_) return;
    EnterState(state);
}

// Clears what the old state left, then applies the new one. curState_ is written first because
// setIsRunning and setAttackTimer, called below, read it.
void EnemyController::EnterState(State state) {
    curState_ = state;
    isAttacking_ = false;
    if (meleeRoutine_.isRunning()) StopRoutine(meleeRoutine_);
    // A stopped melee routine can't report its own end, and PlayAttackAnim refuses to start while
    // this is false.
    attackAnimationDone = true;
    SetShieldAlpha(0.0f);
    {
        engine::Vector3 s = transform()->localScale();
        transform()->setLocalScale({1.0f, s.y, s.z});
    }
    switch (state) {
        case State::Run:
            if (RunnerController* r = runner()) r->setEnabled(true);
            // A ranged enemy keeps the running flag but shows its idle until RunStep decides.
            // Others end up standing, and RunStep starts their walk on a frame when nothing holds
            // them.
            setIsRunning(true);
            if (attackType == AttackType::Ranged)
                PlayLoop(idleAnim);
            else
                setIsRunning(false);
            break;
        case State::Attack:
            break;
        case State::Knockback: {
            if (dropItemWhenKnockback) DropItems();
            setIsRunning(false);
            if (RunnerController* r = runner()) r->setCurState(RunnerController::State::Knockback);
            shouldRunFromPlayer = false;
            const float racd = ProcessedCharStats()->RACD();
            // The blow delays the next shot. With RACD 2, a timer at 0.5 and a penalty factor of
            // 0.25 the timer becomes 1.0; one already at 2 or more isn't raised further. This
            // relies on isAttacking_ being cleared above, as setAttackTimer ignores calls during a
            // shot.
            if (attackTimer_ < racd) setAttackTimer(attackTimer_ + KB_PENALTY_RANGE_ATK * racd);
            if (!hurtAnims.empty()) {
                const int pick = engine::Random::Range(0, static_cast<int>(hurtAnims.size()));
                PlayAnimWithDefault(hurtAnims[static_cast<std::size_t>(pick)], false);
            }
            break;
        }
        case State::Defeated:
            if (EnemySpellController* spell = enemySpell()) spell->setEnabled(false);
            if (BaseSkillStaff* staff = SkillStaff()) staff->StopCastCurrentSkill();
            // A custom animation would replace the idle that DefeatRoutine asks for at its end.
            customAnim.clear();
            if (BattleController* battle = BattleController::Instance())
                if (const auto& stats = CharStats()) battle->collectedExp += stats->exp;
            StartRoutine(DefeatRoutine());
            break;
        case State::ShieldUp:
            setIsRunning(false);
            hasShieldedUp = true;
            PlayLoop(idleAnim);
            SetShieldAlpha(0.5f);
            break;
        case State::BackAway: {
            if (EnemySpellController* spell = enemySpell()) spell->setEnabled(false);
            engine::Vector3 s = transform()->localScale();
            transform()->setLocalScale({-1.0f, s.y, s.z});
            // Off and on, because setIsRunning ignores an unchanged value: the walk starts afresh
            // even if the enemy was already running.
            setIsRunning(false);
            setIsRunning(true);
            break;
        }
        case State::RunAway: {
            engine::Vector3 s = transform()->localScale();
            transform()->setLocalScale({-1.0f, s.y, s.z});
            if (engine::SkeletonAnimation* sk = skeleton()) {
                // PlayAnimWithDefault keeps its animation on track 1, so that track gets the
                // default before the walk loops on track 0. The running flag stays as it was,
                // since Update moves the figure itself.
                SkeletonWrapper::Play(sk, defaultAnim, false, 0);
                SkeletonWrapper::Play(sk, defaultAnim, false, 1);
                SkeletonWrapper::Play(sk, walkAnim, true, 0);
            }
            break;
        }
        case State::Victory:
            if (EnemySpellController* spell = enemySpell()) spell->setEnabled(false);
            setIsRunning(false);
            PlayLoop(idleAnim);
            break;
        case State::Idle:
            if (RunnerController* r = runner()) r->setEnabled(false);
            setIsRunning(false);
            PlayLoop(idleAnim);
            break;
        case State::CastingSkill:
            // setIsRunning leaves out the idle loop in this state, so that it doesn't replace the
            // cast's animation.
            setIsRunning(false);
            break;
    }
}

void EnemyController::setIsRunning(bool run) {
    // Animations change only when the flag does; callers that need a restart switch it off and on.
    if (run == isRunning_) return;
    isRunning_ = run;
    RunnerController* r = runner_.get();
    if (run) {
        PlayLoop(attackType == AttackType::Ranged ? walkMeleeAnim : std::string(walkAnim));
        if (r) r->setCanRun(true);
        return;
    }
    if (curState_ != State::CastingSkill) PlayLoop(idleAnim);
    if (r) r->setCanRun(false);
}

// ---------------------------------------------------------------- per frame

void EnemyController::Update() {
    const auto& stats = CharStats();
    if (!stats) return;
    bool zeroHP = false;
    // HP is settled before the switch, so a state changed here acts in the same frame: a fallen
    // enemy starts its flight at once. Zero HP goes before Victory, and a defeated enemy keeps
    // falling when the knight dies.
    stats->DepleteHP(zeroHP);
    if (zeroHP)
        SetState_Defeated();
    else if (curState_ != State::Defeated && KnightDead())
        setCurState(State::Victory);

    const float px = KnightX();
    const float ex = transform()->position().x;
    // Once the knight is dead, an enemy at least 300 behind is switched off: at x 700 with the
    // knight at 1000 it goes.
    if (ex <= px - kBehindKnight && KnightDead()) {
        setEnabled(false);
        return;
    }
    if (isBoss && showHPBar)
        if (UIBossPanel* panel = UIBossPanel::Instance()) panel->UpdateHP(stats->HP(), stats->MAXHP());

    const float dt = engine::Time::deltaTime();
    switch (curState_) {
        case State::Run:
            RunStep();
            break;
        case State::Knockback:
            setAttackTimer(attackTimer_ - dt);
            break;
        case State::Defeated:
            DefeatFlight();
            break;
        case State::BackAway:
            if (ex > px + kAheadOfKnight) setCurState(State::Run);
            break;
        case State::RunAway: {
            BattleController* battle = BattleController::Instance();
            engine::Vector3 p = transform()->position();
            p.x += (battle ? battle->moveSpeed : 0.0f) * 2.0f * dt;
            transform()->setPosition(p);
            if (p.x > px + kAheadOfKnight) {
                // Gone without experience, loot or kill; the knight runs on.
                if (PlayerController* knight = PlayerController::Instance()) knight->ContinueBattle(true);
                setEnabled(false);
            }
            break;
        }
        case State::Idle:
            BossSpeechCheck();
            break;
        case State::Attack:
        case State::ShieldUp:
        case State::Victory:
        case State::CastingSkill:
            break;
    }
}

void EnemyController::RunStep() {
    PlayerController* knight = PlayerController::Instance();
    if (knight && knight->CurState() == PlayerController::State::IDLE && BoxOn()) {
        setIsRunning(false);
        return;
    }
    if (transform()->position().x <= KnightX() - kBehindKnight) return;
    // False means that a cast has just begun and the state is now CastingSkill; going on would
    // walk or shoot over it.
    if (!TrySkillCast()) return;
    std::shared_ptr<CharData::Stat> p = ProcessedCharStats();
    AilmentController* ail = ailment();
    const float stopMove = ail ? ail->stopMoveTime() : 0.0f;
    if (attackType == AttackType::Ranged) {
        BattleController* battle = BattleController::Instance();
        if ((battle && battle->CurState() == BattleController::State::RESULT) || KnightDead()) {
            setIsRunning(true);
            return;
        }
        if (enemySpell() || isAttacking_) return;
        const float dt = engine::Time::deltaTime();
        setAttackTimer(attackTimer_ - dt);
        if (shouldRunFromPlayer) {
            // Backs off to the right until the gap reaches runAwayDist, then drops the request.
            // The attack timer was already lowered above, so it runs on meanwhile.
            if (distToPlayer() < runAwayDist) {
                engine::Vector3 pos = transform()->position();
                pos.x += runAwaySpeed * dt;
                transform()->setPosition(pos);
                return;
            }
            shouldRunFromPlayer = false;
        }
        RunnerController* r = runner();
        const bool knightKnocked = knight && knight->CurState() == PlayerController::State::KNOCKBACK;
        // Walks only while the shot is still recharging, because setAttackTimer won't fire from a
        // walk. A timer of 0.01 less a 0.02 s frame gives -0.01: no shot yet, but this line stops
        // the walk, and the next frame's -0.03 can fire.
        setIsRunning(r && r->PlayerIsNear() && !knightKnocked && attackTimer_ > 0.0f && stopMove <= 0.0f &&
                     p->immobilizeCount == 0);
        return;
    }
    if (!KnightDead() && enemySpell()) return;
    if (p->immobilizeCount >= 1)
        setIsRunning(false);
    else if (!isRunning_ && stopMove <= 0.0f)
        setIsRunning(true);
}

// Returns true when the step may go on and false when a cast has begun.
bool EnemyController::TrySkillCast() {
    if (!shouldCastSkill || ProcessedCharStats()->muteSkillCount > 0) return true;
    // Lowered before the search, so the staff is searched at most about twice a second even when
    // no skillbook is ready. A muted enemy returns earlier and keeps the flag, so it can search as
    // soon as the mute ends.
    shouldCastSkill = false;
    engine::Tweens::DelayedCall(this, 0.5f, [this] { shouldCastSkill = true; });
    BaseSkillStaff* staff = SkillStaff();
    if (!staff) return true;
    auto info = std::make_shared<CastSkillInfo>();
    info->caster = engine::Ref<engine::Transform>(transform());
    const std::vector<BaseSkillbook*> ready = staff->GetReadySkillbooks(info);
    if (isDead() || curState_ == State::Knockback || ready.empty()) return true;
    info->skillbook = engine::Ref<BaseSkillbook>(ready.front());
    staff->StopAllRoutines();
    // Listening and the state change come before the cast starts: a cast that ends at once
    // must still bring the enemy back.
    staff->OnFinishCastSkill.RemoveListener(this, &EnemyController::OnFinishCastSkill);
    staff->OnFinishCastSkill.AddListener(this, &EnemyController::OnFinishCastSkill);
    // Stored before the change; afterwards it would hold CastingSkill and OnFinishCastSkill
    // couldn't bring the enemy back.
    oriCurState = curState_;
    setCurState(State::CastingSkill);
    staff->StartRoutine(staff->CastSkill(info));
    return false;
}

void EnemyController::OnFinishCastSkill(BaseSkillStaff& staff) {
    staff.OnFinishCastSkill.RemoveListener(this, &EnemyController::OnFinishCastSkill);
    setCurState(oriCurState);
}

// ---------------------------------------------------------------- ranged attacks

void EnemyController::setAttackTimer(float value) {
    // The timer is frozen while a shot plays, so a pause counts from the shot's end. A positive
    // value is just stored; reaching zero tries to fire.
    if (isAttacking_ || value == attackTimer_ || muteAttack) return;
    attackTimer_ = value;
    if (value > 0.0f) return;
    std::shared_ptr<CharData::Stat> p = ProcessedCharStats();
    if (curState_ == State::Knockback || p->muteAttackCount > 0) curShootCount = 0;
    RunnerController* r = runner_.get();
    if (curState_ == State::Knockback || (r && r->curState() == RunnerController::State::Knockback) ||
        isDead() || isRunning_ || p->muteAttackCount > 0)
        return;
    // A rangedRange of zero or less means no limit. Out of range the timer stays at or below zero,
    // so the next lower value tries again.
    if (rangedRange > 0.0f && distToPlayer() > rangedRange) return;
    float interval = shootInterval;
    if (useRangedAnimAsInterval && !rangedAttackAnims.empty())
        interval = SkeletonWrapper::Duration(skeleton(), rangedAttackAnims.front());
    Attack_Ranged(false, interval);
    ++curShootCount;
    // With shootCount 3, interval 0.4 and RACD 2 the timer gets 0.4, 0.4 and then 2. It is written
    // directly because setAttackTimer ignores calls while isAttacking_ is set. A shootCount below
    // 1 counts as 1.
    if (curShootCount < std::max(shootCount, 1)) {
        attackTimer_ = interval;
    } else {
        attackTimer_ = p->RACD();
        curShootCount = 0;
    }
}

void EnemyController::Attack_Ranged(bool force, float rangeAtkSpeed) {
    if (force) {
        isAttacking_ = false;
        if (shotStarted_ && shotRoutine_.isRunning()) StopRoutine(shotRoutine_);
    } else if (isAttacking_) {
        return;
    }
    if (!gameObject()->activeInHierarchy()) return;
    shotStarted_ = true;
    shotRoutine_ = StartRoutine(ShotRoutine(rangeAtkSpeed));
}

namespace {
/// Puts the figure back to its own speed however the shot ends, stopped or finished.
struct ShotSpeedGuard {
    engine::Ref<engine::SkeletonAnimation> skeleton;
    ~ShotSpeedGuard() {
        if (engine::SkeletonAnimation* sk = skeleton.get()) sk->setTimeScale(1.0f);
    }
};
}  // namespace

engine::Routine EnemyController::ShotRoutine(float duration) {
    const std::string anim = RangedAnimManager()->anim();
    isAttacking_ = true;
    engine::SkeletonAnimation* sk = skeleton();
    ShotSpeedGuard guard{engine::Ref<engine::SkeletonAnimation>(sk)};
    const float length = SkeletonWrapper::Duration(sk, anim);
    float speed = 1.0f;
    // Speeds the animation up to fit, never slows it: 1.2 s into 0.4 s gives speed 3, while 0.3 s
    // into 0.4 s stays at 1. A duration of zero or less, such as -1, keeps the normal speed.
    if (duration != -1.0f && duration > 0.0f) speed = length < duration ? 1.0f : length / duration;
    if (sk) sk->setTimeScale(speed);
    PlaySound(PRE_ENEMY_HIT + gameObject()->name() + "_ranged_attack");
    PlayAnimWithDefault(anim, false);
    co_await Yielders::Get(length / speed);
    // Reset before the idle starts, which would otherwise begin at the shot's speed; the guard
    // acts only when the routine ends.
    if (engine::SkeletonAnimation* figure = guard.skeleton.get()) figure->setTimeScale(1.0f);
    if (!isRunning_) PlayLoop(idleAnim);
    isAttacking_ = false;
}

// The projectile leaves at the animation's own 'shoot' event, in any letter case, not when the
// timer runs out.
void EnemyController::OnSkeletonEvent(engine::TrackEntry& /*entry*/, const engine::EventData& e) {
    std::string name = e.name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name != "shoot" || attackType != AttackType::Ranged || isDead() || muteAttack) return;
    // A projectile prepared beforehand is used for one shot; after the reset the next event falls
    // back to the default.
    if (!fixedProjectile) fixedProjectile = Projectile::Attack(defaultProjectile, 1.0f, 1.0f);
    const Projectile::Attack shot = *fixedProjectile;
    ProjectileController::Spawn(shot, this);
    fixedProjectile.reset();
}

// ---------------------------------------------------------------- melee attack

void EnemyController::PlayAttackAnim() {
    if (!attackAnimationDone) return;
    std::shared_ptr<CharData::Stat> p = ProcessedCharStats();
    if (p->disableAttackAnimCount != 0 || p->muteAttackCount != 0) return;
    if (!gameObject()->activeInHierarchy()) return;
    if (meleeRoutine_.isRunning()) StopRoutine(meleeRoutine_);
    meleeRoutine_ = StartRoutine(MeleeAttackRoutine());
}

engine::Routine EnemyController::MeleeAttackRoutine() {
    attackAnimationDone = false;
    // The last swing's pending walk restart would cut into this one.
    resumeCall_.Kill();
    PlaySound(PRE_ENEMY_HIT + gameObject()->name() + "_attack");
    const std::string anim = AttackAnimManager()->anim();
    engine::SkeletonAnimation* sk = skeleton();
    if (attackType == AttackType::Ranged && isRunning_) {
        // Legs and attack use separate tracks. Track 0 gets walkAnim with LB added if the skeleton
        // has it, for example 'walkLB' for 'walk', else the plain walk; the attack goes on track
        // 1.
        const std::string lb = std::string(walkAnim) + "LB";
        SkeletonWrapper::Play(sk, SkeletonWrapper::HasAnim(sk, lb) ? lb : std::string(walkAnim), true, 0);
        const float length = SkeletonWrapper::Play(sk, anim, false, 1);
        co_await Yielders::Get(length);
        attackAnimationDone = true;
        co_return;
    }
    float length = 0.0f;
    if (attackType == AttackType::Melee && isAttackAnimWithUB) {
        SkeletonWrapper::Play(sk, "walkLB", true, 0);
        length = SkeletonWrapper::Play(sk, anim, false, 1);
    } else if (customAnim.empty()) {
        length = PlayAnimWithDefault(anim, false);
    } else {
        // A custom animation keeps playing; only the attack's length is taken, so the timing stays
        // the same.
        length = SkeletonWrapper::Duration(sk, anim);
    }
    // An 0.8 s attack allows the next one at 0.8 s and restarts the walk at 0.9 s, unless that
    // next attack has killed the call. During a knockback neither acts; EnterState has already set
    // the flag.
    engine::Tweens::DelayedCall(this, length, [this] {
        if (curState_ != State::Knockback) attackAnimationDone = true;
    });
    resumeCall_ = engine::Tweens::DelayedCall(this, length + 0.1f, [this] {
        if (curState_ == State::Knockback) return;
        // Off and on again, so the walk animation starts over.
        setIsRunning(false);
        setIsRunning(true);
    });
}

// ---------------------------------------------------------------- animation helpers

void EnemyController::SetCustomAnim(const std::string& name) {
    // A name set here replaces whatever PlayAnimWithDefault is asked for from its next call on; an
    // empty one returns to the idle at once.
    customAnim = name;
    if (name.empty()) PlayLoop(idleAnim);
}

void EnemyController::ShowAnimSprite(bool show) {
    engine::SkeletonAnimation* sk = skeleton();
    if (!sk) return;
    if (engine::Skeleton* figure = sk->skeleton()) figure->setAlpha(show ? 1.0f : 0.0f);
    sk->setEnabled(show);
}

// Returns the played animation's length, which the melee attack uses for its timing, or 0 without
// a figure.
float EnemyController::PlayAnimWithDefault(const std::string& anim, bool loop) {
    engine::SkeletonAnimation* sk = skeleton();
    if (!sk) return 0.0f;
    SkeletonWrapper::Play(sk, defaultAnim, false, 0);
    return SkeletonWrapper::Play(sk, customAnim.empty() ? anim : customAnim, loop, 1);
}

void EnemyController::PlayLoop(const std::string& anim) {
    PlayAnimWithDefault(anim, true);
}

void EnemyController::SetShieldAlpha(float alpha) {
    if (engine::SpriteRenderer* shield = shieldSprite.get()) shield->setAlpha(alpha);
}
