// The start-up conversion of the shipped main table into the store, and the store's answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"

#include <algorithm>
#include <set>

#include "dialogue/DialogueFixture.h"
#include "engine/core/Settings.h"
#include "game/devtools/DeveloperMode.h"
#include "game/dialogue/DialogueReport.h"
#include "game/dialogue/DialogueTables.h"
#include "game/frame/InitController.h"

namespace {

// Converts a dialogue table into the store the way start-up does and checks the result through the
// handler's lookups. Convert builds a live handler next to its table, either the shipped one or a
// small one written in the test. The tests then compare lines, starter lists, pools and variables,
// and count the warnings logged on the way.
class DialogueConversion : public DialogueFixture {
  protected:
    /// A live handler on its own object: its Awake converts the table the object carries.
    DialogueHandler* Convert(const char* tableText = nullptr) {
        // The object stays inactive while its parts are added, so that Awake runs at the final
        // SetActive, when the table and the scene's options are in place. On an active object the
        // conversion would run before either was set.
        auto* go = engine::GameObject::Create("Dialogue");
        go->SetActive(false);
        auto* db = go->AddComponent<DialogueDB>();
        if (tableText) db->LoadFromText(tableText, "test");
        auto* h = go->AddComponent<DialogueHandler>();
        EXPECT_TRUE(UseSceneDialogueOptions(*h));
        go->SetActive(true);
        return h;
    }
    static std::vector<std::string> Names(const std::vector<DialoguePtr>& ds) {
        std::vector<std::string> out;
        for (const auto& d : ds) out.push_back(d ? d->name : "-");
        return out;
    }
};

TEST_F(DialogueConversion, TheShippedTableConvertsCleanlyWithEveryVariableTheGameUses) {
    DialogueHandler* h = Convert();
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(Errors(), 0);
    const DialogueData& store = h->dialogueData;
    // A lower bound, so lines can be added to the table without touching this test.
    ASSERT_GE(store.dialogues.size(), 25u);
    // A line's id is its position in the store. ASSERT stops at the first mismatch instead of
    // reporting each line after it.
    for (std::size_t i = 0; i < store.dialogues.size(); ++i) ASSERT_EQ(store.dialogues[i]->id, int(i));

    // Every variable the game's code reads or writes is declared by some line's conditions.
    for (const char* var : {"rank", "to_check_rank", "division_id", "meet_bundle_merchant", "dating_tutorial",
                            "notification_permission", "valentine_event", "halloween_event",
                            "christmas_event", "helped_tamsin"})
        EXPECT_TRUE(store.GetVarValue(var).has_value()) << var;
    const auto vars = store.gameVarList();
    // The set drops repeats, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(std::set<std::string>(vars.begin(), vars.end()).size(), vars.size()) << "ids are unique";
    bool boss = false;
    for (const auto& v : store.gameVars) {
        // Variables ending in _hp_percent are the ones with a default: they start at "0" and a
        // reset makes them "999". The others have no default, so rank keeps its "0" through the
        // same reset.
        const bool hp = v->id.ends_with("_hp_percent");
        boss = boss || hp;
        EXPECT_EQ(v->value, "0") << v->id;
        EXPECT_EQ(v->canSetDefault, hp) << v->id;
        EXPECT_EQ(v->defaultValue, hp ? "999" : "") << v->id;
    }
    EXPECT_TRUE(boss) << "a boss health variable is declared";
    h->dialogueData.ResetGameVarsToDefault();
    EXPECT_EQ(h->dialogueData.GetVarValue("Bandit Chief_hp_percent").value_or(""), "999");
    EXPECT_EQ(h->dialogueData.GetVarValue("rank").value_or(""), "0");

    // Categories hold the starters in table order; a pool names the line it varies.
    for (const char* category : {"LOCATION", "PRE-BATTLE", "BATTLE", "POST-BATTLE"})
        EXPECT_NE(h->GetStarterDialogues(category), nullptr) << category;
    EXPECT_EQ(h->GetStarterDialogues("location"), nullptr) << "category names are exact";
    const auto* post = h->GetStarterDialogues("POST-BATTLE");
    EXPECT_TRUE(std::any_of(post->begin(), post->end(), [&](const std::string& n) {
        return h->dialogueData.GetDialogue(n, false)->locationID.starts_with("delivery_");
    }));
    DialoguePtr greeting = h->GetDialogue("MIRA_GREETING_A", false);
    ASSERT_NE(greeting, nullptr);
    // The pool contains the line's own name as well as its variants.
    EXPECT_EQ(greeting->bodyRand,
              (std::vector<std::string>{"MIRA_GREETING_A", "MIRA_GREETING_B", "MIRA_GREETING_C"}));
    DialoguePtr hidden = h->GetDialogue("DUSKVALE_SPAWN", false);
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isHidden);
    EXPECT_TRUE(hidden->bodyRand.empty()) << "a line without text is nobody's variant";
    for (const auto& d : store.dialogues) EXPECT_EQ(d->choices.size(), 1u) << d->name;
    // The scene reads the main table in the tagged form.
    const auto& floret = h->GetDialogue("FLORET_POST_1", false)->choices[0];
    // One choice can carry several results; here the first comes with a condition of its own.
    ASSERT_EQ(floret->results.size(), 2u);
    EXPECT_EQ(floret->results[0]->body, "Every coin helps.");
    EXPECT_EQ(floret->results[0]->conds.size(), 1u);
    EXPECT_EQ(floret->results[1]->body, "Buy yourself a shield.");
}

TEST_F(DialogueConversion, DuplicatesAndPoolTargetsBelowAreReportedButConverted) {
    // Columns: desc, type, location, cond, action, body, body id, choice.
    DialogueHandler* h = Convert(R"({"rowNames": ["A", "B", "A", "C"], "rows": [
        ["", "LOCATION", "town", "x=1, y>2", "[TALK]:[mira]", "Hi", "", "[cond]none[body]Ok"],
        ["", "", "", "", "[TALK]:[mira]:none:random-C", "Hey", "", ""],
        ["", "LOCATION", "town,mira", "x=2", "", "Again", "", ""],
        ["", "PRE-BATTLE", "town_1-1", "", "", "", "", ""]]})");
    // The repeated name costs a warning but no line: four rows give four dialogues, and the
    // starter list holds A twice.
    EXPECT_EQ(Warnings("multiple dialogues of the same name (A)"), 1);
    // Row B adds itself to the pool of C, which stands below it in the table and can't be found
    // yet when B is read.
    EXPECT_EQ(Warnings("Can't acquire target: C for random dialogue."), 1);
    ASSERT_EQ(h->dialogueData.dialogues.size(), 4u);
    // The conditions "x=1, y>2" and "x=2" mention x twice, yet it is declared once, in order of
    // first appearance.
    EXPECT_EQ(h->dialogueData.gameVarList(), (std::vector<std::string>{"x", "y"}));
    ASSERT_NE(h->GetStarterDialogues("LOCATION"), nullptr);
    EXPECT_EQ(*h->GetStarterDialogues("LOCATION"), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(*h->GetStarterDialogues("PRE-BATTLE"), std::vector<std::string>{"C"});
    // The line without conditions is a starter, so the condition check finds it.
    EXPECT_NE(h->GetDialogue("C", true), nullptr);
    // Index 1 is row B, whose choice cell is empty; a choice object is still made for it.
    EXPECT_FALSE(h->dialogueData.dialogues[1]->choices[0]->canUse) << "an empty choice is never usable";
}

TEST_F(DialogueConversion, UnknownVariablesGiveAThrowAwayAndLookupsStopDuringTheSheetImport) {
    DialogueHandler* h = Convert();
    auto ghost = h->GetGameVars("no_such_var");
    EXPECT_EQ(ghost->value, "-1");
    ghost->value = "5";
    EXPECT_EQ(h->GetGameVars("no_such_var")->value, "-1") << "writing to it has no lasting effect";
    // For a known variable the handler returns the stored object itself, so this write is seen in
    // the store, unlike the one to the unknown name.
    h->GetGameVars("rank")->value = "4";
    EXPECT_EQ(h->dialogueData.GetVarValue("rank").value_or(""), "4");

    auto* init = engine::GameObject::Create("Init")->AddComponent<InitController>();
    // Halts the routines the new controller has begun, so its own start-up doesn't interfere with
    // the switches tested here.
    init->StopAllRoutines();
    init->useCSV = true;
    EXPECT_NE(h->GetDialogue("POMPON_WELCOME", false), nullptr) << "players never get the import's switch";
    // The import's switch blocks lookups when developer mode is on as well; useCSV by itself left
    // the line above found.
    engine::Settings::Get().Set(kDeveloperEnabledKey, true);
    EXPECT_EQ(h->GetDialogue("POMPON_WELCOME", false), nullptr);
    // Switched off again so that the last check depends on convertingSheets alone, which blocks
    // lookups without developer mode.
    engine::Settings::Get().Set(kDeveloperEnabledKey, false);
    h->convertingSheets = true;
    EXPECT_EQ(h->GetDialogue("POMPON_WELCOME", false), nullptr);
}

TEST_F(DialogueFixture, GetBodyDrawsFromAPoolOfTwoOrMoreWithTheEnginesGenerator) {
    Dialogue line;
    line._body = "Hello";
    // A pool of one is treated as no pool: the index is -1 and the line's own body is returned.
    line.bodyRand = {"OWN_NAME"};
    auto pick = line.GetBody();
    EXPECT_EQ(std::get<std::int32_t>(pick["selected_index"]), -1);
    EXPECT_EQ(std::get<std::string>(pick["selected_body"]), "Hello");
    EXPECT_EQ(pick.size(), 2u);

    line.bodyRand = {"A", "B", "C"};
    std::vector<std::int32_t> drawn;
    for (int run = 0; run < 2; ++run) {
        // Seeding both runs alike makes the twelve draws repeatable; a draw from another generator
        // would not follow this seed.
        engine::Random::InitState(11);
        std::vector<std::int32_t> these;
        for (int i = 0; i < 12; ++i) {
            pick = line.GetBody();
            const std::int32_t index = std::get<std::int32_t>(pick["selected_index"]);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, 3);
            EXPECT_EQ(std::get<std::string>(pick["selected_body"]),
                      line.bodyRand[static_cast<std::size_t>(index)]);
            these.push_back(index);
        }
        // The first run has nothing to compare with, since drawn is filled at the end of each run.
        if (run == 1) {
            EXPECT_EQ(these, drawn) << "one seed, one sequence";
        }
        drawn = these;
    }
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[0]), 12) << "every entry can be drawn";

    // A reaction takes its subject from the character ID, put in brackets, and leaves customID
    // empty.
    const Dialogue reaction("Mira Dawnpetal", "mira", "Hi", {}, "dlg_hi");
    EXPECT_EQ(reaction.subjectRaw, "[mira]");
    EXPECT_EQ(reaction.customID, "");
    EXPECT_EQ(reaction.Body(), "Hi");
    // The one-argument forms differ by type: text becomes the customID and a number the id.
    EXPECT_EQ(Dialogue(std::string("custom")).customID, "custom");
    EXPECT_EQ(Dialogue(5).id, 5);
}

}  // namespace
