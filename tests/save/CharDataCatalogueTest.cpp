// The character catalogue's lookups and the class stat table.
#include <gtest/gtest.h>

#include "engine/registry/ComponentRegistry.h"
#include "engine/registry/Template.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ClassStatDB.h"
#include "playerdata/CatalogueFixtures.h"
#include "support/EngineFixture.h"

using catalogue_fixtures::Logged;
using catalogue_fixtures::Read;

namespace {

using CharDataCatalogueTest = testing_support::EngineFixture;

// Checks lookups in the character catalogue and in the class stat table, including names that miss
// and cells that do not parse. The catalogue tests parse this JSON afresh, so a change made by one
// does not reach the next. Its records are built to collide: two players share a name, and one
// NPC's prefabID equals the other's name in id form. The table tests fill rows from text cells or
// from a template and read them back by id, by name and by column.
const char* kChars = R"({
  "tags": [{"id": "boss", "color": {"r": 1, "g": 0, "b": 0, "a": 1}}, {"id": "pet"}],
  "players": [{"name": "Knight", "LEVEL": 1}, {"name": "Knight", "LEVEL": 9}],
  "enemies": [{"name": "Slime", "baseStats": [{"typeID": "Max HP", "value": 30}]}, {"name": "Bat"}],
  "npcs": [{"displayName": "Gate Keeper", "prefabID": "mira_fenwick"},
           {"displayName": "Mira Fenwick", "prefabID": "mira"}]
})";

TEST_F(CharDataCatalogueTest, BlocksAreFoundFirstByNameAndHandedOutAsStored) {
    auto data = Read<CharData>(kChars);
    // The second Knight, at level 9, cannot be reached by name: the first match wins.
    auto knight = data.GetPlayerStat("Knight");
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->LEVEL, 1);
    knight->LEVEL = 4;  // the knight's unit plays on the catalogue's block
    EXPECT_EQ(data.players[0]->LEVEL, 4);
    EXPECT_EQ(data.GetEnemyStat("Slime")->GetBaseStatValue(CharData::Stat::Type::Max_HP), 30.0f);
    EXPECT_EQ(data.GetEnemyStat("slime"), nullptr);
    EXPECT_EQ(data.enemyList(), (std::vector<std::string>{"Slime", "Bat"}));
}

TEST_F(CharDataCatalogueTest, NpcNamesAndTheirIdFormWinOverPrefabIds) {
    auto data = Read<CharData>(kChars);
    // "mira_fenwick" is the first record's prefabID but the second's name in id form.
    EXPECT_EQ(data.GetNPCData("mira_fenwick")->prefabID, "mira");
    EXPECT_EQ(data.GetNPCData("Gate Keeper")->prefabID, "mira_fenwick");
    // Neither display name becomes "mira" in id form, so the lookup falls through to the prefabID.
    EXPECT_EQ(data.GetNPCData("mira")->displayName, "Mira Fenwick");
    EXPECT_EQ(data.GetNPCData("nobody"), nullptr);
    EXPECT_EQ(data.GetNPCDataByPrefabID("mira_fenwick")->displayName, "Gate Keeper");
    // The JSON gives neither value; both are what a record holds when the fields are left out.
    EXPECT_EQ(data.npcs[0]->npcType, "general");
    EXPECT_EQ(data.npcs[0]->petable.costItemId, "ITEM-26");
}

TEST_F(CharDataCatalogueTest, Tags) {
    auto data = Read<CharData>(kChars);
    EXPECT_TRUE(data.HasTag("boss"));
    EXPECT_FALSE(data.HasTag("Boss"));
    EXPECT_FLOAT_EQ(data.GetTag("boss")->color.g, 0.0f);
    EXPECT_EQ(data.tagList(), (std::vector<std::string>{"boss", "pet"}));
    EXPECT_EQ(data.tagListEditor(), (std::vector<std::string>{"all", "boss", "pet"}));
    // A static call, so the red "boss" tag of the local data is not used, and white comes back as
    // for an unknown tag.
    EXPECT_EQ(CharData::TagColor({"boss"}), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(CharData::TagColor({"no such tag"}), engine::Color(1, 1, 1, 1));
}

std::vector<std::string> RowCells(const std::string& name, const std::string& first) {
    std::vector<std::string> cells{name, first};
    // The name takes cell 0, so column i lands in cells[i + 1]. Column 15 gets a fraction because
    // it is read as a float; the others hold their own index.
    for (int i = 1; i < ClassStatDBRow::Length; ++i) cells.push_back(i == 15 ? "1.25" : std::to_string(i));
    return cells;
}

TEST_F(CharDataCatalogueTest, ClassStatRowsByIdAndName) {
    ClassStatDB db;
    // Rows are added in the order of the names, and a name finds its row by position: index 14 is
    // Sniper's.
    for (const auto& name : ClassStatDB::rowNames()) db.AddRowGeneric(RowCells(std::string(name), "7"));
    db.Rows[14]._Attack = 1414;
    ASSERT_NE(db.GetRow("Sniper"), nullptr);
    EXPECT_EQ(db.GetRow("Sniper")->_Attack, 1414);
    EXPECT_EQ(db.GetRow("sniper"), nullptr);
    EXPECT_TRUE(Logged("sniper is not a member of the rowIds enumeration."));
    EXPECT_EQ(db.GetRow(18), nullptr);

    const ClassStatDBRow& row = *db.GetRow(0);
    EXPECT_EQ(row.GetStringData("_Attack"), "7");
    EXPECT_FLOAT_EQ(row._CriticalDamageMod, 1.25f);
    EXPECT_EQ(row.GetStringDataByIndex(15), "1.25");
    EXPECT_EQ(row.GetStringData("Attack"), "");
    EXPECT_EQ(row[46], "46");
    // rfind() limited to position 0 tests just the start of the text, so the remaining columns are
    // not spelled out.
    EXPECT_EQ(row.ToString().rfind("{_Attack : 7} {_AttackMod : 1} ", 0), 0u);

    db.Clear();
    EXPECT_EQ(db.GetRow("Warrior"), nullptr);  // a row name whose row is not there
}

TEST_F(CharDataCatalogueTest, ATemplateHoldsTheClassStatTableAndItsRowsReadGenerically) {
    // This suite links only the save and catalogue floors, so it registers the table as the game does.
    ASSERT_NE(engine::ComponentRegistry::Current(), nullptr);
    // Has to come before the build, which finds the component by this name.
    engine::ComponentRegistry::Current()->Register<ClassStatDB>("ClassStatDB");
    std::string error;
    engine::GameObject* tree = engine::BuildTemplateFromText(R"({"name": "Tables", "components": [
        {"type": "ClassStatDB", "fields": {"Rows": [{"_Attack": 5, "_CriticalDamageMod": 1.5},
                                                   {"_Attack": 6, "_PlayAttackAnimRange": 0.25}]}}]})",
                                                             "ClassStatTables", &error);
    ASSERT_NE(tree, nullptr) << error;
    auto* db = tree->GetComponent<ClassStatDB>();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Rows.size(), 2u);
    // Warrior names row 0 and Knight row 1. Paladin is a known name beyond these two rows, while
    // "knight" is no row name and is logged; both give null.
    const GenericTableRow* warrior = db->GetGenRow("Warrior");
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior, db->GetGenRow(0));
    EXPECT_EQ(warrior->ColumnCount(), 47);
    EXPECT_EQ(warrior->GetStringData("_Attack"), "5");
    EXPECT_EQ(warrior->GetStringDataByIndex(15), "1.5");
    EXPECT_EQ(db->GetGenRow("Knight")->GetStringData("_PlayAttackAnimRange"), "0.25");
    EXPECT_EQ(db->GetGenRow("Paladin"), nullptr) << "a row name whose row is not there";
    EXPECT_EQ(db->GetGenRow(2), nullptr);
    EXPECT_EQ(db->GetGenRow("knight"), nullptr);
    EXPECT_TRUE(Logged("knight is not a member of the rowIds enumeration."));
}

TEST_F(CharDataCatalogueTest, ACellThatDoesNotParseLeavesZeroAndSaysWhich) {
    ClassStatDB db;
    auto cells = RowCells("Warrior", "strong");
    // Cell 16 is column 15, _CriticalDamageMod, because the row name comes first. A bad cell does
    // not stop the row: both errors are logged and both fields end at 0.
    cells[16] = "x1.5";
    db.AddRowGeneric(cells);
    EXPECT_EQ(db.Rows[0]._Attack, 0);
    EXPECT_FLOAT_EQ(db.Rows[0]._CriticalDamageMod, 0.0f);
    EXPECT_TRUE(Logged("Failed To Convert _Attack string: strong to int"));
    EXPECT_TRUE(Logged("Failed To Convert _CriticalDamageMod string: x1.5 to float"));
}

}  // namespace
