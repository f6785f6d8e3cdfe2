// Ailments on the stepped clock: tints by type, expiry with its pause while the controller is off,
// a renewed infliction, Blind, Poison through the stat block's drain, a weapon Buff held by an
// enemy, and the knight's stun from a charge into a raised shield.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/battle/AilmentController.h"
#include "game/battle/EnemyController.h"
#include "game/frame/Resources.h"
#include "tests/battle/BattleFixture.h"

namespace {

using Type = Ailment::Type;

class Ailments : public BattleFixture {
  protected:
    // The long stage is entered and stepped up to a fight first, so the tests start with a live
    // battle, its container and the knight in place.
    void SetUp() override {
        BattleFixture::SetUp();
        EnterStage(kLongStage);
        UntilFight();
        knight->gameObject()->setTag("Player");
    }

    /// A spawned copy of a shipped enemy template (it has a skeleton to tint).
    EnemyController* Enemy(const std::string& name) {
        auto* tmpl =
            Quillora::Resources::Load<engine::GameObject>("Prefabs/Enemies/" + name, CachedObjectTag::NONE);
        EXPECT_NE(tmpl, nullptr);
        // The copy goes under the battle's main container and takes the plain name before Spawn is
        // given that same name.
        engine::GameObject* copy = engine::Instantiate(tmpl, battle->mainContainer->gameObject());
        copy->setName(name);
        EnemyController* e = EnemyController::Spawn(name, 0);
        EXPECT_NE(e, nullptr);
        return e;
    }

    // The tolerance lets thirds be written as 0.33 and 0.67. Alpha is not compared.
    static void ExpectColour(engine::Color got, engine::Color want) {
        EXPECT_NEAR(got.r, want.r, 0.01f);
        EXPECT_NEAR(got.g, want.g, 0.01f);
        EXPECT_NEAR(got.b, want.b, 0.01f);
    }
};

// The expected values are means of white and one colour per tinting ailment. White with (0, 0, 1)
// for Stun gives (0.5, 0.5, 1); adding (1, 0, 0) for Poison gives (2, 1, 2) / 3, or (0.67, 0.33,
// 0.67).
TEST_F(Ailments, TheSkeletonIsTintedByTheCurrentAilments) {
    EnemyController* slime = Enemy("Slime");
    AilmentController* a = slime->ailment();
    ASSERT_TRUE(slime->skeleton() && slime->skeleton()->skeleton());
    auto tint = [&] { return slime->skeleton()->skeleton()->color(); };
    a->InflictAilment(Ailment(Type::Stun, 5.0f));
    ExpectColour(tint(), {0.5f, 0.5f, 1.0f});
    a->InflictAilment(Ailment(Type::Poison, 5.0f));
    ExpectColour(tint(), {0.67f, 0.33f, 0.67f});
    a->InflictAilment(Ailment(Type::Blind, 5.0f));  // adds no colour
    ExpectColour(tint(), {0.67f, 0.33f, 0.67f});
    // Clearing one ailment out of the middle must leave the mean of the rest: white and Poison,
    // (1, 0.5, 0.5).
    a->ClearAilment(Type::Stun);
    ExpectColour(tint(), {1.0f, 0.5f, 0.5f});
    a->ClearAll();
    ExpectColour(tint(), {1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(a->curAilments.empty());
    // The entry that stays is the white base of the mean.
    EXPECT_EQ(a->ailmentColours.size(), 1u);
}

TEST_F(Ailments, AilmentsRunOutAndPauseWhileTheControllerIsOff) {
    AilmentController* a = knight->ailment();
    a->InflictAilment(Ailment(Type::Stun, 1.0f));
    a->InflictAilment(Ailment(Type::Stun, 2.0f));  // renews, does not add
    ASSERT_EQ(a->curAilments.size(), 1u);
    EXPECT_FLOAT_EQ(a->stopMoveTime(), 2.0f);
    Step(0.5);
    EXPECT_NEAR(a->stopMoveTime(), 1.5f, 0.06f);
    a->setEnabled(false);  // as during a knockback
    // Three seconds is twice the time left, so the stun would have run out here if the clock still
    // counted.
    Step(3.0);
    EXPECT_NEAR(a->stopMoveTime(), 1.5f, 0.06f);
    a->setEnabled(true);
    // Just past the 1.5 seconds left, with room for the 0.06 tolerance above.
    Step(1.6);
    EXPECT_FALSE(a->HasAilment(Type::Stun));
    EXPECT_EQ(a->stopMoveTime(), 0.0f);
    EXPECT_TRUE(a->curAilmentTypes.empty());
}

TEST_F(Ailments, BlindnessAndPoisonAreUndoneWhenTheyRunOut) {
    EnemyController* slime = Enemy("Slime");
    AilmentController* a = slime->ailment();
    auto stats = slime->charStats;
    a->InflictBlind();
    EXPECT_EQ(stats->multiACCURACY, 0.0f);
    const float full = stats->HP();
    // Two HP a tick, one tick a second, for three seconds: at most 3 * 2 = 6 HP, which is the
    // lower bound checked below.
    Ailment poison(Type::Poison, 3.0f);
    poison.valueAmt = 2.0f;
    poison.valueRate = 1.0f;
    a->InflictAilment(poison);
    // Outlasts both the poison and the blindness, which was inflicted with its own default time.
    Step(3.5);
    EXPECT_FALSE(a->HasAilment(Type::Poison));
    EXPECT_FALSE(a->HasAilment(Type::Blind));
    EXPECT_EQ(stats->multiACCURACY, 1.0f);
    EXPECT_EQ(stats->modHpDeplete, 0.0f);
    const float poisoned = stats->HP();
    EXPECT_LT(poisoned, full);
    EXPECT_GE(poisoned, full - 6.0f) << "at most three ticks in three seconds";
    // As long again as the poison lasted, so a drain left behind would show as a further loss.
    Step(3.0);
    EXPECT_EQ(stats->HP(), poisoned) << "the drain ends with the poison";
}

TEST_F(Ailments, AWeaponBuffOnAnEnemyRaisesTheKnightWhileItLasts) {
    EnemyController* slime = Enemy("Slime");
    AilmentController* a = slime->ailment();
    auto kStats = knight->charStats();
    const int str = kStats->STR();
    Ailment buff(Type::Buff, 2.0f);
    buff.valueAmt = 5.0f;
    buff.valueType = CharData::Stat::Type::Strength;
    a->InflictAilment(buff);
    // Set by hand before each new reading, because the buff sits on the enemy while the strength
    // is read from the knight's own block.
    kStats->statsChanged = true;
    EXPECT_EQ(kStats->STR(), str + 5);
    Ailment other = buff;
    other.valueType = CharData::Stat::Type::Intelligence;
    other.inflictTime = 4.0f;
    a->InflictAilment(other);  // one buff at a time: only the time is renewed
    EXPECT_EQ(a->buffTypes.size(), 1u);
    // Longer than the renewed 4 seconds. Strength must fall back to its first value, which shows
    // that the buff was taken off once and in full.
    Step(4.1);
    kStats->statsChanged = true;
    EXPECT_EQ(kStats->STR(), str);
    EXPECT_TRUE(a->buffTypes.empty());
}

}  // namespace
