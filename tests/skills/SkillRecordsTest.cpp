// The records a cast carries: a clone that shares the blow but not its target, the stats a spell
// reads from its target, and a perk row that does not remember a failed template load.
#include <gtest/gtest.h>

#include "game/skills/CastSkillInfo.h"
#include "game/skills/CastSpellInfo.h"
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

}  // namespace
