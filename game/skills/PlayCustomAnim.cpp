/*
 * Runs presentation fragments as coroutines: Activate applies the visual change, in some cases
 * waits, and then reports the skill done. Each Apply stores the cast it was given, so later undo
 * or cleanup code can find the same units again. PlayCustomAnim has the most state: two flags pair
 * each apply with one undo, whether the timer, a hit by the caster or cleanup triggers it.
 * FlipSprite has no timer and undoes itself only in cleanup. The particle fragments finish within
 * Activate, and the health bar graphic can hold its effect open for a set time.
 */
#include "game/skills/PlayCustomAnim.h"

#include <cmath>

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "game/battle/AnimInfo.h"
#include "game/battle/EnemyController.h"
#include "game/battle/IUnitWithStatBuffs.h"
#include "game/battle/IUnitWithWeapon.h"
#include "game/battle/PlayerController.h"
#include "game/battle/SliderController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkillEffectParticle.h"
#include "game/skills/SkillHelpers.h"

namespace {
// The "Player" tag alone decides this, and a null transform counts as no knight.
bool IsKnight(const engine::Transform* t) {
    return t && t->gameObject()->tag() == "Player";
}

// With applyOnBoss set, nothing is refused and the unit is not looked up. Otherwise only a unit
// that reports itself a boss is refused; a target without stat buffs passes.
bool BossRefused(bool applyOnBoss, const engine::Transform* target) {
    if (applyOnBoss) return false;
    IUnitWithStatBuffs* unit = UnitRef<IUnitWithStatBuffs>::Of(target).get();
    return unit && unit->IsBoss();
}

// Does nothing when there is no knight or he has no animation controller, so callers need not
// check for either.
void QueueKnightAnim(const std::string& name, float duration) {
    PlayerController* knight = CachedObject::PLAYER();
    if (!knight || !knight->pAnimController.get()) return;
    auto entry = std::make_shared<Quillora::AnimInfo>();
    entry->animName = name;
    entry->animationType = Quillora::AnimationType::FULL_BODY;
    entry->priority = 95;
    entry->duration = duration;
    knight->pAnimController->AddAnimationInfoQueue(entry);
}
}  // namespace

// ---- PlayCustomAnim ----

bool PlayCustomAnim::ShouldApply(const CastSkillInfo& cast) const {
    return !BossRefused(applyOnBoss, cast.target.get());
}

// The shield effectiveness counts only while the target is shielded. With a base of 2 s, mtpEffect
// 1.5 and effectiveness 0.5, a shielded target gives 1.5 s and an unshielded one 3 s.
float PlayCustomAnim::GetFinalDuration(const CastSkillInfo& cast, float effectiveness,
                                       float baseDuration) const {
    IUnitWithStatBuffs* target = UnitRef<IUnitWithStatBuffs>::Of(cast.target.get()).get();
    if (effectiveness != 1.0f && target && target->HasShielded())
        return effectiveness * baseDuration * cast.mtpEffect;
    return baseDuration * cast.mtpEffect;
}

engine::Routine PlayCustomAnim::Activate(std::shared_ptr<CastSkillInfo> cast) {
    if (!cast || !ShouldApply(*cast)) {
        OnSkillDone();
        co_return;
    }
    // Starts as "nothing to undo"; Apply sets it to false once it has taken effect. If Apply
    // returns early, the Revert below only reports done.
    doneRevert = true;
    Apply(cast);
    const float wait = GetFinalDuration(*cast, effectivenessWhenTargetIsShielded, playAnimDuration);
    if (wait > 0.0f) co_await Yielders::Get(wait);
    Revert();
}

void PlayCustomAnim::Apply(std::shared_ptr<CastSkillInfo> cast) {
    if (doneApply || !cast) return;
    info = cast;
    engine::Transform* target = cast->target.get();
    if (target && !IsKnight(target)) {
        if (auto* enemy = target->gameObject()->GetComponent<EnemyController>())
            enemy->SetCustomAnim(customAnimName);
        // Only the enemy branch listens for the caster's hit; on the knight the animation runs its
        // full time.
        if (revertAfterHitUnit) {
            unitWithWeapon = UnitRef<IUnitWithWeapon>::Of(cast->caster.get());
            if (IUnitWithWeapon* w = unitWithWeapon.get()) {
                // Removing before adding keeps this fragment subscribed once, so one hit does not
                // call the handler twice.
                w->OnAttackOpponentEventHandler.RemoveListener(
                    this, &PlayCustomAnim::UnitWithWeapon_OnAttackOpponent);
                w->OnAttackOpponentEventHandler.AddListener(this,
                                                            &PlayCustomAnim::UnitWithWeapon_OnAttackOpponent);
            }
        }
    } else if (target) {
        PlayerController* knight = CachedObject::PLAYER();
        const bool shielded = knight && knight->HasShielded();
        // A shielded knight keeps his current animation unless the fragment allows otherwise.
        if (!shielded || playCustomAnimWhenShielded)
            SetPlayerCustomAnimation(*cast, customAnimName, playAnimDuration * cast->mtpEffect);
    }
    // Set even when no animation was played, for instance on a shielded knight, so Revert still
    // goes through its undo and queues his idle animation.
    doneApply = true;
    doneRevert = false;
}

void PlayCustomAnim::SetPlayerCustomAnimation(const CastSkillInfo&, const std::string& animName,
                                              float duration) {
    // The knockback name is stored on the knight himself, which is why Revert has to clear it
    // there.
    if (PlayerController* knight = CachedObject::PLAYER()) knight->customKnockbackAnim = customKnockbackAnim;
    QueueKnightAnim(animName, duration);
}

// Revert empties unitWithWeapon, so a further call after the first hit does nothing.
void PlayCustomAnim::UnitWithWeapon_OnAttackOpponent(DamageInfo&) {
    if (unitWithWeapon) Revert();
}

// Can be reached from the timer, from the caster's hit and from cleanup. The undo runs only while
// doneRevert is false, but done is reported on each call once a cast has been stored.
void PlayCustomAnim::Revert() {
    if (!info) return;
    if (!doneRevert) {
        // An early revert must also end the wait in Activate, which would otherwise wake later and
        // report done again.
        StopAllRoutines();
        engine::Transform* target = info->target.get();
        if (IsKnight(target)) {
            QueueKnightAnim("idle", 0.0f);
            if (PlayerController* knight = CachedObject::PLAYER()) {
                knight->customKnockbackAnim.clear();
                knight->customAnim.clear();
            }
        } else if (target) {
            if (auto* enemy = target->gameObject()->GetComponent<EnemyController>()) enemy->SetCustomAnim("");
        }
        if (revertAfterHitUnit) {
            if (IUnitWithWeapon* w = unitWithWeapon.get())
                w->OnAttackOpponentEventHandler.RemoveListener(
                    this, &PlayCustomAnim::UnitWithWeapon_OnAttackOpponent);
            unitWithWeapon = {};
        }
        // Opens the guard in Apply, so the fragment can be applied again on its next activation.
        doneApply = false;
        doneRevert = true;
    }
    OnSkillDone();
}

void PlayCustomAnim::OnDestroyCleanup() {
    SkillFragment::OnDestroyCleanup();
    Revert();
}

// ---- FlipSprite ----

engine::Routine FlipSprite::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    co_return;
}

void FlipSprite::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    engine::Transform* caster = cast ? cast->caster.get() : nullptr;
    if (!caster) return;
    // Rotation and x scale are saved before they are changed, because ResetRot restores exactly
    // these values.
    oriRot = caster->localEulerAngles();
    engine::Vector3 s = caster->localScale();
    oriScaleX_ = s.x;
    // Forces the sign instead of toggling it: an x scale of 1.5 or -1.5 becomes -1.5 either way.
    s.x = -std::fabs(s.x);
    caster->setLocalScale(s);
    caster->setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    FlipHpBar(caster, {0.0f, 180.0f, 0.0f});
}

void FlipSprite::FlipHpBar(engine::Transform* caster, engine::Vector3 euler) {
    SliderController* bar =
        caster ? caster->gameObject()->GetComponentInChildren<SliderController>(true) : nullptr;
    if (!bar) return;
    engine::Transform* t = bar->transform();
    engine::Vector3 s = t->localScale();
    // Only a y of exactly 180 mirrors the bar; any other value gives a positive x scale. The y
    // angle is used up in this choice and only z is passed on as rotation.
    s.x = euler.y == 180.0f ? -std::fabs(s.x) : std::fabs(s.x);
    t->setLocalScale(s);
    t->setLocalEulerAngles({0.0f, 0.0f, euler.z});
}

// Done is reported even when the caster is gone, so the skill does not stay open for a unit that
// no longer exists.
void FlipSprite::ResetRot(engine::Transform* caster, engine::Vector3 rot) {
    if (caster) {
        FlipHpBar(caster, {0.0f, 0.0f, 0.0f});
        engine::Vector3 s = caster->localScale();
        s.x = oriScaleX_;
        caster->setLocalScale(s);
        caster->setLocalEulerAngles(rot);
    }
    OnSkillDone();
}

void FlipSprite::OnDestroyCleanup() {
    if (!info) return;
    ResetRot(info->caster.get(), oriRot);
    // Dropping the cast makes a second cleanup return at the top, so the caster is not reset
    // twice.
    info.reset();
    SkillFragment::OnDestroyCleanup();
}

// ---- SpawnParticles ----

engine::Routine SpawnParticles::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    Revert();
    co_return;
}

// Without a caster or a current pool nothing is spawned. The copies are placed at the caster's
// position but not remembered, so Revert leaves them alone.
void SpawnParticles::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    engine::Transform* caster = cast ? cast->caster.get() : nullptr;
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!caster || !pool) return;
    for (const auto& prefab : pooledParticles)
        if (engine::GameObject* p = prefab.get())
            if (engine::GameObject* copy = pool->Spawn(p)) {
                copy->transform()->setPosition(caster->position());
                copy->transform()->setLocalRotation(0.0f);
            }
}

// ---- IncreaseParticleStack ----

engine::Routine IncreaseParticleStack::Activate(std::shared_ptr<CastSkillInfo> cast) {
    Apply(cast);
    OnSkillDone();
    co_return;
}

void IncreaseParticleStack::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    PlayerController* knight = CachedObject::PLAYER();
    if (!knight || knight->HasShielded()) return;
    // Entries can outlive their particle, so the first one that still resolves is taken, whatever
    // its type.
    auto firstAlive = []() -> SkillEffectParticle* {
        for (const auto& p : SkillEffectParticle::particles())
            if (SkillEffectParticle* live = p.get()) return live;
        return nullptr;
    };
    if (!firstAlive())
        if (ParticlesFactory* factory = ParticlesFactory::Instance())
            factory->Spawn(ParticleType::CULTIST_LEADER_SKILL_STACK, knight->transform(), {0.0f, 0.0f, 0.0f},
                           false);
    // Searched again because the spawn above may have added the particle; if there is still none,
    // nothing plays.
    if (SkillEffectParticle* stack = firstAlive()) stack->Play();
}

// ---- PosObjectBasedOnHPBar ----

bool PosObjectBasedOnHPBar::ShouldApply(const CastSkillInfo& cast) const {
    return !BossRefused(applyOnBoss, cast.target.get());
}

engine::Routine PosObjectBasedOnHPBar::Activate(std::shared_ptr<CastSkillInfo> cast) {
    engine::Transform* target = cast ? cast->target.get() : nullptr;
    // A target without a PlayerController counts as an enemy. A null cast also ends up false here,
    // which keeps the dereference in the next condition from being reached.
    const bool onEnemy = target && !target->gameObject()->GetComponent<PlayerController>();
    if (!onEnemy || !ShouldApply(*cast)) {
        if (engine::Transform* g = graphicObject.get()) g->gameObject()->SetActive(false);
        OnSkillDone();
        co_return;
    }
    if (engine::Transform* g = graphicObject.get()) g->gameObject()->SetActive(true);
    Apply(cast);
    // A duration of zero or less reports done at once, and the graphic stays active because Revert
    // does not hide it.
    if (duration > 0.0f) co_await Yielders::Get(duration);
    Revert();
}

void PosObjectBasedOnHPBar::Apply(std::shared_ptr<CastSkillInfo> cast) {
    info = cast;
    engine::Transform* g = graphicObject.get();
    SliderController* bar = cast ? ScHelper::GetHpSlider(cast->target.get()) : nullptr;
    if (!g || !bar) return;
    // The order matters: the world position is set first, then the offset is added in the parent's
    // space. A resulting local y of 1 with an offset of 0.5 ends at 1.5. The bar is read once and
    // not followed afterwards.
    g->setPosition(bar->transform()->position());
    g->setLocalPosition(g->localPosition() + offset);
}
