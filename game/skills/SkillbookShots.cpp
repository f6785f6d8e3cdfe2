/*
 * Launches, returns and interrupts skill shots for the projectile skillbooks. The cast record
 * travels with each shot, so the code that handles a hit can read the effect to pass on when the
 * knight turns the shot back.
 */
#include "game/skills/SkillbookShots.h"

#include "engine/core/GameObject.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ProjectileController.h"
#include "game/presentation/effects/ParticlesFactory.h"
#include "game/skills/BaseSkillStaff.h"

ProjectileController* ShootSkillProjectile(const Projectile::Attack& attack, engine::Transform* caster,
                                           std::shared_ptr<CastSkillInfo> info) {
    EnemyController* shooter = caster ? caster->gameObject()->GetComponent<EnemyController>() : nullptr;
    return ProjectileController::Spawn(attack, shooter, std::move(info));
}

void DeflectProjectile(ProjectileController& hit, engine::Transform* unitHit,
                       const std::shared_ptr<CastSkillInfo>& stored, bool particleOnKnight) {
    PlayerController* knight = unitHit ? unitHit->gameObject()->GetComponent<PlayerController>() : nullptr;
    if (!knight) return;
    const engine::Vector3 at = hit.transform()->position();
    if (ParticlesFactory* factory = ParticlesFactory::Instance()) {
        if (particleOnKnight)
            factory->Spawn(ParticleType::DEFLECT_PROJECTILE, knight->transform(), {0.0f, 0.0f, 0.0f}, false);
        else
            factory->Spawn(ParticleType::DEFLECT_PROJECTILE, nullptr, at, false);
    }
    // The particle above shows for any hit on the knight; only the return shot needs the raised
    // shield.
    if (!knight->IsShielded()) return;
    auto back = std::make_shared<CastSkillInfo>();
    // The returned shot gets a new record with the knight as caster. Only the effect template is
    // taken over, and without a stored cast it stays unset.
    back->caster = engine::Ref<engine::Transform>(knight->transform());
    if (stored) back->skillEffectPrefab = stored->skillEffectPrefab;
    ProjectileController* returned =
        ProjectileController::Spawn(Projectile::Attack(hit.type, 0.0f, 0.0f), knight, back);
    if (!returned) return;
    engine::Vector3 pos = returned->transform()->position();
    // Only the height is corrected: a copy spawned at y 0.9 for a shot that hit at y 1.4 moves to
    // 1.4 and keeps its own x and z.
    pos.y = at.y;
    returned->transform()->setPosition(pos);
}

void StopStaffCast(engine::Transform* unit) {
    if (!unit) return;
    if (BaseSkillStaff* staff = unit->gameObject()->GetComponentInChildren<BaseSkillStaff>(false))
        staff->StopCastCurrentSkill();
}
