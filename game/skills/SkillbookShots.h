#pragma once
// What the projectile skillbooks share: a shot launched with the caster as shooter and the cast
// record riding along to the hit, the turn-back of a shot that meets the knight's raised shield,
// and stopping the cast of the staff under a unit that was hit.
#include <memory>

#include "engine/core/Transform.h"
#include "game/battle/Projectile.h"
#include "game/skills/CastSkillInfo.h"

class ProjectileController;

/// A shot with the caster's enemy as shooter (none when the caster is no enemy) carrying the
/// record; null when no projectile of that kind is free.
ProjectileController* ShootSkillProjectile(const Projectile::Attack& attack, engine::Transform* caster,
                                           std::shared_ptr<CastSkillInfo> info);
/// The shot hit a unit. When it is the knight the deflect particle shows (at the shot, or on the
/// knight with particleOnKnight), and with his shield raised a harmless copy flies back from him
/// carrying the stored cast's effect.
void DeflectProjectile(ProjectileController& hit, engine::Transform* unitHit,
                       const std::shared_ptr<CastSkillInfo>& stored, bool particleOnKnight);
/// Stops the current cast of the skill staff under the unit.
void StopStaffCast(engine::Transform* unit);
