#pragma once
// The skill operations every cast uses: a unit's "SpellEffects" container, attaching a spawned
// effect to it, clearing like effects, and the unit's health bar. Also the one check that keeps
// skill names and template paths inside the bundle.
#include <string_view>

#include "engine/core/Transform.h"
#include "game/skills/SkillType.h"

class BaseSkillEffect;
class SliderController;

namespace ScHelper {

/// The unit's first direct child named "SpellEffects", made at local zero when missing.
engine::Transform* GetSpellEffectsTransform(engine::Transform* target);
/// Parents child under the container (or the target's own when none is given) at local zero.
void AddToTargetSkillEffectTransform(engine::Transform* childTransform, engine::Transform* target,
                                     engine::Transform* spellEffectsTransform);
/// Ends every active effect under the container whose record carries skillId; STACKABLE ends none.
void ClearSimiliarSkillEffects(engine::Transform* target, engine::Transform* targetSpellEffectTransform,
                               SkillId skillId);
/// The health bar of the unit's child "Health Bar Slider"; logs and answers null when missing.
SliderController* GetHpSlider(engine::Transform* target);

}  // namespace ScHelper

/// True for a relative bundle path: not empty, no "..", no leading slash or drive, no backslash,
/// not already a full bundle key.
bool IsBundleRelativePath(std::string_view path);
