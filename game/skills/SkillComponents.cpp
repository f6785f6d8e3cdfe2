/*
 * Tells the engine's component registry which skill classes exist, tying each C++ type to the text
 * name it is registered under. One function does it in a single pass: a Register call names a
 * type, and Base or Method chained to it adds the name of a parent or of a callable member. The
 * calls run from top to bottom, and each name given to Base belongs to a type registered further
 * up. The function keeps no state of its own; everything goes into the registry passed in. The
 * names are plain string literals, so the compiler can't check them against the classes.
 */
#include "game/skills/SkillComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/skills/Barrier.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/BlockHeal.h"
#include "game/skills/BlowWindSkillbook.h"
#include "game/skills/BuffUnitStat.h"
#include "game/skills/Buff_Knockback.h"
#include "game/skills/CastEffectWhenAttack.h"
#include "game/skills/CastPoisonSkillbook.h"
#include "game/skills/ChangeProjectile.h"
#include "game/skills/DamageOverTime.h"
#include "game/skills/DrillSkillbook.h"
#include "game/skills/EnemyBackAway.h"
#include "game/skills/InterruptAble.h"
#include "game/skills/KnockbackPower.h"
#include "game/skills/LifeDrain.h"
#include "game/skills/MagicFragment.h"
#include "game/skills/MultiRangeSkillbook.h"
#include "game/skills/OneTimeDamage.h"
#include "game/skills/PlayCustomAnim.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/RangeSkillbook.h"
#include "game/skills/RapidFireSkillbook.h"
#include "game/skills/RareRarovShotBombSkillbook.h"
#include "game/skills/RunBackwardBasedDuration.h"
#include "game/skills/ShootLaserSkillbook.h"
#include "game/skills/SkillAnimators.h"
#include "game/skills/SkillConditions.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/SkillbookLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/SpellEffect.h"
#include "game/skills/SpellParticles.h"
#include "game/skills/SplashSkillbook.h"
#include "game/skills/UISkillController.h"
#include "game/skills/UISkillPerk.h"
#include "game/skills/UISkillPerkSlot.h"

void RegisterSkillComponents(engine::ComponentRegistry& registry) {
    // Root of the skillbook entries, which link to it directly or through others.
    // BlowWindSkillbook, for example, names RapidFireSkillbook, which names ChannelSkillbook,
    // which names BaseSkillbook. Renaming this string means changing the Base strings that repeat
    // it.
    registry.Register<BaseSkillbook>("BaseSkillbook");
    registry.Register<ChannelSkillbook>("ChannelSkillbook").Base("BaseSkillbook");
    registry.Register<MeleeSkillbook>("MeleeSkillbook").Base("BaseSkillbook");
    registry.Register<SkillbookLibrary>("SkillbookLibrary");
    registry.Register<BaseSkillEffect>("BaseSkillEffect");
    // The registered name leaves out the SkillSystem namespace, so this string and the next differ
    // from the qualified C++ names.
    registry.Register<SkillSystem::ParticleSystemAnimator>("ParticleSystemAnimator");
    registry.Register<SkillSystem::SkeletonAnimator>("SkeletonAnimator");
    registry.Register<SatchelierStaff>("SatchelierStaff");
    // The three cast conditions name no base: their common C++ parent BaseSkillCond is abstract
    // and is not registered here. Each string equals what the class returns from typeName, so a
    // rename has to touch both to keep them equal.
    registry.Register<HpBasedSpellCond>("HpBasedSpellCond");
    registry.Register<HpPercentBasedSpellCond>("HpPercentBasedSpellCond");
    registry.Register<PlayerNearSpellCond>("PlayerNearSpellCond");
    registry.Register<SpellBook>("SpellBook");
    registry.Register<SpellBook_Charge>("SpellBook_Charge").Base("SpellBook");
    registry.Register<SpellBook_Shield>("SpellBook_Shield").Base("SpellBook");
    registry.Register<SpellBook_StatBonus>("SpellBook_StatBonus").Base("SpellBook");
    registry.Register<SpellEffect>("SpellEffect");
    registry.Register<SpellEffect_StatBonus>("SpellEffect_StatBonus").Base("SpellEffect");
    registry.Register<BaseState>("BaseState");
    registry.Register<Heal>("Heal");
    registry.Register<Buff_Stat>("Buff_Stat");
    registry.Register<SpellParticles>("SpellParticles");
    registry.Register<SpawnParticlesListener>("SpawnParticlesListener");
    // Registering the type adds no controller to SkillController::skills(); each instance enters
    // that list in its own Awake.
    registry.Register<SkillController>("SkillController");
    registry.Register<DrillSkillbook>("DrillSkillbook").Base("BaseSkillbook");
    registry.Register<RangeSkillbook>("RangeSkillbook").Base("ChannelSkillbook");
    registry.Register<MultiRangeSkillbook>("MultiRangeSkillbook").Base("ChannelSkillbook");
    registry.Register<SplashSkillbook>("SplashSkillbook").Base("ChannelSkillbook");
    registry.Register<RareRarovShotBombSkillbook>("RareRarovShotBombSkillbook").Base("ChannelSkillbook");
    // This name is also compared as text: the content check runs its event name test just on a
    // book whose typeName equals "RapidFireSkillbook". Changing the type name without that
    // comparison would switch the test off with no compile error.
    registry.Register<RapidFireSkillbook>("RapidFireSkillbook").Base("ChannelSkillbook");
    registry.Register<BlowWindSkillbook>("BlowWindSkillbook").Base("RapidFireSkillbook");
    registry.Register<CastPoisonSkillbook>("CastPoisonSkillbook").Base("RapidFireSkillbook");
    registry.Register<ShootLaserSkillbook>("ShootLaserSkillbook").Base("RapidFireSkillbook");
    registry.Register<OneTimeDamage>("OneTimeDamage");
    registry.Register<OneTimeDamageInfoBasedDamage>("OneTimeDamageInfoBasedDamage");
    registry.Register<OneTimeUnitStatBasedDamage>("OneTimeUnitStatBasedDamage");
    registry.Register<OneTimeWeaponPercentDamage>("OneTimeWeaponPercentDamage");
    registry.Register<DamageOverTime>("DamageOverTime");
    registry.Register<LifeDrain>("LifeDrain");
    registry.Register<SuckBlood>("SuckBlood");
    registry.Register<BuffUnitStat>("BuffUnitStat");
    registry.Register<ActiveBuffUnitStat>("ActiveBuffUnitStat").Base("BuffUnitStat");
    registry.Register<PassiveBuffUnitStat>("PassiveBuffUnitStat").Base("BuffUnitStat");
    registry.Register<KnockbackPower>("KnockbackPower");
    registry.Register<InterruptAble>("InterruptAble");
    registry.Register<ChangeProjectile>("ChangeProjectile");
    registry.Register<PlayerSkillbooksLibrary>("PlayerSkillbooksLibrary");
    registry.Register<SkillPerkController>("SkillPerkController");
    registry.Register<UISkillController>("UISkillController");
    // The content check walks these four trigger types one by one and handles each as a
    // SkillFragment, a parent that is not registered here and so is not given as Base. A new
    // trigger type that derives from none of the four needs a loop of its own there to be checked.
    registry.Register<CastEffectWhenAttack>("CastEffectWhenAttack");
    registry.Register<CastEffectWhenDamaged>("CastEffectWhenDamaged");
    registry.Register<CastEffectWhenUnitBindTriggered>("CastEffectWhenUnitBindTriggered");
    registry.Register<PassiveCastSkill>("PassiveCastSkill");
    registry.Register<BlockHeal>("BlockHeal");
    registry.Register<DodgeHeal>("DodgeHeal");
    registry.Register<FlipSprite>("FlipSprite");
    registry.Register<PlayCustomAnim>("PlayCustomAnim");
    registry.Register<SpawnParticles>("SpawnParticles");
    registry.Register<IncreaseParticleStack>("IncreaseParticleStack");
    registry.Register<PosObjectBasedOnHPBar>("PosObjectBasedOnHPBar");
    registry.Register<RunBackwardBasedDuration>("RunBackwardBasedDuration");
    registry.Register<RunBackwardBasedDistance>("RunBackwardBasedDistance").Base("RunBackwardBasedDuration");
    registry.Register<Barrier>("Barrier");
    registry.Register<Buff_Knockback>("Buff_Knockback");
    registry.Register<Buff_MoveMulti>("Buff_MoveMulti");
    registry.Register<Buff_Movement>("Buff_Movement");
    registry.Register<Empower>("Empower");
    registry.Register<EnemyBackAway>("EnemyBackAway");
    registry.Register<EnemyShoot>("EnemyShoot");
    registry.Register<EnemyStateChange>("EnemyStateChange");
    registry.Register<Reflect>("Reflect");
    registry.Register<Regen>("Regen");
    registry.Register<Undying>("Undying");
    registry.Register<Unstoppable>("Unstoppable");
    // The one entry with callable members: each Method pairs a text name with a member pointer,
    // and the three calls chain onto the same registration. Renaming a handler in C++ forces a
    // change to the pointer but not to the string, so the registered name stays as it was unless
    // it is edited too.
    registry.Register<UISkillPerk>("UISkillPerk")
        .Method("ChargeTabButtonClicked", &UISkillPerk::ChargeTabButtonClicked)
        .Method("BlockTabButtonClicked", &UISkillPerk::BlockTabButtonClicked)
        .Method("CloseButtonClicked", &UISkillPerk::CloseButtonClicked);
    registry.Register<UISkillPerkSlot>("UISkillPerkSlot");
}
