/*
 * Casts one skill on several units at once. The routine marks the cooldown, channels if needed,
 * then picks the targets, attaches an effect to each and starts them all together at the cast
 * trigger. The remaining animation time is waited out last.
 */
#include "game/skills/SplashSkillbook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/SkillHelpers.h"

std::vector<engine::Transform*> SplashSkillbook::FindTargets(engine::Transform* caster) const {
    std::vector<engine::Transform*> targets;
    if (!caster) return targets;
    const std::string& tag = caster->gameObject()->tag();
    // Any target type other than OPPONENT means the caster's own side, so an enemy casting that
    // way can hit itself as well.
    const bool own = targetType != SkillTargetType::OPPONENT;
    std::string side;
    if (tag == "Enemy")
        side = own ? "Enemy" : "Player";
    else if (tag == "Player")
        side = own ? "Player" : "Enemy";
    const float x = caster->position().x;
    // Only the horizontal distance counts and the edge is included: with a radius of 100 a caster
    // at x = 250 reaches from 150 to 350.
    auto within = [&](engine::Transform* t) { return std::fabs(t->position().x - x) <= splashRadius; };
    if (side == "Enemy") {
        for (auto* list : {EnemyController::activeMelee(), EnemyController::activeRanged()}) {
            if (!list) continue;
            for (const auto& ref : *list)
                if (EnemyController* e = ref.get(); e && within(e->transform()))
                    targets.push_back(e->transform());
        }
    } else if (PlayerController* knight = PlayerController::Instance();
               knight && within(knight->transform())) {
        targets.push_back(knight->transform());
    }
    return targets;
}

engine::Routine SplashSkillbook::Activate(std::shared_ptr<CastSkillInfo> info) {
    castSkillInfo = info;
    if (!info || isCoolDowning) co_return;
    // Set before the first wait, so a second call during channeling returns at the check above.
    isCoolDowning = true;
    StartCoolDown();
    GenerateCastSkillInfo(info);
    if (channelDuration > 0.0f) co_await DoChanneling(info);

    struct Hit {
        engine::Ref<BaseSkillEffect> effect;
        std::shared_ptr<CastSkillInfo> record;
    };
    std::vector<Hit> hits;
    // Targets are chosen after channeling, by where the units stand then.
    for (engine::Transform* target : FindTargets(info->caster.get())) {
        // Each target needs its own record, since the target is written into it.
        std::shared_ptr<CastSkillInfo> record = info->Clone();
        record->target = engine::Ref<engine::Transform>(target);
        BaseSkillEffect* effect =
            SpawnAndAttachToTarget(target, SkillEffectPrefab(), ScHelper::GetSpellEffectsTransform(target));
        if (effect) hits.push_back({engine::Ref<BaseSkillEffect>(effect), record});
    }
    // WaitForCastTrigger gets these shared values to report through; triggered starts as true, so
    // the cast goes on unless it is set to false.
    auto elapsed = std::make_shared<float>(0.0f);
    auto triggered = std::make_shared<bool>(true);
    co_await WaitForCastTrigger(elapsed, triggered);
    if (!*triggered) co_return;
    for (const Hit& hit : hits)
        if (BaseSkillEffect* effect = hit.effect.get()) StartRoutine(effect->Activate(hit.record));
    co_await WaitAnimRest(*elapsed);
}
