// The fighter stat block: figures, caches, HP rules, blows, the depletion tick and layer writers.
#include <gtest/gtest.h>

#include <sstream>

#include "StatFixtures.h"
#include "engine/json/Json.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/PrintStats.h"
#include "game/playerdata/StatData.h"
#include "support/EngineFixture.h"

using Stat = CharData::Stat;
using Type = CharData::Stat::Type;
using stat_fixtures::Block;
using stat_fixtures::Knight;

namespace {

using StatBlockTest = testing_support::EngineFixture;

// Builds stat blocks from short catalogue lists and compares the figures they compute with numbers
// worked out by hand. A figure starts from its catalogue value, cached on first read, and is
// changed by layers such as mod, add and multi, by attributes and, for the knight, by level.
// Health and the armour counter are running state: Init sets them up, then setHP, Attacked and
// DepleteHP change them, so tests of blows call Init first and set flags or counters afterwards.
// Tests that only read figures can skip Init.
TEST_F(StatBlockTest, KnightFiguresCountLevelZeroAsOneAndEnemiesIgnoreLevel) {
    auto knight = Knight(true);
    // The enemy block below shows the part without level, 15. Each knight level adds 0.5 and level
    // 0 counts as 1, so this is 15 + 0.5; at level 3 it is 15 + 1.5 = 16.5.
    EXPECT_FLOAT_EQ(knight->ATK(), 15.5f);
    // Here a level is worth 20 on top of the enemy's 136: 136 + 20 = 156, and 136 + 60 = 196 at
    // level 3.
    EXPECT_FLOAT_EQ(knight->MAXHP(), 156.0f);
    knight->LEVEL = 3;
    EXPECT_FLOAT_EQ(knight->ATK(), 16.5f);
    EXPECT_FLOAT_EQ(knight->MAXHP(), 196.0f);

    auto enemy = Knight(false);
    enemy->LEVEL = 3;
    EXPECT_FLOAT_EQ(enemy->ATK(), 15.0f);
    EXPECT_FLOAT_EQ(enemy->MAXHP(), 136.0f);
}

TEST_F(StatBlockTest, AttributesRoundByTheIntRule) {
    // STR = Int((base + Int(mod) + add) x multi), with base 1 so multi is the value rounded.
    struct Case {
        // Halves go to the even neighbour, so 1.5 and 2.5 both give 2 while 3.5 gives 4. A small
        // positive value does not vanish: 0.3 gives 1, but -0.4 gives 0.
        float multi;
        int expected;
    } cases[] = {{0.3f, 1}, {0.0f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.4f, 0}, {-0.5f, 0}};
    for (const Case& c : cases) {
        auto s = Block({{"Strength", 1.0f}}, {});
        s->multiSTR = c.multi;
        EXPECT_EQ(s->STR(), c.expected) << "multi " << c.multi;
    }
    // The modifier is itself rounded by the same rule before it is added.
    auto s = Block({{"Strength", 2.0f}}, {});
    // The 0.4 becomes 1 before the sum, so the result is (2 + 1 + 3) x 1 = 6; added unrounded it
    // would be 5.4.
    s->modSTR = 0.4f;
    s->addSTR = 3;
    EXPECT_EQ(s->STR(), 6);
}

TEST_F(StatBlockTest, MaxStatPointPricesPoints) {
    struct Case {
        // The price rises by one after every ten points: 1 to 10 cost 2, 11 to 20 cost 3, and 21
        // starts the next step at 4. Zero and the negative value cost 1.
        int value, expected;
    } cases[] = {{0, 1}, {1, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {-1, 1}};
    for (const Case& c : cases) EXPECT_EQ(Stat::MaxStatPoint(c.value), c.expected) << c.value;
    Stat s;
    s.addVIT = 11;
    EXPECT_EQ(s.addCondVIT(), 3);
    // Taking a point back from 11 gives 2, the price at 10, while adding one at 11 costs 3; the
    // two differ at the edge of a step.
    EXPECT_EQ(s.minusCondVIT(), 2);
}

TEST_F(StatBlockTest, FigureFormulas) {
    auto s = Block({{"Agility", 4.0f}, {"Intelligence", 3.0f}}, {{"Ranged Knockback Resistance", 4.0f},
                                                                 {"Magic Defense", 2.0f},
                                                                 {"Critical Rate", 0.1f},
                                                                 {"Movement Speed", 100.0f}});
    s->modRKBR = 2.0f;
    s->multiRKBR = 1.5f;
    // The modifier is added before the multiplier applies: (4 + 2) x 1.5 = 9.
    EXPECT_FLOAT_EQ(s->RKBR(), 9.0f);
    EXPECT_FLOAT_EQ(s->MDEF(), 8.0f);  // 2 + 2 x INT 3
    EXPECT_FLOAT_EQ(s->CRITRATE(), 0.1f + 0.0075f * 4.0f);
    s->mtpMVSPDWeapon = 0.5f;
    s->potionMVSPD = 2.0f;
    EXPECT_FLOAT_EQ(s->MVSPD(), 300.0f);
    // Figures without a catalogue value start from their defaults.
    EXPECT_FLOAT_EQ(s->GOLDGAIN(), 1.0f);
    EXPECT_EQ(s->ARMOURBREAK(), 1);
    EXPECT_FLOAT_EQ(s->ItemFind(), 0.0f);
    s->modBlockReductionRate = 0.8f;
    EXPECT_FLOAT_EQ(s->BlockReductionRate(), 1.0f);
    s->coin = 3;
    s->modCoin = -5;
    // 3 - 5 would be -2; the figure stops at 0.
    EXPECT_EQ(s->Coin(), 0);
}

TEST_F(StatBlockTest, ExperienceMultiplierCountsTheKnightsIntelligence) {
    auto enemy = Block({}, {});
    enemy->Init(false);
    enemy->exp = 100;
    EXPECT_FLOAT_EQ(enemy->multiEXP(), 1.0f) << "no knight unit: the multiplier alone";
    EXPECT_EQ(enemy->formulatedEXP(), 100);

    auto* init = engine::GameObject::Create("Init")->AddComponent<InitController>();
    // Stops the routines the new component has started, so that the character data set by hand on
    // the next lines is what counts.
    init->StopAllRoutines();
    init->_curCharData = std::make_shared<CharData>();
    auto knightBlock = Block({{"Intelligence", 10.0f}}, {}, true);
    knightBlock->name = "Knight";
    init->_curCharData->players.push_back(knightBlock);
    // The bonus needs a knight unit in the scene, so the object is created here, with the same
    // name as the block in the players list.
    engine::GameObject::Create("Knight")->AddComponent<PlayerController>();
    EXPECT_FLOAT_EQ(enemy->multiEXP(), 1.0f + 0.02f * 10.0f);
    // 100 x (1 + 0.02 x 10) = 120.
    EXPECT_EQ(enemy->formulatedEXP(), 120);
    enemy->setMultiEXP(2.0f);
    // The Intelligence share is added to the multiplier, 2 + 0.2 = 2.2; multiplying the two would
    // give 2.4.
    EXPECT_FLOAT_EQ(enemy->multiEXP(), 2.2f) << "writing sets the multiplier part only";
}

TEST_F(StatBlockTest, CacheKeepsTheFirstNonNegativeCatalogueValue) {
    auto s = Block({}, {{"Attack", 10.0f}, {"Defense", -5.0f}});
    // These two reads fill the caches, so they must come before the catalogue values change. A
    // cached value below 0 counts as not yet fetched, which is why -5 gives way to 7 while 10
    // stays although the list then says 40.
    EXPECT_FLOAT_EQ(s->ATK(), 10.0f);
    EXPECT_FLOAT_EQ(s->DEF(), -5.0f);
    (*s->baseStats)[0].value = 40.0f;
    (*s->baseStats)[1].value = 7.0f;
    EXPECT_FLOAT_EQ(s->ATK(), 10.0f);  // cached for the life of the block
    EXPECT_FLOAT_EQ(s->DEF(), 7.0f);   // a negative value was fetched again
}

TEST_F(StatBlockTest, HitDamageDefendsEachPartSeparately) {
    // Physical and magic parts are each reduced by their own defence and stop at 0. Plain: 50 - 60
    // gives 0 and magic 10 passes, so 10; one sum of 60 - 60 would give 0. Critical: 75 - 60 = 15
    // plus 15 makes 30. Broken armour halves 30 to 15: 50 - 45 + 10 = 15. Ranged: 40 - 20 + 5 =
    // 25.
    struct Case {
        const char* what;
        bool ranged, crit, pierce, muted, broken, stunned;
        float pure, damage;
    } cases[] = {
        {"plain", false, false, false, false, false, false, 60.0f, 10.0f},
        {"critical", false, true, false, false, false, false, 90.0f, 30.0f},
        {"pierce", false, false, true, false, false, false, 60.0f, 60.0f},
        {"muted critical", false, true, false, true, false, false, 0.0f, 0.0f},
        {"broken armour", false, false, false, false, true, false, 60.0f, 15.0f},
        {"stunned victim", false, false, false, false, false, true, 60.0f, 30.0f},
        {"stunned victim, pierce", false, false, true, false, false, true, 60.0f, 90.0f},
        {"ranged", true, false, false, false, false, false, 45.0f, 25.0f},
    };
    for (const Case& c : cases) {
        auto a = Block({}, {{"Attack", 50.0f},
                            {"Magic Attack", 10.0f},
                            {"Ranged Attack", 40.0f},
                            {"Ranged Magic Attack", 5.0f},
                            {"Critical Damage", 1.5f}});
        auto v = Block({}, {{"Defense", 30.0f},
                            {"Armour Defense", 30.0f},
                            {"Ranged Defense", 10.0f},
                            {"Armour Ranged Defense", 10.0f},
                            {"Armour Break Point", 3.0f}});
        a->Init(false);
        v->Init(false);
        // The bonus raises each part before defence: 50 x 1.5 - 60 = 15 plus 10 x 1.5 = 15 makes
        // 30, not 10 x 1.5. The pure figure stays 60 because it leaves this bonus out.
        a->modBonusDamageIfOpponentStunned = 0.5f;
        if (c.muted) a->muteAttackCount = 1;
        // Init loads the counter from the catalogue, so this write must follow it or the armour
        // would be whole again.
        if (c.broken) v->armourBreakPoint = 0;
        if (c.stunned) v->muteAttackCount = v->immobilizeCount = v->muteSkillCount = 1;
        HitDamageInfo info = a->GetHitDamageInfo(*v, *a, c.ranged, c.crit, c.pierce);
        EXPECT_FLOAT_EQ(info.pureDamage, c.pure) << c.what;
        EXPECT_FLOAT_EQ(info.damage, c.damage) << c.what;
        // The flags stay false even when a critical blow is asked for, so a caller cannot read the
        // kind of blow from this result.
        EXPECT_FALSE(info.isCritical || info.isDodged || info.accuracyPass) << c.what;
    }
}

TEST_F(StatBlockTest, StunnedBonusNeedsAllThreeCounters) {
    Stat v;
    v.muteAttackCount = v.immobilizeCount = 1;
    Stat a;
    a.modBonusDamageIfOpponentStunned = 1.0f;
    // Two counters out of three give no bonus; once the third is set, 10 x (1 + 1) = 20.
    EXPECT_FLOAT_EQ(Stat::GetDamage(10.0f, v, a), 10.0f);
    v.muteSkillCount = 1;
    EXPECT_FLOAT_EQ(Stat::GetDamage(10.0f, v, a), 20.0f);
}

TEST_F(StatBlockTest, BrokenArmourHalvesEveryReadWithoutCompounding) {
    auto v = Block({}, {{"Armour Defense", 30.0f},
                        {"Armour Ranged Defense", 20.0f},
                        {"Armour Magic Defense", 10.0f},
                        {"Armour Ranged Magic Defense", 8.0f},
                        {"Armour Break Point", 2.0f},
                        {"Max HP", 100.0f}});
    v->Init(false);
    EXPECT_EQ(v->armourBreakPoint, 2);
    // The second argument is what the blow takes from the armour counter; with zero damage only
    // that effect is seen.
    v->Attacked(0.0f, 1);
    EXPECT_EQ(v->armourBreakPoint, 1);  // counted down, not cleared
    EXPECT_FLOAT_EQ(v->ADEF(), 30.0f);
    v->Attacked(0.0f, 3);
    // 1 - 3 goes below zero and is not clamped, so code that tests for broken armour must compare
    // with <= 0, not with 0 alone.
    EXPECT_EQ(v->armourBreakPoint, -2);
    // The halving happens on each read and is not stored; if it were, the second pass would see
    // 7.5 instead of 15.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(v->ADEF(), 15.0f);
        EXPECT_FLOAT_EQ(v->ARDEF(), 10.0f);
        EXPECT_FLOAT_EQ(v->AMDEF(), 5.0f);
        EXPECT_FLOAT_EQ(v->ARMDEF(), 4.0f);
    }
    // Readying the block again restores the armour counter and with it the full value.
    v->InitPlayer();
    EXPECT_FLOAT_EQ(v->ADEF(), 30.0f);
}

TEST_F(StatBlockTest, HpRules) {
    for (bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "knight" : "enemy");
        auto s = Knight(isPlayer);
        s->Init(isPlayer);
        float max = s->MAXHP();
        EXPECT_FLOAT_EQ(s->HP(), max);
        EXPECT_TRUE(s->hpIsFull);

        s->setHP(50.0f);
        EXPECT_FALSE(s->hpIsFull);
        s->invincible = true;
        // Invincible blocks writes in both directions: neither the 10 nor the full value gets
        // through, and 50 stays.
        s->setHP(10.0f);
        s->setHP(max);
        EXPECT_FLOAT_EQ(s->HP(), 50.0f);  // neither hurt nor healed
        s->invincible = false;

        s->undying = true;
        s->setHP(-30.0f);
        // Undying puts the floor at 1; the same write without the flag, just below, goes to 0.
        EXPECT_FLOAT_EQ(s->HP(), 1.0f);
        s->undying = false;
        s->setHP(-30.0f);
        EXPECT_FLOAT_EQ(s->HP(), 0.0f);

        s->setHP(max + 500.0f);
        EXPECT_FLOAT_EQ(s->HP(), max);
        EXPECT_TRUE(s->hpIsFull);

        // Reading a lowered MAXHP pulls HP down with it.
        s->modMAXHP = -50.0f;
        EXPECT_FLOAT_EQ(s->MAXHP(), max - 50.0f);
        EXPECT_FLOAT_EQ(s->HP(), max - 50.0f);
    }
}

TEST_F(StatBlockTest, MaxHpBelowTheUndyingFloorDoesNotLoop) {
    // A block driven below a MAXHP of 1 while undying must settle, not chase its own cap.
    for (bool isPlayer : {true, false}) {
        auto s = Knight(isPlayer);
        s->Init(isPlayer);
        s->undying = true;
        // This takes MAXHP of 156 or 136 below 1, so the undying floor of 1 lies above the cap and
        // the two rules contradict each other.
        s->multiMAXHP = 0.001f;
        // The read is made for its side effect: it lowers HP to the cap, and that is where floor
        // and cap meet.
        s->MAXHP();
        s->Attacked(500.0f, 1);
        // The test does not fix which rule wins, only that HP settles between 0 and 1.
        EXPECT_GE(s->HP(), 0.0f);
        EXPECT_LE(s->HP(), 1.0f);
    }
}

TEST_F(StatBlockTest, AttackedClampsHealthAndLeavesStatsChangedAlone) {
    auto s = Knight(false);
    s->Init(false);
    // Cleared after Init, so that the last check speaks only of the three calls to Attacked.
    s->statsChanged = false;
    s->Attacked(36.0f, 1);
    EXPECT_FLOAT_EQ(s->HP(), 100.0f);
    // Negative damage heals: 100 + 500 is cut to the 136 of MAXHP.
    s->Attacked(-500.0f, 0);  // a heal never passes MAXHP
    EXPECT_FLOAT_EQ(s->HP(), 136.0f);
    s->Attacked(1000.0f, 0);
    EXPECT_FLOAT_EQ(s->HP(), 0.0f);
    EXPECT_FALSE(s->statsChanged);
}

TEST_F(StatBlockTest, BothGodModeRefillsOnlyAnEmptiedFighter) {
    Global::setPlayMode(PlayMode::BOTH_GOD_MODE);
    auto s = Knight(false);
    s->Init(false);
    s->Attacked(50.0f, 1);
    // 136 - 50 = 86: the mode does not block a blow that leaves some health.
    EXPECT_FLOAT_EQ(s->HP(), 86.0f);
    s->Attacked(500.0f, 1);
    // 86 - 500 empties the block, and only then is it refilled to 136.
    EXPECT_FLOAT_EQ(s->HP(), 136.0f);
    Global::setPlayMode(PlayMode::GOD_MODE);  // the one-sided modes are the town's, not the block's
    s->Attacked(500.0f, 1);
    EXPECT_FLOAT_EQ(s->HP(), 0.0f);
    // The play mode is global and would otherwise reach later tests. EXPECT failures do not leave
    // the test early, so this line is still reached after one.
    Global::setPlayMode(PlayMode::NORMAL);
}

TEST_F(StatBlockTest, DepletionTicksOnTheFirstActiveFrameThenEveryPeriod) {
    auto s = Knight(false);
    s->Init(false);
    s->modHpDeplete = 5.0f;
    s->modHpDepleteRate = 2.0f;
    std::vector<float> hpAfterFrame;
    // Starts as true so that the check in the loop proves DepleteHP writes false itself on frames
    // that do not empty the block.
    bool zero = true;
    for (int frame = 0; frame < 9; ++frame) {
        Step(0.5);
        s->DepleteHP(zero);
        EXPECT_FALSE(zero);
        hpAfterFrame.push_back(s->HP());
    }
    // Ticks at frames 0, 4 and 8 (every 2 s of 0.5 s frames).
    EXPECT_EQ(hpAfterFrame,
              (std::vector<float>{131.0f, 131.0f, 131.0f, 131.0f, 126.0f, 126.0f, 126.0f, 126.0f, 121.0f}));

    // The last tick was at frame 8, so the next falls on the fourth of these frames, where 3 - 5
    // stops at 0. The loop must end exactly there, because the next call overwrites the flag.
    s->setHP(3.0f);
    for (int frame = 0; frame < 4; ++frame) {
        Step(0.5);
        s->DepleteHP(zero);
    }
    EXPECT_TRUE(zero);
    EXPECT_FLOAT_EQ(s->HP(), 0.0f);
    Step(5.0);
    s->DepleteHP(zero);  // nothing left to drain
    // The flag is true only for the tick that empties the block; at 0 HP it is false again, so a
    // caller must act on it in the same frame.
    EXPECT_FALSE(zero);
}

TEST_F(StatBlockTest, LayerWriters) {
    Stat s;
    s.statsChanged = false;
    s.SetModValue(Type::Attack, -4.0f, PlusType::Addition);
    EXPECT_FLOAT_EQ(s.modATK, 0.0f);  // Addition never goes below 0
    EXPECT_TRUE(s.statsChanged);
    s.SetModValue(Type::Attack, -4.0f, PlusType::Replace);
    EXPECT_FLOAT_EQ(s.modATK, -4.0f);
    s.SetModValue(Type::Attack, 3.0f, PlusType::Multiply);
    // Multiply works on the stored value without a floor: -4 x 3 = -12.
    EXPECT_FLOAT_EQ(s.modATK, -12.0f);

    s.statsChanged = false;
    s.SetMultiValue(Type::Critical_Damage, 1.4f, PlusType::Replace);
    EXPECT_FLOAT_EQ(s.multiCRITDMG, 1.4f);
    // SetMultiValue leaves statsChanged alone here, while SetModValue raises it; whoever waits for
    // the flag misses this change.
    EXPECT_FALSE(s.statsChanged);

    // On/off types ignore the plus type: a real product of 0 x 1 would leave the flag off. A
    // non-zero value switches it on, through either writer.
    s.SetModValue(Type::Undying, 1.0f, PlusType::Multiply);
    EXPECT_TRUE(s.undying);
    s.SetMultiValue(Type::Invincible, 2.0f, PlusType::Addition);
    EXPECT_TRUE(s.invincible);
    s.SetModValue(Type::Undying, 0.0f, PlusType::Replace);
    EXPECT_FALSE(s.undying);

    // Types without a layer change nothing but still raise the flag.
    Stat before = s;
    // Cleared again, since the writes above have raised it and the last check would pass without
    // proving anything.
    s.statsChanged = false;
    s.SetModValue(Type::Armour_Ranged_Defense, 9.0f, PlusType::Replace);
    s.SetModValue(Type::SHIELD_HEAL, 9.0f, PlusType::Replace);
    EXPECT_FLOAT_EQ(s.modARDEF, before.modARDEF);
    EXPECT_TRUE(s.statsChanged);
}

TEST_F(StatBlockTest, ProjectileEndurance) {
    Stat s;
    s.setProEndure(3);
    EXPECT_FLOAT_EQ(s.proEndurePerc(), 0.4f);
    s.setProEndure(6);
    // A value of 6 is not kept; it starts over at 0.
    EXPECT_EQ(s.proEndure(), 0);
    s.Init(false);  // -1 after Init reads as 0 and is stored back
    // This read has to come before the next check, because it is the one that replaces the stored
    // -1 with 0.
    EXPECT_FLOAT_EQ(s.proEndurePerc(), 1.0f);
    EXPECT_EQ(s.proEndure(), 0);
}

TEST_F(StatBlockTest, CloneSharesListsButNotFigures) {
    auto src = Knight(true);
    src->Init(true);
    auto copy = src->Clone();
    // The pointers are compared, not the contents: a change to a list made through the copy also
    // shows in the source.
    EXPECT_EQ(copy->stats, src->stats);
    EXPECT_EQ(copy->acquiredStatPlus, src->acquiredStatPlus);
    copy->modATK = 7.0f;
    copy->setHP(10.0f);
    EXPECT_FLOAT_EQ(src->modATK, 0.0f);
    EXPECT_FLOAT_EQ(src->HP(), 156.0f);
}

TEST_F(StatBlockTest, CatalogueRecordReadsAndWritesWithoutCaches) {
    const char* text = R"({"name":"Knight","isPlayer":true,"LEVEL":2,
        "stats":[{"typeID":"Strength","value":5},{"typeID":"Vitality","value":3}],
        "baseStats":[{"typeID":"Attack","value":10},{"typeID":"Max HP","value":100}],
        "acquiredStatPlus":[{"typeID":"Attack","value":4,"plusType":2}],"modATK":4})";
    Stat s;
    ASSERT_TRUE(engine::FromJson(text, s));
    // The 4 counts once, through modATK; the acquired entry of 4 is not added again, or the result
    // would be 24.
    EXPECT_FLOAT_EQ(s.ATK(), 20.0f);  // 10 + 4 + 0.5 x 2 + 5
    EXPECT_FLOAT_EQ(s.MAXHP(), 176.0f);
    EXPECT_FLOAT_EQ(s.GetStatPlusValue("Attack"), 4.0f);
    // The figures are read before writing on purpose: by now the caches are filled, so their
    // absence from the text means something.
    std::string out = engine::ToJson(s);
    // rfind from position 0 that returns 0 is a test for the beginning of the text, so the name
    // must be the first key.
    EXPECT_EQ(out.rfind(R"({"name":"Knight")", 0), 0u) << out;
    EXPECT_EQ(out.find("_atk"), std::string::npos);  // caches are never stored
    EXPECT_EQ(out.find("_HP"), std::string::npos);
}

TEST_F(StatBlockTest, PrintStatsShowsFiguresAndBlowsWithoutTouchingTheBlocks) {
    auto knight = Knight(true);
    auto slime = Block({}, {{"Attack", 8.0f}, {"Max HP", 40.0f}, {"Defense", 5.0f}});
    slime->name = "Slime";
    std::ostringstream out;
    PrintStats(out, *knight, {slime});
    std::string text = out.str();
    EXPECT_NE(text.find("ATK 15.5"), std::string::npos) << text;
    EXPECT_NE(text.find("HP 156/156"), std::string::npos) << text;
    // The knight's 15.5 less the slime's defence of 5 gives 10.5; the slime's 8 arrives unreduced.
    EXPECT_NE(
        text.find(
            "enemy Slime: HP 40  knight deals melee 10.5 (critical 0)  enemy deals melee 8 (critical 0)"),
        std::string::npos)
        << text;
    // The knight was never readied, so its HP is still 0 although the text shows 156/156.
    EXPECT_FLOAT_EQ(knight->HP(), 0.0f);  // the caller's blocks are not readied or hurt
}

}  // namespace
