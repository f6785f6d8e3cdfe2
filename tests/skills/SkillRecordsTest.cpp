// The records a cast carries: a clone that shares the blow but not its target, the stats a spell
// reads from its target, a perk row that does not remember a failed template load, and the kind
// a perk's skillbook takes by its slot and by whether it came from the "Skills" screen.
#include <gtest/gtest.h>

#include "game/skills/CastSkillInfo.h"
#include "game/skills/CastSpellInfo.h"
#include "game/skills/PlayerSkillbooksLibrary.h"
#include "game/skills/SkillbookInfo.h"
#include "tests/battle/RunnerFixture.h"

namespace {

class SkillRecordsTest : public RunnerFixture {};

TEST_F(SkillRecordsTest, ACloneSharesTheBlowButKeepsItsOwnTarget) {
    CastSkillInfo cast;
    EXPECT_FLOAT_EQ(cast.mtpEffect, 1.0f);
    EXPECT_EQ(cast.skillId, SkillId::STACKABLE);
    EXPECT_FALSE(cast.dmgInfo);

    EnemyController* enemy = MakeEnemy(100.0f);
    cast.target = engine::Ref<engine::Transform>(knight->transform());
    cast.dmgInfo = std::make_shared<DamageInfo>();
    cast.dmgInfo->damage = 10.0f;

    std::shared_ptr<CastSkillInfo> copy = cast.Clone();
    copy->target = engine::Ref<engine::Transform>(enemy->transform());
    copy->mtpEffect = 0.5f;
    copy->dmgInfo->damage = 4.0f;

    EXPECT_EQ(cast.target.get(), knight->transform());
    EXPECT_FLOAT_EQ(cast.mtpEffect, 1.0f);
    EXPECT_FLOAT_EQ(cast.dmgInfo->damage, 4.0f) << "the blow is one record for both";
}

TEST_F(SkillRecordsTest, TargetStatsReadsTheKnightsOrTheEnemysBlock) {
    EnemyController* enemy = MakeEnemy(100.0f);
    CastSpellInfo spell;
    EXPECT_EQ(spell.TargetStats(), nullptr);

    spell.target = engine::Ref<engine::Transform>(knight->transform());
    EXPECT_EQ(spell.TargetStats(), knight->charStats());

    spell.target = engine::Ref<engine::Transform>(enemy->transform());
    EXPECT_EQ(spell.TargetStats(), enemy->charStats);

    spell.target = engine::Ref<engine::Transform>(engine::GameObject::Create("Rock")->transform());
    EXPECT_EQ(spell.TargetStats(), nullptr);
}

TEST_F(SkillRecordsTest, AFailedTemplateLoadIsTriedAgainNextTime) {
    SkillbookInfo row;
    row.skillPrefabPath = "Skillbooks/no_such_book";
    EXPECT_EQ(row.SkillbookPrefab(), nullptr);
    EXPECT_FALSE(row.skillbookPrefab);
    // A template without a skillbook on it is no skillbook either.
    row.skillPrefabPath = "Prefabs/Particles/HitMelee";
    EXPECT_EQ(row.SkillbookPrefab(), nullptr);
    row.Unload();
}

TEST_F(SkillRecordsTest, APerksSkillbookKindFollowsItsSlotAndWhetherItActsOnlyInSkillMode) {
    using C = SkillTypeCategory;
    using K = SkillType;
    struct Case {
        ArmorType armour;
        C category;
        K fromEquipment;  // a perk of an equipment upgrade: the staff binds it
        K fromScreen;     // the same perk chosen on the screen: its spell book binds it
    } cases[] = {
        {ArmorType::SHIELD, C::ATTACK_BIND, K::ATTACK_BIND, K::SKILL_ATTACK_BIND},
        {ArmorType::SHIELD, C::SELF_BIND, K::SELF_BIND, K::SKILL_SELF_BIND},
        {ArmorType::SHIELD, C::BEFORE_DMG_BIND, K::BEFORE_DMG_BIND, K::SKILL_BEFORE_DMG_BIND},
        {ArmorType::POTION, C::ATTACK_BIND, K::PRE_ATTACK_BIND, K::SKILL_PRE_ATTACK_BIND},
        {ArmorType::HELM, C::SELF_BIND, K::PRE_SELF_BIND, K::SKILL_PRE_SELF_BIND},
        {ArmorType::BODY, C::BEFORE_DMG_BIND, K::PRE_BEFORE_DMG_BIND, K::SKILL_PRE_BEFORE_DMG_BIND},
        {ArmorType::WEAPON, C::ATTACK_BIND, K::POST_ATTACK_BIND, K::SKILL_POST_ATTACK_BIND},
        {ArmorType::WEAPON, C::SELF_BIND, K::POST_SELF_BIND, K::SKILL_POST_SELF_BIND},
        {ArmorType::WEAPON, C::BEFORE_DMG_BIND, K::POST_BEFORE_DMG_BIND, K::SKILL_POST_BEFORE_DMG_BIND},
        {ArmorType::POTION, C::MELEE_SKILL, K::MELEE, K::MELEE},
        {ArmorType::WEAPON, C::MELEE_SKILL, K::MELEE, K::MELEE},
        // Values no table row names (a stale catalogue or save) give no kind.
        {static_cast<ArmorType>(5), C::ATTACK_BIND, K::NONE, K::NONE},
        {ArmorType::SHIELD, static_cast<C>(9), K::NONE, K::NONE},
    };
    for (const Case& c : cases) {
        SkillbookInfo info;
        info.category = c.category;
        for (bool screen : {false, true}) {
            PerkInfo perk(CharData::Stat::Type::BLOCK_HEAL, c.armour, screen);
            EXPECT_EQ(PlayerSkillbooksLibrary::GetSkillType(perk, info),
                      screen ? c.fromScreen : c.fromEquipment)
                << "armour " << static_cast<int>(c.armour) << ", category " << static_cast<int>(c.category)
                << (screen ? ", chosen on the screen" : ", from equipment");
        }
    }
    EXPECT_EQ(static_cast<int>(K::SKILL_BEFORE_DMG_BIND), 15) << "the kind numbers are stored in content";
    EXPECT_EQ(static_cast<int>(K::BEFORE_DMG_BIND), 6);
}

}  // namespace
