#pragma once
// A spell effect: the pooled copy a spell book spawns. It starts every magic fragment with the
// spell's record and is done when each has reported; deactivated early, it stops and reverts them
// and reports done at once.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/StatData.h"
#include "game/skills/CastSpellInfo.h"
#include "game/skills/MagicFragment.h"

class SpellEffect : public CachedObject {
  public:
    static constexpr const char* ACTIVATE_STR = MagicFragment::ACTIVATE_STR;

    /// Raised when every fragment has reported, or on Deactivate; the effect itself comes along,
    /// so a book tells its older effect's end from its newer one's.
    engine::Event<const std::shared_ptr<CastSpellInfo>&, SpellEffect*> onSpellEffectDone;
    std::vector<engine::Ref<MagicFragment>> _magicFragments;
    int magicFragmentActivateCount = 0;
    std::shared_ptr<CastSpellInfo> castSpellInfo;

    /// Every magic fragment on the object and its active children, gathered on first read.
    const std::vector<engine::Ref<MagicFragment>>& MagicFragments();

    virtual void Activate(std::shared_ptr<CastSpellInfo> castSpellInfo);
    virtual void Deactivate();
    void OnActivatedDone(MagicFragment* magicFragment);

    std::string_view typeName() const override { return "SpellEffect"; }

  private:
    bool gathered_ = false;
    std::vector<std::pair<engine::Ref<MagicFragment>, engine::RoutineHandle>> running_;
};

/// The stat-bonus spell's effect: one stat buff per bonus, the template's own and copies of it.
class SpellEffect_StatBonus : public SpellEffect {
  public:
    engine::Ref<Buff_Stat> buffStat;

    void AssignStatBonuses(const std::vector<StatData::ValuePlus>& statBonuses);

    std::string_view typeName() const override { return "SpellEffect_StatBonus"; }
    ENGINE_FIELDS(SpellEffect_StatBonus, ENGINE_FIELD(buffStat))
};
