/*
 * Runs a skillbook cast from request to cooldown. Activate stores the request, refuses it while
 * isCoolDowning is set, then sets that flag, waits the delay and hands over to CastOnTarget, which
 * spawns the effect, waits for the animation trigger and starts the effect after it. The flag thus
 * covers the cast itself as well as the cooldown, until the delayed call of StartCoolDown or a
 * DisableStep clears it. ChannelSkillbook puts a channel phase before the same CastOnTarget, and
 * MeleeSkillbook wraps the base cast in a routine of its own.
 */
#include "game/skills/BaseSkillbook.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/frame/Yielders.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/SkillConditions.h"
#include "game/skills/SkillHelpers.h"

ENGINE_FIELDS_DEFINE(BaseSkillbook,
                     ENGINE_FIELD(skillId) ENGINE_FIELD(skillType) ENGINE_FIELD(skillEffectPrefab)
                         ENGINE_FIELD(targetType) ENGINE_FIELD(coolDown) ENGINE_FIELD(delay)
                             ENGINE_FIELD(enableSkillbook) ENGINE_FIELD(castSkillAnimator)
                                 ENGINE_FIELD(perkType))
ENGINE_FIELDS_DEFINE(ChannelSkillbook, ENGINE_FIELDS_BASE(BaseSkillbook) ENGINE_FIELD(channelDuration)
                                           ENGINE_FIELD(channelAnim) ENGINE_FIELD(skillEffectWhenInterupt))

BaseSkillCond* BaseSkillbook::SkillCond() {
    // The flag, not the reference, marks the lookup as done, so a skillbook without a condition is
    // not searched again. A condition added after the first call is not picked up.
    if (!tryGetSkillCond_) {
        tryGetSkillCond_ = true;
        skillCond = engine::Ref<BaseSkillCond>(GetComponent<BaseSkillCond>());
    }
    return skillCond.get();
}

BaseSkillEffect* BaseSkillbook::SkillEffectPrefab() {
    // An empty result is not remembered: the children are searched again on the next call until an
    // effect is found.
    if (!skillEffectPrefab)
        skillEffectPrefab = engine::Ref<BaseSkillEffect>(GetComponentInChildren<BaseSkillEffect>(true));
    return skillEffectPrefab.get();
}

// Writes into the caller's record, so every holder of it sees the change. The info must not be
// null; both Activate routines that call this check it first.
std::shared_ptr<CastSkillInfo> BaseSkillbook::GenerateCastSkillInfo(std::shared_ptr<CastSkillInfo> info) {
    info->skillbook = engine::Ref<BaseSkillbook>(this);
    info->skillEffectPrefab = engine::Ref<BaseSkillEffect>(SkillEffectPrefab());
    info->skillId = skillId;
    return info;
}

// Returns null without a pool or a prefab, when the pool gives no copy, or when the copy has no
// BaseSkillEffect, so callers must test the result.
BaseSkillEffect* BaseSkillbook::SpawnAndAttachToTarget(engine::Transform* target, BaseSkillEffect* prefab,
                                                       engine::Transform* container) {
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!pool || !prefab) return nullptr;
    engine::GameObject* copy = pool->Spawn(prefab->gameObject());
    if (!copy) return nullptr;
    ScHelper::AddToTargetSkillEffectTransform(copy->transform(), target, container);
    return copy->GetComponent<BaseSkillEffect>();
}

void BaseSkillbook::OnSkillTriggeredEventHandler(const SkillSystem::AnimTriggerInfo&) {
    // Only the flag changes here; the loop in PlayAnim sees it on its next check and carries the
    // cast on.
    animSkillTriggered = true;
}

void BaseSkillbook::ModifySkillbookStat(const std::string& parameters) {
    engine::Log::Info("Modify skillbook stat received, it is " + parameters);
}

void BaseSkillbook::DisableStep() {
    // The pending call is killed first, or it could later clear the flag in the middle of a newer
    // cast.
    coolDownTween.Kill();
    coolDownTween = {};
    isCoolDowning = false;
}

void BaseSkillbook::ResetSkillbook() {
    // This also stops effect routines that CastOnTarget started on the skillbook, not just the
    // animation wait.
    StopAllRoutines();
    if (SkillSystem::BaseAnimator* animator = castSkillAnimator.get()) animator->ResetAnimator();
    DisableStep();
}

void BaseSkillbook::StartCoolDown() {
    coolDownTween.Kill();
    coolDownTween = engine::Tweens::DelayedCall(this, coolDown, [this] { isCoolDowning = false; });
}

engine::Routine BaseSkillbook::WaitForCastTrigger(std::shared_ptr<float> elapsed,
                                                  std::shared_ptr<bool> triggered) {
    *elapsed = 0.0f;
    *triggered = true;
    if (!castSkillAnimator) co_return;
    const float noted = engine::Time::time();
    // The time goes through a shared float because the callback runs inside another routine, which
    // may outlive this one.
    engine::RoutineHandle anim =
        StartRoutine(PlayAnim([elapsed, noted] { *elapsed = engine::Time::time() - noted; }));
    // A wait that ended inside StartRoutine needs no await. Otherwise a false result means the
    // routine was stopped before its trigger.
    if (!anim.finished() && !(co_await anim)) *triggered = false;
}

engine::Routine BaseSkillbook::WaitAnimRest(float elapsed) {
    if (SkillSystem::BaseAnimator* animator = castSkillAnimator.get()) {
        const float rest = animator->GetAnimLength() - elapsed;
        if (rest > 0.0f) co_await Yielders::Get(rest);
    }
}

bool BaseSkillbook::BeginCast(const std::shared_ptr<CastSkillInfo>& info) {
    // The request is stored before the checks, so castSkillInfo may hold one that was refused.
    castSkillInfo = info;
    if (!info || !enableSkillbook || isCoolDowning) return false;
    isCoolDowning = true;
    return true;
}

// Without an animator nothing here clears or raises the flag, so callers check castSkillAnimator
// before starting this routine.
engine::Routine BaseSkillbook::PlayAnim(std::function<void()> OnComplete) {
    if (SkillSystem::BaseAnimator* animator = castSkillAnimator.get()) {
        // Listening before Play: an animator may trigger while it starts.
        animator->OnSkillTriggeredEventHandler.RemoveListener(this,
                                                              &BaseSkillbook::OnSkillTriggeredEventHandler);
        animator->OnSkillTriggeredEventHandler.AddListener(this,
                                                           &BaseSkillbook::OnSkillTriggeredEventHandler);
        animSkillTriggered = false;
        animator->Play();
    }
    while (!animSkillTriggered) co_await engine::NextFrame{};
    if (OnComplete) OnComplete();
}

engine::Routine BaseSkillbook::CastOnTarget(std::shared_ptr<CastSkillInfo> info,
                                            std::shared_ptr<bool> completed) {
    engine::Transform* target = info->target.get();
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(target);
    // Like effects are cleared before the spawn, so that the new copy is not among those looked
    // at.
    ScHelper::ClearSimiliarSkillEffects(target, container, skillId);
    BaseSkillEffect* prefab = SkillEffectPrefab();
    // A missing template does not end the cast: the animation still plays and completed is still
    // set, so the cooldown follows as usual.
    if (!prefab) engine::Log::Error("Skillbook " + gameObject()->name() + " has no skill effect to cast");
    engine::Ref<BaseSkillEffect> effect(target ? SpawnAndAttachToTarget(target, prefab, container) : nullptr);

    auto elapsed = std::make_shared<float>(0.0f);
    if (castSkillAnimator) {
        const float noted = engine::Time::time();
        engine::RoutineHandle anim =
            StartRoutine(PlayAnim([elapsed, noted] { *elapsed = engine::Time::time() - noted; }));
        // A reset that stops the animation wait ends the cast here.
        if (!anim.finished() && !(co_await anim)) co_return;
    }
    // The copy was spawned before the animation but starts working only now. Its routine runs on
    // the skillbook, so ResetSkillbook stops it too.
    if (BaseSkillEffect* e = effect.get()) StartRoutine(e->Activate(info));
    if (SkillSystem::BaseAnimator* animator = castSkillAnimator.get()) {
        // With an animation of 1.0 seconds and a trigger after 0.4, the cast holds for another
        // 0.6. A trigger later than the animation's length gives a negative rest and no wait.
        float rest = animator->GetAnimLength() - *elapsed;
        if (rest > 0.0f) co_await Yielders::Get(rest);
    }
    *completed = true;
}

engine::Routine BaseSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    castSkillInfo = info;
    if (!info || !enableSkillbook || isCoolDowning) co_return;
    // Set before the first wait, so a second request during the delay or the animation is refused.
    isCoolDowning = true;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    GenerateCastSkillInfo(info);
    auto completed = std::make_shared<bool>(false);
    co_await CastOnTarget(info, completed);
    // A stopped cast starts no cooldown; otherwise it would undo the ready state that a reset has
    // just restored.
    if (!*completed) co_return;
    StartCoolDown();
}

// ---- channel ----

engine::Routine ChannelSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    castSkillInfo = info;
    if (!info || !enableSkillbook || isCoolDowning) co_return;
    isCoolDowning = true;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    // The cooldown overlaps the channel: at normal game speed, a coolDown of 10 and a
    // channelDuration of 3 leave about 7 seconds once the channel ends. The completed flag below
    // therefore goes unread.
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);
    auto completed = std::make_shared<bool>(false);
    co_await CastOnTarget(info, completed);
}

engine::Routine ChannelSkillbook::DoChanneling(std::shared_ptr<CastSkillInfo> info) {
    if (SkillSystem::BaseAnimator* anim = channelAnim.get()) anim->Play();
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
    if (IUnitWithHealth* health = unitWithHealth.get()) {
        // Removing first keeps a single registration if an earlier channel left its listener
        // behind. A caster without health channels with no listener at all.
        health->OnReceivedDamageEventHandler.RemoveListener(
            this, &ChannelSkillbook::ChannelSkillbook_OnReceivedDamageEventHandler);
        health->OnReceivedDamageEventHandler.AddListener(
            this, &ChannelSkillbook::ChannelSkillbook_OnReceivedDamageEventHandler);
    }
    co_await Yielders::Get(channelDuration);
    // Past the channel, a blow must no longer interrupt the cast.
    if (IUnitWithHealth* health = unitWithHealth.get())
        health->OnReceivedDamageEventHandler.RemoveListener(
            this, &ChannelSkillbook::ChannelSkillbook_OnReceivedDamageEventHandler);
}

void ChannelSkillbook::ChannelSkillbook_OnReceivedDamageEventHandler(DamageInfo& damageInfo) {
    // The listener goes first, so one blow breaks the channel once and later blows do not repeat
    // the interruption.
    if (IUnitWithHealth* health = unitWithHealth.get())
        health->OnReceivedDamageEventHandler.RemoveListener(
            this, &ChannelSkillbook::ChannelSkillbook_OnReceivedDamageEventHandler);
    if (engine::Transform* victim = damageInfo.victim.get())
        if (BaseSkillStaff* staff = victim->gameObject()->GetComponentInChildren<BaseSkillStaff>(false))
            staff->StopCastCurrentSkill();
    BaseSkillEffect* prefab = skillEffectWhenInterupt.get();
    engine::Transform* caster = castSkillInfo ? castSkillInfo->caster.get() : nullptr;
    // The cast has already been stopped by now; only the optional interruption effect is skipped.
    if (!prefab || !caster) return;
    BaseSkillEffect* effect =
        SpawnAndAttachToTarget(caster, prefab, ScHelper::GetSpellEffectsTransform(caster));
    if (!effect) return;
    // A fresh record aims the effect at the caster and leaves the interrupted request as it was.
    auto interrupted = std::make_shared<CastSkillInfo>();
    interrupted->caster = engine::Ref<engine::Transform>(caster);
    interrupted->target = engine::Ref<engine::Transform>(caster);
    interrupted->skillEffectPrefab = engine::Ref<BaseSkillEffect>(prefab);
    interrupted->mtpEffect = 1.0f;
    // Started on the effect itself, so stopping the skillbook's routines does not end it.
    effect->StartRoutine(effect->Activate(interrupted));
}

// ---- melee ----

engine::Routine MeleeSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    if (!gameObject()->activeInHierarchy()) co_return;
    engine::RoutineHandle cast = StartRoutine(BaseActivate(std::move(info)));
    // A refused request finishes within StartRoutine, which leaves nothing to wait for.
    if (!cast.finished()) co_await cast;
}
