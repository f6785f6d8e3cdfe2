#pragma once
// Spell books: timed abilities with a cooldown. Activating one spawns a pooled spell effect and
// starts the countdown at once; a skillbook under the book is cast once or bound to the caster's
// skill chains while the effect runs. The book handles the end of each spawned effect by that
// effect's identity: an older effect still running when the book is activated again ends on its
// own, is released and unbinds only itself, while spawnedSpellEffect stays the newest.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "game/battle/ArmorInfo.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"
#include "game/records/DamageInfo.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/CastSpellInfo.h"
#include "game/skills/SpellEffect.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;
class IUnitWithWeapon;

class SpellBook : public CachedObject {
  public:
    enum class State : std::int32_t { Available = 0, Activated = 1, CoolDown = 2 };

    /// Raised after every change of state.
    engine::Event<SpellBook*> onSpellBookState;
    /// The remaining cooldown while counting down; 0 when the book becomes available.
    engine::Event<SpellBook*, float> OnCoolDown;
    float coolDown = 0.0f;
    float modCoolDown = 0.0f;
    engine::Ref<SpellEffect> spellEffectPrefab;
    /// The newest running effect; empty when none runs.
    engine::Ref<SpellEffect> spawnedSpellEffect;
    std::shared_ptr<CastSpellInfo> castSpellInfo;
    engine::Tween coolDownTween;
    State _curState = State::Available;
    UnitRef<IUnitWithWeapon> unitWithWeapon;
    UnitRef<IUnitWithHealth> unitWithHealth;
    engine::Ref<BaseSkillbook> skillbook;

    float CoolDown() const { return coolDown + modCoolDown; }
    void setCoolDown(float value) { coolDown = value; }
    State CurState() const { return _curState; }
    void setCurState(State value);
    /// The first skillbook on the book or its active children; looked up again once it is gone.
    BaseSkillbook* Skillbook();

    /// The book's handling of one of its effects ending.
    virtual void OnSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo, SpellEffect* effect);
    /// Activates on the unit when available.
    virtual void ActivateOnSelf(engine::Transform* target, std::shared_ptr<ArmorInfo> armorInfo);
    virtual void Activate(std::shared_ptr<CastSpellInfo> castSpellInfo);
    /// Ends a running effect and enters CoolDown.
    virtual void DoCoolDown();
    /// Ends every running effect and makes the book available at once.
    virtual void Deactivate();

    void SetAvailable() { setCurState(State::Available); }
    void SetCoolDown(float value) { OnCoolDown.Invoke(this, value); }
    /// The fragments' duration factor: 0 without equipment, else its durationMtp plus the stat
    /// block's duration bonus of the piece's kind.
    static float GetMtpDuration(const std::shared_ptr<ArmorInfo>& armorInfo,
                                const std::shared_ptr<CharData::Stat>& charStat);
    /// Casts or binds the book's skillbook for this activation.
    void DoSkillbook(const std::shared_ptr<CastSpellInfo>& castSpellInfo);
    /// Unbinds the skillbook when the last bound effect has ended.
    void SpawnedSpellEffect_onSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo,
                                              SpellEffect* effect);
    void UnitWithHealth_OnReceivedDamageEventHandler(DamageInfo& damageInfo);
    void UnitWithHealth_OnBeforeReceivedDamageEventHandler(DamageInfo& damageInfo);
    void Unit_OnAttackOpponentEventHandler(DamageInfo& dmgInfo);

    void Start() override;

    std::string_view typeName() const override { return "SpellBook"; }
    ENGINE_FIELDS(SpellBook, ENGINE_FIELD(coolDown) ENGINE_FIELD(spellEffectPrefab))

  protected:
    /// A pooled copy of the template; its end releases it to the pool.
    SpellEffect* SpawnEffect();
    void ReleaseEffect(SpellEffect* effect);
    /// Every effect of this book still running, oldest first.
    std::vector<engine::Ref<SpellEffect>> liveEffects_;

  private:
    void CastBoundSkillbook(DamageInfo& dmgInfo, bool ownerIsVictim);
    std::vector<engine::Ref<SpellEffect>> boundEffects_;
};

/// The knight's charge: counts the charged blows left.
class SpellBook_Charge : public SpellBook {
  public:
    std::int32_t _effect = 0;
    engine::Event<SpellBook_Charge*> OnActivatedEventHandler;

    std::int32_t effect() const { return _effect; }
    /// Ignored while no effect runs or when unchanged; never below 0.
    void setEffect(std::int32_t value);

    void OnSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo, SpellEffect* effect) override;
    void Activate(std::shared_ptr<CastSpellInfo> castSpellInfo) override {
        SpellBook::Activate(std::move(castSpellInfo));
    }
    void DoCoolDown() override;
    void Deactivate() override;

    void ChangeToDagger() { ChangeTo(0.5f, "Prefabs/ItemConfig/dagger_charge"); }
    void ChangeToSword() { ChangeTo(2.0f, "Prefabs/ItemConfig/sword_charge"); }
    void ChangeToHammer() { ChangeTo(2.5f, "Prefabs/ItemConfig/hammer_charge"); }
    void ChangeToMace() { ChangeTo(2.0f, "Prefabs/ItemConfig/mace_charge"); }
    static engine::Transform* GetCasterTransform(engine::Object* caster);
    /// The book's cast record.
    const std::shared_ptr<::CastSpellInfo>& GetCastSpellInfo() const { return castSpellInfo; }

    std::string_view typeName() const override { return "SpellBook_Charge"; }
    ENGINE_FIELDS(SpellBook_Charge, ENGINE_FIELDS_BASE(SpellBook))

  private:
    void ChangeTo(float seconds, const char* path);
    void EndCharge();
};

/// The knight's block: counts the blocks left and tells the knight of every change.
class SpellBook_Shield : public SpellBook {
  public:
    engine::Event<SpellBook_Shield*> onShieldUsed;
    std::int32_t _effect = 0;

    std::int32_t effect() const { return _effect; }
    /// As the charge's count, and every accepted write raises onShieldUsed.
    void setEffect(std::int32_t value);

    void OnSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo, SpellEffect* effect) override;
    void DoCoolDown() override;
    void Deactivate() override;

    std::string_view typeName() const override { return "SpellBook_Shield"; }
    ENGINE_FIELDS(SpellBook_Shield, ENGINE_FIELDS_BASE(SpellBook))

  private:
    void EndShield();
};

/// Timed stat bonuses: the effect is made as a child of the book, one buff per bonus, and the
/// countdown starts only when it is done.
class SpellBook_StatBonus : public SpellBook {
  public:
    void ActivateOnSelf(engine::Transform* target, const std::vector<StatData::ValuePlus>& statBonuses);
    using SpellBook::ActivateOnSelf;

    std::string_view typeName() const override { return "SpellBook_StatBonus"; }
    ENGINE_FIELDS(SpellBook_StatBonus, ENGINE_FIELDS_BASE(SpellBook))
};
