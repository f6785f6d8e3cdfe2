#pragma once
// Skill staffs: the component, on a child object of a unit, that holds the unit's skillbooks (its
// own children) and casts them. Enabled, the staff binds each owned skillbook of a bound type to
// the owner's attack and damage chains, one handler per chain stage however many skillbooks
// share it; a staff resets a skillbook before every cast it starts, so its casts are never
// refused for cooling. The owned list is rebuilt lazily after each addition, in hierarchy order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/frame/CachedObject.h"
#include "game/records/DamageInfo.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/CastSkillInfo.h"
#include "game/skills/UnitRef.h"

class IUnitWithHealth;
class IUnitWithWeapon;

class BaseSkillStaff : public CachedObject {
  public:
    engine::Ref<engine::Transform> owner;
    std::vector<engine::Ref<BaseSkillbook>> ownedSkillbooks;
    bool ownedSkillBooksChanged = true;
    engine::RoutineHandle castSkillCoroutine;
    /// Raised when a cast routine of the staff ends by itself.
    engine::Event<BaseSkillStaff&> OnFinishCastSkill;
    engine::Ref<BaseSkillbook> currentSkillbook;

    /// The active skillbooks on the staff and under it, depth first: the cast order.
    const std::vector<engine::Ref<BaseSkillbook>>& OwnedSkillbooks();
    /// The unit: the staff object's parent, looked up once.
    engine::Transform* Owner();

    void OnEnable() override;
    void OnDisable() override;
    /// Binds the owned skillbooks; every concrete staff has its own.
    virtual void InitSkillbooks();
    /// Moves the skillbook under the staff.
    virtual void AddSkillbook(BaseSkillbook* skillbook);
    virtual void StopCastCurrentSkill();
    virtual void RemoveAllSkillbooks() = 0;

    /// Ends every skill effect on the owner, inactive ones included.
    void ClearSkillEffect();
    /// The staff's cast routine.
    engine::Routine CastSkill(std::shared_ptr<CastSkillInfo> info);
    /// Adds a fresh skillbook loaded by name; nothing when the name is unknown.
    void AddSkillbook(const std::string& skillName);
    /// Owned skillbooks not cooling, not ATTACK_BIND, whose condition (when any) passes.
    std::vector<BaseSkillbook*> GetReadySkillbooks(const std::shared_ptr<CastSkillInfo>& info);
    void ResetSkillbooks();

  private:
    bool tryGetOwner_ = false;
};

class SatchelierStaff : public BaseSkillStaff {
  public:
    UnitRef<IUnitWithWeapon> unitWIthWeapon;
    UnitRef<IUnitWithHealth> unitWithHealth;

    IUnitWithWeapon* UnitWIthWeapon();
    IUnitWithHealth* UnitWithHealth();

    void InitSkillbooks() override;
    void AddSkillbook(BaseSkillbook* skillbook) override;
    using BaseSkillStaff::AddSkillbook;
    void RemoveAllSkillbooks() override;
    /// Casts every MELEE skillbook aimed at SELF on the owner, once a battle starts.
    void CastSelfBuffSkill();

    void UnitWIthWeapon_OnPreAttackOpponentEventHandler(DamageInfo& dmgInfo);
    void UnitWIthWeapon_OnAttackOpponentEventHandler(DamageInfo& dmgInfo);
    void UnitWIthWeapon_OnPostAttackOpponentEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnPreReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnPostReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnPreBeforeReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnBeforeReceivedDamageEventHandler(DamageInfo& dmgInfo);
    void UnitWithHealth_OnPostBeforeReceivedDamageEventHandler(DamageInfo& dmgInfo);

    std::string_view typeName() const override { return "SatchelierStaff"; }

  private:
    /// Received-damage stages: the owner is the victim.
    void CastSkills(DamageInfo& dmgInfo, SkillType skillType);
    /// Attack stages: the owner is the attacker.
    void CastSkills(engine::Transform* caster, engine::Transform* target, SkillType skillType,
                    DamageInfo& dmgInfo);
    /// Binds (bind true) or unbinds one type's handler.
    void Bind(SkillType type, bool bind);
};
