/*
 * Runs a laser cast as a chain of timed animations followed by a burn whose strength grows with
 * the marks on the knight. Activate drives the intro, loop and closing clips by waiting out their
 * lengths, while OnSkeletonEvent fires the shots independently as the skeleton reports them.
 * SoulBurn is shared by two paths: the end of Activate and the routine started by the caster's
 * defeat. The handlers and SoulBurn take the cast record from castSkillInfo, and Unsubscribe
 * releases all three listeners.
 */
#include "game/skills/ShootLaserSkillbook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/battle/IUnitWithHealth.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/presentation/effects/SkillEffectParticle.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BuffUnitStat.h"
#include "game/skills/SkillHelpers.h"
#include "game/skills/SkillbookShots.h"

engine::Routine ShootLaserSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    // Stored before any wait, because the skeleton handler and SoulBurn receive no record of their
    // own.
    castSkillInfo = info;
    PlayerController* knight = PlayerController::Instance();
    // Without a knight this stays empty, and SoulBurn returns at once on an empty target.
    burnTarget_ = engine::Ref<engine::Transform>(knight ? knight->transform() : nullptr);
    if (!BeginCast(info)) co_return;
    if (delay > 0.0f) co_await Yielders::Get(delay);
    StartCoolDown();
    GenerateCastSkillInfo(info);

    // A cast stopped midway never reaches the Unsubscribe at the end of this routine. It has to
    // run here, before unitWithHealth and casterEnemy_ are reassigned, while they still point at
    // the units that hold the old listeners.
    Unsubscribe();
    if (engine::AnimationState* state = animator ? animator->state() : nullptr)
        state->Event.AddListener(this, &ShootLaserSkillbook::OnSkeletonEvent);
    unitWithHealth = UnitRef<IUnitWithHealth>::Of(info->caster.get());
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.AddListener(this, &ShootLaserSkillbook::OnReceivedDamageWhenCasting);
    engine::Transform* caster = info->caster.get();
    casterEnemy_ = engine::Ref<EnemyController>(caster ? caster->gameObject()->GetComponent<EnemyController>()
                                                       : nullptr);
    if (EnemyController* enemy = casterEnemy_.get())
        enemy->OnDefeatedEventHandler.AddListener(this, &ShootLaserSkillbook::OnCasterDefeated);

    const float initLength =
        SkeletonWrapper::PlayWithDefault(animator.get(), initProjectileInfo.animationName, false);
    if (initLength > 0.0f) co_await Yielders::Get(initLength);
    SkeletonWrapper::PlayWithDefault(animator.get(), projectileInfo.animationName, true);
    // A looping clip has no end to wait for, so loopAnimLength alone decides how long the beam
    // lasts.
    if (loopAnimLength > 0.0f) co_await Yielders::Get(loopAnimLength);
    const float endLength =
        SkeletonWrapper::PlayWithDefault(animator.get(), endProjectileInfo.animationName, false);
    if (endLength > 0.0f) co_await Yielders::Get(endLength);
    co_await engine::NextFrame{};

    // The burn waits for the knight to come within reach of the skillbook.
    while (true) {
        // Looked up again each frame, since the knight may be missing or replaced during the wait.
        // Only x counts, measured from the skillbook's own transform; a gap of 599 passes and 600
        // does not. There is no time limit.
        PlayerController* k = PlayerController::Instance();
        if (k && std::fabs(k->transform()->position().x - transform()->position().x) < BURN_REACH) break;
        co_await engine::NextFrame{};
    }
    const float castLength = SkeletonWrapper::PlayWithDefault(animator.get(), castSoulEffectAnimName, false);
    // The burn takes hold a tenth into the clip and SoulBurn waits out the rest: a 2 s clip gives
    // 0.2 s here and 1.8 s there.
    if (castLength > 0.0f) co_await Yielders::Get(castLength * 0.1f);
    co_await SoulBurn(burnTarget_);
    Unsubscribe();
}

void ShootLaserSkillbook::Unsubscribe() {
    if (engine::AnimationState* state = animator ? animator->state() : nullptr)
        state->Event.RemoveListener(this, &ShootLaserSkillbook::OnSkeletonEvent);
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &ShootLaserSkillbook::OnReceivedDamageWhenCasting);
    if (EnemyController* enemy = casterEnemy_.get())
        enemy->OnDefeatedEventHandler.RemoveListener(this, &ShootLaserSkillbook::OnCasterDefeated);
}

// Events with other names are ignored, so the clips can carry further events without firing a
// shot.
void ShootLaserSkillbook::OnSkeletonEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "start")
        SpawnProjectile(castSkillInfo, initProjectileInfo);
    else if (e.name == "loop")
        SpawnProjectile(castSkillInfo, projectileInfo);
}

void ShootLaserSkillbook::OnReceivedDamageWhenCasting(DamageInfo& dmg) {
    if (dmg.isReturnDmg) return;
    // Only the damage listener is dropped. The defeat listener is kept, so a caster defeated after
    // the interrupt can still start the burn.
    if (IUnitWithHealth* h = unitWithHealth.get())
        h->OnReceivedDamageEventHandler.RemoveListener(this,
                                                       &ShootLaserSkillbook::OnReceivedDamageWhenCasting);
    StopStaffCast(dmg.victim.get());
}

void ShootLaserSkillbook::OnCasterDefeated() {
    if (gameObject()->activeInHierarchy()) StartRoutine(BurnAfterDefeat());
}

engine::Routine ShootLaserSkillbook::BurnAfterDefeat() {
    co_await Yielders::Get(0.1f);
    // Fetched after the pause, not before it, so the burn uses the knight present at that moment.
    PlayerController* knight = PlayerController::Instance();
    co_await SoulBurn(engine::Ref<engine::Transform>(knight ? knight->transform() : nullptr));
}

// Everything up to the final wait runs in one go, so the raw target and container pointers are not
// carried across a suspension. The target comes in by value because a coroutine may outlive its
// caller's reference.
engine::Routine ShootLaserSkillbook::SoulBurn(engine::Ref<engine::Transform> targetRef) {
    engine::Transform* target = targetRef.get();
    if (!target) co_return;
    // Counted before the mark effects are destroyed further down, or the burn would lose its
    // strength.
    const int marks = CountMarks(target, StatType::SOUL_MARKED);
    engine::Transform* container = ScHelper::GetSpellEffectsTransform(target);
    if (BaseSkillEffect* prefab = soulEaterEffect.get())
        if (BaseSkillEffect* effect = SpawnAndAttachToTarget(target, prefab, container)) {
            auto record = std::make_shared<CastSkillInfo>();
            record->skillEffectPrefab = engine::Ref<BaseSkillEffect>(SkillEffectPrefab());
            if (castSkillInfo) record->caster = castSkillInfo->caster;
            record->target = targetRef;
            // Three marks give a strength of 3.
            record->mtpEffect = static_cast<float>(marks);
            effect->StartRoutine(effect->Activate(record));
        }
    if (marks >= 1)
        if (ParticlesFactory* factory = ParticlesFactory::Instance())
            if (PlayerController* knight = PlayerController::Instance())
                factory->Spawn(ParticleType::CULTIST_LEADER_SKILL_RELEASE, knight->transform(),
                               {0.0f, 0.0f, 0.0f}, false);
    // Stops the first live entry of the shared list and leaves the others running; empty
    // references are passed over.
    for (const auto& ref : SkillEffectParticle::particles())
        if (SkillEffectParticle* stack = ref.get()) {
            stack->Stop();
            break;
        }
    // Collected first and destroyed afterwards, because removing children during the walk would
    // shift the indexes and skip some. The name test looks for a substring, so a name with a
    // prefix or suffix still matches.
    std::vector<engine::Ref<BaseSkillEffect>> marked;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (child->name().find(SOUL_MARK_NAME) == std::string::npos) continue;
        if (BaseSkillEffect* e = child->GetComponent<BaseSkillEffect>()) marked.emplace_back(e);
    }
    for (const auto& e : marked)
        if (BaseSkillEffect* effect = e.get()) effect->DestroySkillEffect();
    const float castLength = SkeletonWrapper::Duration(animator.get(), castSoulEffectAnimName);
    if (castLength > 0.0f) co_await Yielders::Get(castLength * 0.9f);
}
