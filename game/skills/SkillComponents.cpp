#include "game/skills/SkillComponents.h"

#include "engine/registry/ComponentRegistry.h"
#include "game/skills/BaseSkillEffect.h"
#include "game/skills/BaseSkillStaff.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/MagicFragment.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/SkillPerkController.h"
#include "game/skills/SkillAnimators.h"
#include "game/skills/SkillConditions.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillbookLibrary.h"
#include "game/skills/SpellBook.h"
#include "game/skills/SpellEffect.h"
#include "game/skills/SpellParticles.h"
#include "game/skills/UISkillController.h"

void RegisterSkillComponents(engine::ComponentRegistry& registry) {
    registry.Register<BaseSkillbook>("BaseSkillbook");
    registry.Register<ChannelSkillbook>("ChannelSkillbook").Base("BaseSkillbook");
    registry.Register<MeleeSkillbook>("MeleeSkillbook").Base("BaseSkillbook");
    registry.Register<SkillbookLibrary>("SkillbookLibrary");
    registry.Register<BaseSkillEffect>("BaseSkillEffect");
    registry.Register<SkillSystem::ParticleSystemAnimator>("ParticleSystemAnimator");
    registry.Register<SkillSystem::SkeletonAnimator>("SkeletonAnimator");
    registry.Register<SatchelierStaff>("SatchelierStaff");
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
    registry.Register<SkillController>("SkillController");
    registry.Register<PlayerSkillbooksLibrary>("PlayerSkillbooksLibrary");
    registry.Register<SkillPerkController>("SkillPerkController");
    registry.Register<UISkillController>("UISkillController");
}
