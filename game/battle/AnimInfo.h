#pragma once
// The entries of the knight's animation queue and his attack-animation table.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "game/battle/WeaponType.h"

namespace Quillora {

/// The layer an entry plays on.
enum class AnimationType : std::int32_t {
    NO_CONFIG = 0,
    UPPER_BODY = 1,
    LOWER_BODY = 2,
    FULL_BODY = 3,
    FULL_BODY_STICKY = 4
};

/// One queued animation: its name, layer, priority (higher wins) and how long it stays.
class AnimInfo {
  public:
    /// The duration of an entry that stays until a later entry removes it.
    static constexpr float LOOP = -1.0f;

    std::string animName;
    AnimationType animationType = AnimationType::NO_CONFIG;
    std::int32_t priority = 0;
    /// Seconds until the entry removes itself; LOOP never expires.
    float duration = 0.0f;

    bool loops() const { return duration == LOOP; }
    /// Orders a higher priority first.
    bool operator<(const AnimInfo& o) const { return priority > o.priority; }

    ENGINE_FIELDS(AnimInfo, ENGINE_FIELD(animName) ENGINE_FIELD(animationType) ENGINE_FIELD(priority)
                                ENGINE_FIELD(duration))
};

}  // namespace Quillora

/// The attack animations the knight cycles through while he holds a kind of weapon.
struct AttackAnimInfo {
    WeaponType weaponType = WeaponType::NONE;
    std::vector<std::string> attackAnims;

    ENGINE_FIELDS(AttackAnimInfo, ENGINE_FIELD(weaponType) ENGINE_FIELD(attackAnims))
};
