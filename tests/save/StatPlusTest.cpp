// Stat values, stat pluses, text names and the buffed copy.
#include <gtest/gtest.h>

#include "game/playerdata/CharData.h"
#include "game/playerdata/ScHelperStats.h"
#include "game/playerdata/StatBuffInfo.h"
#include "game/playerdata/StatData.h"
#include "playerdata/StatFixtures.h"
#include "support/EngineFixture.h"

using Stat = CharData::Stat;
using Type = CharData::Stat::Type;
using Plus = StatData::ValuePlus;
using stat_fixtures::Block;
using stat_fixtures::Knight;

namespace {

using StatPlusTest = testing_support::EngineFixture;

// The loop casts each index below kTypeCount to a Type, so it relies on the enum running without
// gaps from zero. Both spellings, the display text with spaces and the enum name with underscores,
// must parse back to the same value; a new type whose two names do not round-trip fails here with
// its index printed.
TEST_F(StatPlusTest, TextNamesRoundTripEveryType) {
    EXPECT_EQ(Stat::TypeName(Type::Magic_Attack), "Magic Attack");
    EXPECT_EQ(Stat::TypeName(Type::life_steal), "life steal");
    EXPECT_EQ(Stat::TypeName(Type::SHIELD_HEAL), "SHIELD HEAL");
    for (int i = 0; i < Stat::kTypeCount; ++i) {
        auto t = static_cast<Type>(i);
        EXPECT_EQ(Stat::ParseType(Stat::TypeName(t)), t) << i;
        EXPECT_EQ(Stat::ParseType(Stat::TypeEnumName(t)), t) << i;
    }
    // Leading blanks and a run of three inner blanks are tolerated, while a different letter case
    // is not, and empty text gives no type either.
    EXPECT_EQ(Stat::ParseType("  Magic   Attack "), Type::Magic_Attack);
    EXPECT_EQ(Stat::ParseType("magic attack"), std::nullopt);  // case-sensitive
    EXPECT_EQ(Stat::ParseType(""), std::nullopt);
    // Building a value from an unknown name does not fail: the type falls back to Emptiness and
    // the text is logged, so the log is the place where a misspelled name shows up.
    EXPECT_EQ(StatData::Value("Nonsense").type(), Type::Emptiness);
    EXPECT_TRUE(engine::Log::Contains("Nonsense"));
}

TEST_F(StatPlusTest, AdditionPlusesSumIntoOneReplaceEntry) {
    Stat s;
    Plus a("Attack", 5.0f, PlusType::Addition);
    Plus b("Attack", 3.0f, PlusType::Addition);
    s.AddStatPlus(a);
    s.AddStatPlus(b);
    // Pluses with the same typeID share one entry, so 5 and 3 become a single entry of 8. The
    // entry is stored as Replace because its value is already the whole sum, and modATK is written
    // from it.
    ASSERT_EQ(s.acquiredStatPlus->size(), 1u);
    EXPECT_EQ((*s.acquiredStatPlus)[0].plusType, PlusType::Replace);
    EXPECT_FLOAT_EQ((*s.acquiredStatPlus)[0].value, 8.0f);
    EXPECT_FLOAT_EQ(s.modATK, 8.0f);
    // The caller's records now read Replace, and removing with one finds the entry.
    EXPECT_EQ(a.plusType, PlusType::Replace);
    // Removal subtracts the given value from the shared entry: 8 - 5 leaves 3, in modATK and in
    // the stored entry alike.
    s.RemoveStatPlus(a.typeID, a.value, &a);
    EXPECT_FLOAT_EQ(s.modATK, 3.0f);
    EXPECT_FLOAT_EQ(s.GetStatPlusValue("Attack"), 3.0f);
}

TEST_F(StatPlusTest, MultiplyPlusesStartFromOneAndRemovalStopsAtZero) {
    Stat s;
    // A Multiply entry starts at 1, so two pluses of 0.2 give 1 + 0.2 + 0.2 = 1.4. They land in
    // multiCRITDMG, and the additive field modCRITDMG stays at 0.
    std::vector<Plus> pluses = {{"Critical Damage", 0.2f, PlusType::Multiply},
                                {"Critical Damage", 0.2f, PlusType::Multiply}};
    s.AddStatPlus(pluses);
    EXPECT_FLOAT_EQ(s.multiCRITDMG, 1.4f);
    EXPECT_FLOAT_EQ(s.modCRITDMG, 0.0f);
    // Taking 5 from 1.4 would give -3.6; the value stops at 0 instead, so a removal larger than
    // the sum cannot turn the multiplier negative. The record pointer may be null when the caller
    // has just a name and a value.
    s.RemoveStatPlus("Critical Damage", 5.0f, nullptr);
    EXPECT_FLOAT_EQ(s.GetStatPlusValue("Critical Damage"), 0.0f);
    EXPECT_FLOAT_EQ(s.multiCRITDMG, 0.0f);
    EXPECT_EQ(s.acquiredStatPlus->size(), 1u);  // lowered, never deleted
}

TEST_F(StatPlusTest, SpecialTypes) {
    auto s = Knight(true);
    s->Init(true);
    s->setHP(100.0f);
    // "HP Up" acts on the current HP and leaves no entry in acquiredStatPlus. From 100 the first
    // heal gives 150, and the second would give 200 but stops at 156.
    Plus heal("HP Up", 50.0f, PlusType::Addition);
    s->AddStatPlus(heal);
    EXPECT_FLOAT_EQ(s->HP(), 150.0f);
    s->AddStatPlus(heal);
    EXPECT_FLOAT_EQ(s->HP(), 156.0f);  // capped at MAXHP
    // A negative "HP Up" does no damage: HP stays at 156 and nothing is recorded.
    Plus hurt("HP Up", -10.0f, PlusType::Addition);
    s->AddStatPlus(hurt);
    EXPECT_FLOAT_EQ(s->HP(), 156.0f);
    EXPECT_TRUE(s->acquiredStatPlus->empty());
    EXPECT_EQ(heal.plusType, PlusType::Addition);  // a heal does not touch the record

    // Although the record says Addition, the 0.5 reads back as a factor of 1.5, while "EXP Up"
    // goes unchanged into modEXP as a flat 4.
    Plus exp("EXP Multi", 0.5f, PlusType::Addition);
    s->AddStatPlus(exp);
    EXPECT_FLOAT_EQ(s->multiEXP(), 1.5f);
    Plus expUp("EXP Up", 4.0f, PlusType::Addition);
    s->AddStatPlus(expUp);
    EXPECT_FLOAT_EQ(s->modEXP, 4.0f);
}

TEST_F(StatPlusTest, EnumSpelledPlusesKeepTheirOwnEntry) {
    Stat s;
    // ConvertToVP writes the enum spelling with an underscore, and entries are matched by their
    // text. "Magic_Attack" and "Magic Attack" therefore name one stat but build two separate
    // entries, 4 and 10.
    StatData::ValuePlusType checkpoint{Type::Magic_Attack, 4.0f, PlusType::Addition, 0.0f};
    Plus fromCheckpoint = checkpoint.ConvertToVP();
    EXPECT_EQ(fromCheckpoint.typeID, "Magic_Attack");
    Plus fromCatalogue("Magic Attack", 10.0f, PlusType::Addition);
    s.AddStatPlus(fromCatalogue);
    s.AddStatPlus(fromCheckpoint);
    EXPECT_EQ(s.acquiredStatPlus->size(), 2u);
    EXPECT_FLOAT_EQ(s.modMATK, 4.0f);  // the last write replaces the layer with its own sum
    // Adding the catalogue plus again raises its own entry from 10 to 20. Writing that sum pushes
    // out the 4 left by the other entry, so modMATK reads 20 and not 24.
    s.AddStatPlus(fromCatalogue);
    EXPECT_FLOAT_EQ(s.modMATK, 20.0f);
}

TEST_F(StatPlusTest, BadNameIsLoggedAndSkippedSoAddAndRemoveStaySymmetric) {
    Stat s;
    // The misspelled name stands between two good ones, so the Defense check shows that the list
    // is processed past the bad record.
    std::vector<Plus> item = {{"Attack", 5.0f, PlusType::Addition},
                              {"Atack", 2.0f, PlusType::Addition},
                              {"Defense", 3.0f, PlusType::Addition}};
    s.AddStatPlus(item);
    EXPECT_TRUE(engine::Log::Contains("Atack"));
    EXPECT_FLOAT_EQ(s.modATK, 5.0f);
    EXPECT_FLOAT_EQ(s.modDEF, 3.0f);
    EXPECT_EQ(item[1].plusType, PlusType::Addition);  // untouched
    // The same list goes back in for removal. The bad record is skipped again, and the two good
    // stats return exactly to 0.
    s.RemoveStatPlus(item);
    EXPECT_FLOAT_EQ(s.modATK, 0.0f);
    EXPECT_FLOAT_EQ(s.modDEF, 0.0f);
}

TEST_F(StatPlusTest, AilmentValuesAddToEquipmentInsteadOfReplacingIt) {
    // Two sources share modSTR here. The sword's 5 is tracked as an entry, and the ailment's 3 is
    // added straight to the field: 5 + 3 = 8, then 3 without the sword, 8 with it again, and 5
    // once the ailment ends. Each source can leave in either order without taking the other's
    // part.
    Stat knight;
    std::vector<Plus> sword = {{"Strength", 5.0f, PlusType::Addition}};
    knight.AddStatPlus(sword);
    knight.AddStatPlusValue(Type::Strength, 3.0f);  // an ailment buff
    EXPECT_FLOAT_EQ(knight.modSTR, 8.0f);
    knight.RemoveStatPlus(sword);  // unequipping keeps the ailment's part
    EXPECT_FLOAT_EQ(knight.modSTR, 3.0f);
    knight.AddStatPlus(sword);
    knight.RemoveStatPlusValue(Type::Strength, 3.0f);  // the ailment ends
    EXPECT_FLOAT_EQ(knight.modSTR, 5.0f);

    // The plain writer replaces the layer, which is why ailments do not use it.
    knight.SetCharStatValue(Type::Strength, 3.0f, PlusType::Addition);
    EXPECT_FLOAT_EQ(knight.modSTR, 3.0f);
}

TEST_F(StatPlusTest, DeveloperTexts) {
    Plus p("Attack", 1.5f, PlusType::Multiply);
    EXPECT_EQ(p.debug(), "<color=red>Attack</color>, 1.5, <color=blue>Multiply</color>");
    Stat s;
    s.AddStatPlus(p);
    // The log shows the stored entry and not the record: 1 + 1.5 = 2.5, while debug() above still
    // prints the record's own 1.5.
    s.ShowAllStatPlus();
    EXPECT_TRUE(engine::Log::Contains("stat pluses: Attack: 2.5: Multiply"));

    // The fourth argument is a duration. StatPlusEffect carries it over as its timer and turns the
    // text name into the enum type.
    Plus potion("Movement Speed", 0.3f, PlusType::Multiply, 12.0f);
    StatPlusEffect effect(potion);
    EXPECT_EQ(effect.type, Type::Movement_Speed);
    EXPECT_FLOAT_EQ(effect.timer, 12.0f);
    EXPECT_FLOAT_EQ(effect.value, 0.3f);
}

TEST_F(StatPlusTest, ModifyCharStat) {
    StatBuffInfo add(StatType::ATK, StatModType::ADDICTIVE, 1.9f);
    StatBuffInfo mul(StatType::ATK, StatModType::MULTIPLY, 0.5f);
    StatBuffInfo odd(StatType::ATK, static_cast<StatModType>(7), 0.5f);
    // The last two arguments are the current modifier and the stat's full figure. An additive buff
    // uses the modifier, 2 + 1.9 = 3.9, and a multiplying one uses the figure, 0.5 x 100 = 50,
    // dropping the old modifier. An unknown kind gives -1.
    EXPECT_FLOAT_EQ(ScHelper::ModifyCharStat(add, 2.0f, 100.0f), 3.9f);
    EXPECT_FLOAT_EQ(ScHelper::ModifyCharStat(mul, 2.0f, 100.0f), 50.0f);
    EXPECT_FLOAT_EQ(ScHelper::ModifyCharStat(odd, 2.0f, 100.0f), -1.0f);
    // The integer form adds and then cuts toward zero, so 1.9 becomes 1 and -1.5 becomes -1, not
    // -2. It has no multiplication and answers -1 for that kind, whatever count is passed.
    EXPECT_EQ(ScHelper::ModifyCharStat(add, 0), 1);
    EXPECT_EQ(ScHelper::ModifyCharStat(StatBuffInfo(StatType::ATK, StatModType::ADDICTIVE, -1.5f), 0), -1);
    EXPECT_EQ(ScHelper::ModifyCharStat(mul, 4), -1);
}

// Elements of an initializer list are const and die with the call, so each buff is copied into its
// own shared object that the returned list owns.
std::vector<std::shared_ptr<StatBuffInfo>> Buffs(std::initializer_list<StatBuffInfo> list) {
    std::vector<std::shared_ptr<StatBuffInfo>> out;
    for (const StatBuffInfo& b : list) out.push_back(std::make_shared<StatBuffInfo>(b));
    return out;
}

TEST_F(StatPlusTest, BuffedCopyAppliesBuffsInOrderAndLeavesItsSourceAlone) {
    // The base 80 and the modifier 20 make the ATK of 100 that the first buff multiplies.
    auto src = Block({}, {{"Attack", 80.0f}, {"Magic Defense", 10.0f}});
    src->modATK = 20.0f;
    src->modRMDEF = 4.0f;
    src->statsChanged = true;
    // A copy by value, taken before the call, gives the later checks something to compare the
    // source with.
    const Stat before = *src;

    auto copy = ScHelper::UpdateProcessedCharStats(
        *src, Buffs({{StatType::ATK, StatModType::MULTIPLY, 0.5f},
                     {StatType::ATK, StatModType::ADDICTIVE, 5.0f},  // sees the first buff's modifier
                     {StatType::IMMOBILIZE, StatModType::ADDICTIVE, 1.9f},
                     {StatType::MUTE_ATTACK, StatModType::MULTIPLY, 2.0f},
                     {StatType::MAG_DEF, StatModType::MULTIPLY, 2.0f},
                     {StatType::MOVEMENT_SPEED, StatModType::MULTIPLY, 0.5f},
                     {StatType::COIN_GAINED, StatModType::ADDICTIVE, 3.0f}}));
    EXPECT_FLOAT_EQ(copy->modATK, 55.0f);  // 0.5 x ATK 100, then + 5
    // These two counters take the integer path: an additive 1.9 is cut to 1, and a multiplying
    // buff stores the -1 answer as the mute count.
    EXPECT_EQ(copy->immobilizeCount, 1);
    EXPECT_EQ(copy->muteAttackCount, -1);
    EXPECT_FLOAT_EQ(copy->modMDEF, 20.0f);  // 2 x MDEF 10
    // MAG_DEF writes two fields by different rules. modMDEF is scaled from the full MDEF, 2 x 10 =
    // 20, while modRMDEF is scaled from its own old value, 2 x 4 = 8.
    EXPECT_FLOAT_EQ(copy->modRMDEF, 8.0f);  // the modifier scaled by itself
    EXPECT_FLOAT_EQ(copy->mtpMVSPDSkill, 0.5f);
    EXPECT_EQ(copy->modCoin, 3);

    EXPECT_FLOAT_EQ(src->modATK, before.modATK);
    EXPECT_FLOAT_EQ(src->modMDEF, before.modMDEF);
    EXPECT_FLOAT_EQ(src->modRMDEF, before.modRMDEF);
    EXPECT_EQ(src->immobilizeCount, 0);
    EXPECT_EQ(src->muteAttackCount, 0);
    EXPECT_FLOAT_EQ(src->_atk, -1.0f);  // the source's caches are not filled by the copy's reads
    EXPECT_TRUE(src->statsChanged);
}

TEST_F(StatPlusTest, BuffsThatChangeNoFigure) {
    auto src = Block({}, {{"Attack", 10.0f}, {"Ranged Attack", 10.0f}});
    auto copy = ScHelper::UpdateProcessedCharStats(
        *src, Buffs({{StatType::RANGE_ATK, StatModType::ADDICTIVE, 5.0f},
                     {StatType::SOUL_MARKED, StatModType::ADDICTIVE, 1.0f},
                     {StatType::POISON_MARKED, StatModType::MULTIPLY, 3.0f}}));
    // These buff types are accepted but move neither attack figure, and the 5 of the ranged buff
    // is not kept in modRATK either.
    EXPECT_FLOAT_EQ(copy->RATK(), 10.0f);
    EXPECT_FLOAT_EQ(copy->ATK(), 10.0f);
    EXPECT_FLOAT_EQ(copy->modRATK, 0.0f);
}

}  // namespace
