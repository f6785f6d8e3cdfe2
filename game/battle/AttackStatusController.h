#pragma once
// One status icon shown over the knight or the enemy in one of the status slots. The main
// controller counts each occupied slot down and empties it when its time runs out. Pop-ups are
// placed ahead of time and kept in one registry; a request takes the first free one of its kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"

class AttackStatusController : public CachedObject {
  public:
    enum class Type : std::int32_t {
        CRIT = 0,
        MISS = 1,
        BLOCK = 2,
        DODGE = 3,
        DMG = 4,
        HEAL = 5,
        HEAL_TEXT = 6
    };

    Type type = Type::CRIT;
    bool isPlayerStatus = true;

    /// Every pop-up, in creation order.
    static std::vector<engine::Ref<AttackStatusController>>& statuses();
    /// The first disabled pop-up of that kind and side, moved to the world position (under parent
    /// when given, keeping that position) and enabled; null when none is free.
    static AttackStatusController* Spawn(Type type, engine::Vector3 position, engine::Transform* parent,
                                         const std::string& text, bool isPlayer);
    void Disable() { setEnabled(false); }

    void Awake() override;

    std::string_view typeName() const override { return "AttackStatusController"; }
    ENGINE_FIELDS(AttackStatusController, ENGINE_FIELD(type) ENGINE_FIELD(isPlayerStatus))
};
