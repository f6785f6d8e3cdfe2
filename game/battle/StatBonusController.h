#pragma once
// A floating stat bonus on the route. Pooled: each switches itself off when made; a stage batch
// switches a free one on with its bonuses. On appearing it advances the stage script and drifts
// from spawnPos to moveToPos.x over moveSpeed seconds, bobbing; a tap casts the knight's stat-bonus
// spell with its bonuses, unless that spell is still running. One that drifts to its end unused
// disappears and grants nothing.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/StatData.h"

class StatBonusController : public CachedObject, public engine::IMouseDownHandler {
  public:
    /// Local start position.
    engine::Vector3 spawnPos{};
    /// Only its x is used: where the drift ends.
    engine::Vector3 moveToPos{};
    /// The drift's duration in seconds.
    float moveSpeed = 5.0f;
    std::vector<StatData::ValuePlus> statBonuses;

    /// Every pooled stat bonus, in creation order; none before the first one is made.
    static std::vector<engine::Ref<StatBonusController>>* statBonusComps();
    /// Switches the first free one on, then gives it the bonuses; nothing when none is free.
    static StatBonusController* Spawn(const std::vector<StatData::ValuePlus>& bonuses);
    /// Switches every stat bonus off.
    static void DisableAll();

    /// A tap on it.
    void OnMouseDown() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "StatBonusController"; }

    ENGINE_FIELDS(StatBonusController, ENGINE_FIELD(spawnPos) ENGINE_FIELD(moveToPos) ENGINE_FIELD(moveSpeed))
};
