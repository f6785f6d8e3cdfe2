#pragma once
// A fighting unit's stat buffs, shields and knockback state.
#include <memory>

#include "engine/events/Event.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatBuffInfo.h"

class IUnitWithStatBuffs {
  public:
    engine::Event<> OnPreKnockback;
    engine::Event<> OnAddStatBuffs;
    /// Spelled so by the units' listeners.
    engine::Event<> OnRemoveStsatBuffs;

    virtual void AddStatBuff(std::shared_ptr<StatBuffInfo> statBuffInfo) = 0;
    virtual void RemoveStatBuff(const std::shared_ptr<StatBuffInfo>& statBuffInfo) = 0;
    /// The processed stat block (buffs applied), the one combat reads.
    virtual std::shared_ptr<CharData::Stat> GetCharStat() = 0;
    virtual bool HasShielded() = 0;
    virtual bool IsUnitKnockback() = 0;
    virtual bool IsBoss() = 0;

  protected:
    IUnitWithStatBuffs() = default;
    ~IUnitWithStatBuffs() = default;
};
