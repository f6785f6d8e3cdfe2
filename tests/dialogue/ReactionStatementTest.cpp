// The reaction tables' own condition language over the switch table, kept apart from the script.
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/CustomDialogue.h"

namespace {

// The error count is kept beside the answer because a statement can fail quietly, as a comparison
// that does not hold, or with a logged error, as a malformed one.
struct StatementCase {
    const char* text;
    bool holds;
    int errors;  // error lines it logs
};

TEST_F(DialogueFixture, StatementsCompareSwitchesStrictlyAndRefuseMalformedOnes) {
    auto* reactions = holder->AddComponent<CustomDialogue>();
    reactions->customSwitch["tier"] = 3;
    reactions->customSwitch["like"] = 1;
    // Commas join statements that must all hold. With tier 3 and like 1, "tier >= 3, like = 0,
    // nosuch = 1" passes the first, fails the second and never reaches the unknown name, so
    // nothing is logged. A random_group_id statement holds whatever follows it, and blank
    // statements are skipped. Values must be whole numbers that fit an int, which 3.0 and
    // 99999999999 are not.
    const StatementCase cases[] = {
        {"tier = 3", true, 0},
        {"tier > 3", false, 0},
        {"tier >= 3", true, 0},
        {"tier < 4", true, 0},
        {"tier <= 2", false, 0},
        {"tier =< 3", false, 0},   // no such operator: fails quietly
        {"tier  =   3", true, 0},  // runs of blanks split like one
        {"\ttier\t=\t3 trailing words", true, 0},
        {"random_group_id = 99", true, 0},
        {"random_group_id whatever x", true, 0},
        {"nosuch = 1", false, 1},
        {"tier =", false, 1},
        {"tier", false, 1},
        {"tier = three", false, 1},
        {"tier = 3.0", false, 1},
        {"tier = 99999999999", false, 1},
        {"tier >= 3, like = 1", true, 0},
        {"tier >= 3, like = 0, nosuch = 1", false, 0},  // stops at the first failing statement
        {"", true, 0},
        {" , ,", true, 0},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count covers this text alone.
        engine::Log::ClearCaptured();
        EXPECT_EQ(reactions->CheckVars(c.text), c.holds) << c.text;
        EXPECT_EQ(Errors(), c.errors) << c.text;
    }
    engine::Log::ClearCaptured();
    reactions->Compare("tier = x");
    EXPECT_EQ(Errors("tier = x"), 1) << "the error names the statement";
    reactions->Compare("ghost = 1");
    EXPECT_EQ(Errors("'ghost' is not recorded in system."), 1);
}

TEST_F(DialogueFixture, TheSwitchTableStartsAtItsFifteenValues) {
    auto* reactions = holder->AddComponent<CustomDialogue>();
    // Tier and type are moved off their starting values first, so the checks below can tell a
    // reset from a table that was never touched.
    reactions->customSwitch["tier"] = 5;
    reactions->dialogueType = CustomDialogue::DialogueType::PET;
    reactions->ResetVariables();
    EXPECT_EQ(reactions->customSwitch.size(), 15u);
    EXPECT_EQ(reactions->customSwitch.at("tier"), -1);
    EXPECT_EQ(reactions->customSwitch.at("delivery_failed"), -1);
    EXPECT_EQ(reactions->customSwitch.at("christmas"), 0);
    EXPECT_EQ(reactions->dialogueType, CustomDialogue::DialogueType::NONE);
    EXPECT_TRUE(reactions->CheckVars("special = 0, world < 0"));
}

}  // namespace
