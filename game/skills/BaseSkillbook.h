#pragma once
// The base of every skillbook: one castable skill of a unit. A cast spawns the skill effect under
// the target's "SpellEffects", optionally plays a cast animation whose skill trigger releases the
// effect, and then cools down on real time (the settings pause does not hold it). A skillbook
// listens to its animator's trigger and clears its flag before the animator plays, so an animator
// that triggers inside Play (the particle one) releases the cast at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/CharData.h"
#include "game/skills/CastSkillInfo.h"
#include "game/skills/SkillAnimators.h"
#include "game/skills/SkillType.h"
#include "game/skills/UnitRef.h"

class BaseSkillCond;
class BaseSkillEffect;
class DamageInfo;
class IUnitWithHealth;

class BaseSkillbook : public CachedObject {
  public:
    SkillId skillId = SkillId::STACKABLE;
    SkillType skillType = SkillType::NONE;
    /// The effect template; the first one among the skillbook's children when not set.
    engine::Ref<BaseSkillEffect> skillEffectPrefab;
    SkillTargetType targetType = SkillTargetType::SELF;
    /// Seconds of real time after a cast.
    float coolDown = 10.0f;
    /// Seconds of game time before a cast takes effect.
    float delay = 0.0f;
    bool enableSkillbook = true;
    engine::Ref<SkillSystem::BaseAnimator> castSkillAnimator;
    bool animSkillTriggered = false;
    bool isCoolDowning = false;
    engine::Tween coolDownTween;
    /// The latest cast request.
    std::shared_ptr<CastSkillInfo> castSkillInfo;
    CharData::Stat::Type perkType = CharData::Stat::Type::Emptiness;
    engine::Ref<BaseSkillCond> skillCond;

    /// The cast condition on the skillbook's own object, looked up once.
    BaseSkillCond* SkillCond();
    bool IsCoolDowning() const { return isCoolDowning; }
    SkillTargetType TargetType() const { return targetType; }
    SkillType getSkillType() const { return skillType; }
    void setSkillType(SkillType type) { skillType = type; }
    BaseSkillEffect* SkillEffectPrefab();
    CharData::Stat::Type PerkType() const { return perkType; }
    void setPerkType(CharData::Stat::Type type) { perkType = type; }

    /// The cast routine.
    virtual engine::Routine Activate(std::shared_ptr<CastSkillInfo> info);
    /// A pooled copy of the effect template, live under the container at local zero.
    virtual BaseSkillEffect* SpawnAndAttachToTarget(engine::Transform* target,
                                                    BaseSkillEffect* skillEffectPrefab,
                                                    engine::Transform* targetSpellEffectTransform);
    virtual void OnSkillTriggeredEventHandler(const SkillSystem::AnimTriggerInfo& animTriggerInfo);
    /// Fills in the skillbook, the effect template and the id; returns the same record.
    virtual std::shared_ptr<CastSkillInfo> GenerateCastSkillInfo(std::shared_ptr<CastSkillInfo> info);
    virtual void ModifySkillbookStat(const std::string& parameters);
    /// Drops a pending cooldown without running it: ready again.
    virtual void DisableStep();
    /// Stops the skillbook's routines and its animator, then the disable step.
    virtual void ResetSkillbook();
    /// Plays the cast animation and waits for its skill trigger.
    engine::Routine PlayAnim(std::function<void()> OnComplete);

    void OnDisable() override { DisableStep(); }

    std::string_view typeName() const override { return "BaseSkillbook"; }
    ENGINE_FIELDS_DECLARE(BaseSkillbook);

  protected:
    /// Steps 6 to 11 of a cast: clear like effects, spawn, wait for the trigger, start the
    /// effect, wait the rest of the animation. Ends early when the animation wait was stopped.
    engine::Routine CastOnTarget(std::shared_ptr<CastSkillInfo> info, std::shared_ptr<bool> completed);
    /// The cooldown delayed call.
    void StartCoolDown();
    /// Plays the cast animation (when there is one) and waits for its trigger; *elapsed gets the
    /// game time the wait took, *triggered stays false when a reset stopped the wait.
    engine::Routine WaitForCastTrigger(std::shared_ptr<float> elapsed, std::shared_ptr<bool> triggered);
    /// Waits what is left of the cast animation after `elapsed` seconds.
    engine::Routine WaitAnimRest(float elapsed);
    /// The opening most variants share: stores the request; false (refused) when disabled or
    /// cooling, else marks the skillbook cooling. The caller then waits the delay.
    bool BeginCast(const std::shared_ptr<CastSkillInfo>& info);

  private:
    bool tryGetSkillCond_ = false;
};

/// A skillbook with an optional channel phase before the effect, broken by a blow to the caster.
/// Its cooldown starts before the work.
class ChannelSkillbook : public BaseSkillbook {
  public:
    float channelDuration = 0.0f;
    engine::Ref<SkillSystem::BaseAnimator> channelAnim;
    /// Cast on the caster when the channel is broken; may be empty.
    engine::Ref<BaseSkillEffect> skillEffectWhenInterupt;
    UnitRef<IUnitWithHealth> unitWithHealth;

    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;
    engine::Routine DoChanneling(std::shared_ptr<CastSkillInfo> info);
    void ChannelSkillbook_OnReceivedDamageEventHandler(DamageInfo& damageInfo);

    std::string_view typeName() const override { return "ChannelSkillbook"; }
    ENGINE_FIELDS_DECLARE(ChannelSkillbook);
};

/// The plain melee skillbook: the base cast run on its own object, so a reset also stops it.
class MeleeSkillbook : public BaseSkillbook {
  public:
    engine::Routine Activate(std::shared_ptr<CastSkillInfo> info) override;

    std::string_view typeName() const override { return "MeleeSkillbook"; }
    ENGINE_FIELDS(MeleeSkillbook, ENGINE_FIELDS_BASE(BaseSkillbook))

  private:
    engine::Routine BaseActivate(std::shared_ptr<CastSkillInfo> info) {
        return BaseSkillbook::Activate(std::move(info));
    }
};
