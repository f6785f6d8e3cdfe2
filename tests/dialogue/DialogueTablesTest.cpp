// The dialogue tables: lookups by id and position, column reads, the bundle format and the
// refusal of a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/DialogueTables.h"

namespace {

// The file names three ids but has two rows, so UNFILLED is a valid id without a row. That is
// allowed; the reverse, more rows than ids, is refused.
TEST_F(DialogueFixture, RowsAreFoundByExactIdAndByPosition) {
    auto* table = holder->AddComponent<CustomDialogueDB>();
    ASSERT_TRUE(table->LoadFromText(R"({"rowNames": ["MIRA_NORM_T1_A_1", "MIRA_NORM_T2_A_1", "UNFILLED"],
        "rows": [[" note ", " gift ", "mira", "tier = 1", "", "Hi", "dlg_hi", "[cond]none[body]Ok"],
                 ["", "normal", "mira", "", "", "Yo", "", ""]]})",
                                    "test"));
    const CustomDialogueDBRow* first = table->GetRow("MIRA_NORM_T1_A_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_type, "gift") << "cells are trimmed";
    EXPECT_EQ(first->_desc, "note");
    // The addresses are compared: GetRow hands out the table's own row and not a copy.
    EXPECT_EQ(table->GetRow(1), &table->Rows[1]);
    EXPECT_EQ(table->GetRow(2), nullptr);
    EXPECT_EQ(Errors("UNFILLED not found: CustomDialogueDB has 2 rows loaded"), 1) << "an id past the rows";
    // Position 2 still has an id to put in the message, while position 7 has none, so the number
    // itself is printed.
    EXPECT_EQ(table->GetGenRow(7), nullptr);
    EXPECT_EQ(Errors("7 not found: "), 1) << "a position that names no id";
    // Clears the errors provoked above, so that the zero below speaks for the lookup by id alone.
    engine::Log::ClearCaptured();
    EXPECT_EQ(table->GetGenRow("MIRA_NORM_T2_A_1")->GetStringData("_body"), "Yo");
    EXPECT_EQ(Errors(), 0);

    // Ids are matched with their case, so the lower-case spelling finds nothing.
    EXPECT_EQ(table->GetRow("mira_norm_t1_a_1"), nullptr);
    EXPECT_EQ(Errors("mira_norm_t1_a_1 is not a member of the rowIds enumeration."), 1);
    EXPECT_EQ(table->GetRow("UNFILLED"), nullptr) << "an id past the rows is no row";
    EXPECT_EQ(Errors("UNFILLED is not a member"), 1);
    EXPECT_EQ(table->GetRow(""), nullptr);

    EXPECT_EQ(first->GetStringData("_desc"), "note");
    // A column is asked for with its leading underscore. A name the table does not have gives an
    // empty text and no failure.
    EXPECT_EQ(first->GetStringData("desc"), "");
    EXPECT_EQ(first->GetStringData("_value"), "");
    // Index 7 is the last of the eight columns; the indices on either side of the range read as
    // empty.
    EXPECT_EQ((*first)[7], "[cond]none[body]Ok");
    EXPECT_EQ(first->GetStringDataByIndex(8), "");
    EXPECT_EQ(first->GetStringDataByIndex(-1), "");
    EXPECT_EQ(CustomDialogueDBRow::Length(), 8);
}

// Make takes the id as its first value, and ToString leaves it out, so eight values print as seven
// columns. An empty cell still prints with its name, and each column ends in a space.
TEST(DialogueTables, RowsPrintEveryColumnInOrder) {
    VarDBRow var = VarDBRow::Make({"UNKNOWN", "x"});
    EXPECT_EQ(var.ToString(), "{_value : x} ");
    DefeatedDialogueDBRow defeat =
        DefeatedDialogueDBRow::Make({"id", "Pompon", "mira", "", "g", "Ow", "b", "c"});
    EXPECT_EQ(defeat.ToString(),
              "{_location : Pompon} {_person : mira} {_cond : } {_group_id : g} {_body : Ow} {_body_id : b} "
              "{_choice_0 : c} ");
    EXPECT_EQ(DeliveryPostDialogueDBRow::Length(), 5);
    EXPECT_EQ(DeliveryDialogueDBRow::Make({"id", "Herb", "ITEM-1", "", "", "", ""}).GetStringData("_item_id"),
              "ITEM-1");
}

// A damaged text and the reason it is refused, which is printed when a check fails.
struct BadFile {
    const char* why;
    const char* text;
};

// VarDB has one column, so the two cells in the second row are one too many. The first row of that
// file is sound, yet it must not be kept: a file loads whole or not at all.
TEST_F(DialogueFixture, ADamagedTableFileLoadsEmptyWithOneLine) {
    const BadFile cases[] = {
        {"wrong cell count", R"({"rowNames": ["A", "B"], "rows": [["1"], ["1", "2"]]})"},
        {"not JSON", "{rowNames"},
        {"no rows list", R"({"rowNames": ["A"]})"},
        {"more rows than ids", R"({"rowNames": [], "rows": [["1"]]})"},
        {"a cell that is no text", R"({"rowNames": ["A"], "rows": [[1]]})"},
        {"an empty id", R"({"rowNames": [""], "rows": []})"},
    };
    for (const auto& c : cases) {
        // Each case gets its own new table, so empty lists after it cannot be due to an earlier
        // load.
        auto* table = holder->AddComponent<VarDB>();
        engine::Log::ClearCaptured();
        EXPECT_FALSE(table->LoadFromText(c.text, "Dialogue/VarDB")) << c.why;
        EXPECT_TRUE(table->Rows.empty()) << c.why;
        EXPECT_TRUE(table->rowNames.empty()) << c.why;
        EXPECT_EQ(Errors("VarDB"), 1) << c.why;
        // With the check above, this shows that the error naming the table is the only line
        // logged.
        EXPECT_EQ(engine::Log::Captured().size(), 1u) << c.why;
    }
    auto* table = holder->AddComponent<VarDB>();
    ASSERT_TRUE(table->LoadFromText(R"({"rowNames": ["A", "B"], "rows": [["1"], ["2"]]})", "t"));
    // The refused file names A as well, so the lookup would succeed if either the old or the new
    // rows had been kept.
    EXPECT_FALSE(table->LoadFromText(R"({"rowNames": ["A"], "rows": [["1", "2"]]})", "t"));
    EXPECT_EQ(table->GetRow("A"), nullptr) << "a reload that fails leaves nothing of the old rows";
}

// This reads the shipped data, so an edit to the dialogue tables can fail here without a change in
// code.
TEST_F(DialogueFixture, EveryShippedTableLoadsWithItsIds) {
    auto* go = engine::GameObject::Create("Tables");
    std::vector<SheetTableBase*> tables = AddEveryDialogueTable(go);
    for (SheetTableBase* t : tables) {
        EXPECT_TRUE(t->loaded()) << t->typeName();
        EXPECT_FALSE(t->rowNames.empty()) << t->typeName();
    }
    EXPECT_EQ(Errors(), 0);
    auto* var = go->GetComponent<VarDB>();
    // The whole list is compared, order included; adding, removing or moving a row in the data
    // means changing it here too.
    EXPECT_EQ(var->rowNames, (std::vector<std::string>{"satchelier_captain_A", "UNKNOWN", "chief_merrick"}));
    ASSERT_NE(go->GetComponent<CustomDialogueDB>()->GetRow("MIRA_NORM_T1_A_1"), nullptr);

    const auto& main = go->GetComponent<DialogueDB>()->rowNames;
    // Calling front on an empty list is undefined, so the test stops here if nothing was loaded.
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.front(), "INTRO_HQ_1");
    // These ids are only checked for presence, so their rows may move within the table.
    for (const char* id : {"TO_GRIFFONDELL_1", "SCANDIT_SOLVED_1"})
        EXPECT_NE(std::find(main.begin(), main.end(), id), main.end())
            << id << ": the town's transition reads it";
    EXPECT_EQ(
        go->GetComponent<DeliveryPostDialogueDB>()->rowNames,
        (std::vector<std::string>{"DELIVERY_FAILED_1", "DELIVERY_FAILED_2", "DELIVERY_FAILED_3",
                                  "DELIVERY_FAILED_4", "DELIVERY_COMPLETE_1", "DELIVERY_COMPLETE_2",
                                  "DELIVERY_COMPLETE_3", "DELIVERY_COMPLETE_4", "DELIVERY_COMPLETE_5"}));
    // The whole id has to match: an upper-case name, one of three reactions, and a number without
    // a leading zero, so _10 passes and _01 does not.
    const std::regex hollowsEve("HOLLOWS_EVE_2017_[A-Z]+_(NORMAL|LIKE|NEUTRAL)_[1-9][0-9]*");
    for (const std::string& id : go->GetComponent<HollowsEveDialogueDB>()->rowNames)
        EXPECT_TRUE(std::regex_match(id, hollowsEve)) << id;
}

}  // namespace
