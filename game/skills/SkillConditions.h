#pragma once
// Cast conditions: an optional component on a skillbook's object that lets an enemy cast it only
// while a test on the caster holds. A condition tests at most once per scan interval (game time);
// asking within the interval answers false without testing.
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/skills/CastSkillInfo.h"
#include "game/skills/UnitRef.h"

class BaseSkillbook;
class IUnitWithHealth;

class BaseSkillCond : public engine::Behaviour {
  public:
    float scanInterval = 1.0f;
    bool canScan = true;
    engine::Ref<BaseSkillbook> thisSkillbook;

    void Awake() override;
    /// Closes the scan window for scanInterval seconds.
    virtual engine::Routine SetCanScanToTrue();
    virtual bool CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) = 0;
    virtual void Reset() = 0;

    /// False while the window is closed; otherwise closes it and runs the test.
    bool ShouldCastSkill(const std::shared_ptr<CastSkillInfo>& info);

    ENGINE_FIELDS(BaseSkillCond, ENGINE_FIELD(scanInterval))
};

/// The caster's health is below lowHp.
class HpBasedSpellCond : public BaseSkillCond {
  public:
    float lowHp = 50.0f;
    UnitRef<IUnitWithHealth> unit;
    float initTime = -1.0f;

    bool CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) override;
    void Reset() override { initTime = -1.0f; }
    void OnEnable() override { Reset(); }
    void OnDisable() override { Reset(); }

    std::string_view typeName() const override { return "HpBasedSpellCond"; }
    ENGINE_FIELDS(HpBasedSpellCond, ENGINE_FIELDS_BASE(BaseSkillCond) ENGINE_FIELD(lowHp))
};

/// The caster's health is below lowHpPercent of its maximum.
class HpPercentBasedSpellCond : public BaseSkillCond {
  public:
    float lowHpPercent = 50.0f;
    UnitRef<IUnitWithHealth> unit;
    float initTime = -1.0f;

    bool CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) override;
    void Reset() override { initTime = -1.0f; }
    void OnEnable() override { Reset(); }
    void OnDisable() override { Reset(); }

    std::string_view typeName() const override { return "HpPercentBasedSpellCond"; }
    ENGINE_FIELDS(HpPercentBasedSpellCond, ENGINE_FIELDS_BASE(BaseSkillCond) ENGINE_FIELD(lowHpPercent))
};

/// The knight stands strictly between minDist and nearDist from the caster (horizontally).
class PlayerNearSpellCond : public BaseSkillCond {
  public:
    float nearDist = 200.0f;
    float minDist = 0.0f;

    bool CheckCastSpellCond(const std::shared_ptr<CastSkillInfo>& info) override;
    void Reset() override {}

    std::string_view typeName() const override { return "PlayerNearSpellCond"; }
    ENGINE_FIELDS(PlayerNearSpellCond,
                  ENGINE_FIELDS_BASE(BaseSkillCond) ENGINE_FIELD(nearDist) ENGINE_FIELD(minDist))
};
