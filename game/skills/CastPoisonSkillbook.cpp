/*
 * Plays the attack animation in a row and leaves the shooting to the animation's events, so the
 * loop in Activate only sets the pace. Each shot gets a hit listener, and a hit schedules Poison,
 * which reads the marks and starts the effect on the unit. The event handler and Poison both take
 * the cast from castSkillInfo, not from a parameter.
 */
#include "game/skills/CastPoisonSkillbook.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/ProjectileController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BuffUnitStat.h"
#include "game/skills/SkillHelpers.h"

engine::Routine CastPoisonSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);

    SubscribeHitInterrupt(info->caster.get());
    if (engine::AnimationState* state = skeAnimator ? skeAnimator->state() : nullptr) {
        // Removing before adding keeps one registration when the book is cast again; two would
        // shoot twice per event.
        state->Event.RemoveListener(this, &CastPoisonSkillbook::OnSkeletonEvent);
        state->Event.AddListener(this, &CastPoisonSkillbook::OnSkeletonEvent);
    }
    for (int attack = 1;; ++attack) {
        // Read before every attack: a caster hurt mid-row attacks more often.
        IUnitWithHealth* health = unitWithHealth.get();
        // With the defaults, a caster that falls from 600 to 450 health during the third attack
        // gets a fourth. Exactly 500, or no health component, means the short row.
        const int row = health && health->GetHp() < lowHP ? attackInARowIfLowHP : attackInARow;
        if (attack > row) break;
        const float length =
            SkeletonWrapper::PlayWithDefault(skeAnimator.get(), projectileInfo.animationName, false);
        // An animation without length still gives up one frame, so the attacks of a row never
        // collapse into a single frame.
        if (length > 0.0f)
            co_await Yielders::Get(length);
        else
            co_await engine::NextFrame{};
    }
    if (engine::AnimationState* state = skeAnimator ? skeAnimator->state() : nullptr)
        state->Event.RemoveListener(this, &CastPoisonSkillbook::OnSkeletonEvent);
    UnsubscribeHitInterrupt();
    SkeletonWrapper::PlayWithDefault(skeAnimator.get(), "idle", false);
    co_await Yielders::Get(1.0f);
}

ProjectileController* CastPoisonSkillbook::SpawnProjectile(const std::shared_ptr<CastSkillInfo>& info,
                                                           const ProjectileInfo&) {
    const ProjectileInfo* pick[] = {&initProjectileInfo, &projectileInfo, &endProjectileInfo};
    // The caller's projectile info is ignored; the random index 0, 1 or 2 decides.
    return RapidFireSkillbook::SpawnProjectile(info, *pick[engine::Random::Range(0, 3)]);
}

void CastPoisonSkillbook::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData&) {
    if (ProjectileController* shot = SpawnProjectile(castSkillInfo, projectileInfo)) {
        shot->OnHitUnit.RemoveListener(this, &CastPoisonSkillbook::OnPoisonHit);
        shot->OnHitUnit.AddListener(this, &CastPoisonSkillbook::OnPoisonHit);
    }
}

void CastPoisonSkillbook::OnPoisonHit(ProjectileController& projectile, engine::Transform* unitHit) {
    engine::Ref<engine::Transform> unit(unitHit);
    // The unit is held by reference during the delay and looked up again afterwards, since it may
    // be gone by then.
    engine::Tweens::DelayedCall(this, 0.5f, [this, unit] { Poison(unit.get()); });
    projectile.OnHitUnit.RemoveListener(this, &CastPoisonSkillbook::OnPoisonHit);
}

void CastPoisonSkillbook::Poison(engine::Transform* unitHit) {
    if (!unitHit) return;
    const int marks = CountMarks(unitHit, StatType::POISON_MARKED);
    BaseSkillEffect* prefab = poisonEffect.get();
    if (marks < 1 || !prefab) return;
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(unitHit);
    // Clearing comes before spawning, so the new poison is not among the effects removed.
    ScHelper::ClearSimiliarSkillEffects(unitHit, container, SkillId::POISON);
    BaseSkillEffect* effect = SpawnAndAttachToTarget(unitHit, prefab, container);
    if (!effect) return;
    auto record = std::make_shared<CastSkillInfo>();
    record->skillEffectPrefab = engine::Ref<BaseSkillEffect>(prefab);
    if (castSkillInfo) record->caster = castSkillInfo->caster;
    record->target = engine::Ref<engine::Transform>(unitHit);
    record->skillId = SkillId::POISON;
    // With a multiplier of 0.5, three marks give a strength of 2.5.
    record->mtpEffect = markMultiplier * static_cast<float>(marks) + 1.0f;
    effect->StartRoutine(effect->Activate(record));
}
