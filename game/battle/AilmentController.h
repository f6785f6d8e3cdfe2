#pragma once
// The current ailments of one fighter (the knight or an enemy) and their effects on its stat
// block. So far it carries what blows inflict: adding an ailment (a second one of a current type
// only takes the new time), the stun's stop time and the type test.
#include <optional>
#include <string_view>
#include <vector>

#include "game/battle/Ailment.h"
#include "game/frame/CachedObject.h"

class AilmentController : public CachedObject {
  public:
    /// The component sits on the knight.
    bool isPlayer = false;
    std::vector<Ailment> curAilments;
    std::vector<Ailment::Type> curAilmentTypes;
    /// Stats a current Buff has raised on the knight.
    std::vector<CharData::Stat::Type> buffTypes;

    /// Adds a copy, or gives the first current one of the type the new time.
    void InflictAilment(const Ailment& ailment);
    /// InflictAilment for each in order; nothing without a list.
    void InflictAilments(const std::optional<std::vector<Ailment>>& ailments);
    void InflictAilments(const std::vector<Ailment>& ailments);
    /// The summed time of the current stuns; above 0 the unit may not walk.
    float stopMoveTime() const;
    bool HasAilment(Ailment::Type type) const;

    void Awake() override;
    std::string_view typeName() const override { return "AilmentController"; }

  private:
    void Add(const Ailment& ailment);
    std::shared_ptr<CharData::Stat> UnitStats();
};
