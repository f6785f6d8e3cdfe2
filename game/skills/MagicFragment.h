#pragma once
// Magic fragments: the timed changes a spell effect applies to its target. The effect starts each
// fragment's routine by the name "Activate" with the spell's record; the routine applies, waits on
// game time, reverts and reports done. An effect stopped early stops the routines and reverts
// every fragment itself; a revert without a held record does nothing, so a second one is harmless.
#include <memory>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/CharData.h"
#include "game/skills/CastSpellInfo.h"

class MagicFragment : public CachedObject {
  public:
    static constexpr const char* ACTIVATE_STR = "Activate";

    engine::Event<MagicFragment*> onActivatedDone;
    /// The record of the running activation; none while idle.
    std::shared_ptr<CastSpellInfo> castSpellInfo;

    /// Names the object after the fragment's type.
    void Awake() override;
    /// The base activation reports done at once.
    virtual engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo);
    virtual void RevertStatus() = 0;

    /// oriDuration times the record's mtpDuration, unless that is 0.
    static float GetDuration(float oriDuration, const std::shared_ptr<CastSpellInfo>& castSpellInfo);
};

/// Does nothing for its duration: the length of a spell that only needs to last.
class BaseState : public MagicFragment {
  public:
    float duration = 0.0f;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override { castSpellInfo.reset(); }

    std::string_view typeName() const override { return "BaseState"; }
    ENGINE_FIELDS(BaseState, ENGINE_FIELD(duration))
};

/// Heals the target once: healValue, or that share of its maximum health; the knight drinking
/// with a potion equipped heals by the potion's healing instead.
class Heal : public MagicFragment {
  public:
    float duration = 0.0f;
    float healValue = 0.0f;
    bool isPercent = false;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override { castSpellInfo.reset(); }
    /// The amount this fragment heals the record's target by.
    float HealAmount(const std::shared_ptr<CastSpellInfo>& castSpellInfo);

    std::string_view typeName() const override { return "Heal"; }
    ENGINE_FIELDS(Heal, ENGINE_FIELD(duration) ENGINE_FIELD(healValue) ENGINE_FIELD(isPercent))
};

/// A timed change of one stat of the target (also the stat-bonus spell's carrier).
class Buff_Stat : public MagicFragment {
  public:
    float duration = 0.0f;
    CharData::Stat::Type statType = CharData::Stat::Type::Attack;
    float value = 0.0f;
    bool isPercent = false;

    engine::Routine Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override;
    void RevertStatus() override;

    std::string_view typeName() const override { return "Buff_Stat"; }
    ENGINE_FIELDS(Buff_Stat,
                  ENGINE_FIELD(duration) ENGINE_FIELD(statType) ENGINE_FIELD(value) ENGINE_FIELD(isPercent))

  private:
    bool targetIsKnight_ = false;
};
