#pragma once
// The current ailments of one fighter (the knight or an enemy), their effects on its stat block
// and the tint they give its skeleton.
//
// Ailments expire: while the component is on, each one's inflictTime counts down by scaled frame
// time, and one at 0 or below is removed as ClearAilment would. The units switch the component off
// for the length of a knockback, which pauses the countdown. Without this a stun would keep the
// knight's charge and shield unusable for the rest of the route, and a poison would drain him to
// death.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/Ailment.h"

class EnemyController;
namespace engine {
class Skeleton;
}

class AilmentController : public CachedObject {
  public:
    /// The component sits on the knight.
    bool isPlayer = false;
    std::vector<Ailment> curAilments;
    std::vector<Ailment::Type> curAilmentTypes;
    /// Tint contributions; starts with white.
    std::vector<engine::Color> ailmentColours{engine::Color::white()};
    /// Stats a current Buff has raised on the knight.
    std::vector<CharData::Stat::Type> buffTypes;

    /// Adds a copy, or gives the first current one of the type the new time.
    void InflictAilment(const Ailment& ailment);
    /// InflictAilment for each in order; nothing without a list.
    void InflictAilments(const std::optional<std::vector<Ailment>>& ailments);
    void InflictAilments(const std::vector<Ailment>& ailments);
    /// Presets: a 1 s stun, a 3 s poison taking 1 health a second, a 3 s blindness.
    void InflictStun() { InflictAilment(Ailment(Ailment::Type::Stun, 1.0f)); }
    void InflictPoison();
    void InflictBlind() { InflictAilment(Ailment(Ailment::Type::Blind, 3.0f)); }
    /// The summed time left of the current stuns; above 0 the unit may not walk.
    float stopMoveTime() const;
    bool HasAilment(Ailment::Type type) const;
    /// Removes the first current ailment of that type and undoes its effect.
    void ClearAilment(Ailment::Type type);
    /// Removes every current ailment, first to last, then tints the skeleton white.
    void ClearAll();
    /// The tint colour a type adds, none for Blind and Buff.
    static std::optional<engine::Color> TintOf(Ailment::Type type);

    void Awake() override;
    void Update() override;
    std::string_view typeName() const override { return "AilmentController"; }

  private:
    void Add(const Ailment& ailment);
    void Remove(std::size_t index);
    void ApplyTint();
    std::shared_ptr<CharData::Stat> UnitStats();
    engine::Skeleton* UnitSkeleton();
    EnemyController* enemyComp();

    bool tryGetEnemy_ = false;
    engine::Ref<EnemyController> enemyComp_;
};
