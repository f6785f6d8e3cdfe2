// The dialogue script as content authors write it: condition and change lists, the comparers and
// changes of the store, place keys, action entries, staged steps and both choice forms.
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/DialogueData.h"
#include "game/dialogue/DialogueHandler.h"

namespace {
using Cond = Dialogue::Cond;

// Writes a list as one string, so that order, count and all three fields are compared at once. An
// empty list gives an empty string, which is how the cases spell that nothing was parsed.
std::string Show(const std::vector<Cond>& conds) {
    std::string out;
    for (const Cond& c : conds) out += "(" + c.type + "|" + c.comparer + "|" + c.value + ")";
    return out;
}

// A list as an author types it, and the form Show is expected to give for what was parsed.
struct CondListCase {
    const char* text;
    const char* parsed;
};

// An operator is accepted when it leaves two pieces. In a>=5 the "=" is tried first and leaves
// "a>" and "5", so the ">" stays in the name. In a-b=3 the "=" again wins over the "-". Entries
// that are empty, have no operator or read none in either case vanish without a trace, and a third
// piece, as in rank=1=2, is dropped.
TEST(DialogueScript, ConditionListsReadOperatorsInTheirFixedOrder) {
    const CondListCase cases[] = {
        {"a<=5", "(a<|=|5)"},  // "=" is tried before "<="
        {"a>=5", "(a>|=|5)"},
        {"a<=", "(a|<|=)"},  // "=" leaves one piece, so "<" splits it
        {"a>3, none, b=2", "(a|>|3)(b|=|2)"},
        {"NONE", ""},
        {"x", ""},
        {"", ""},
        {" gold + 10 ,, met - 1 ", "(gold|+|10)(met|-|1)"},
        {"a-b=3", "(a-b|=|3)"},
        {"=5", ""},  // the empty name is dropped, so nothing is left to split
        {"rank=1=2", "(rank|=|1)"},
        {"Bandit Chief_hp_percent<50", "(Bandit Chief_hp_percent|<|50)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Show(DialogueHandler::StrToConds(c.text)), c.parsed) << c.text;
}

// One condition on the variable gold, with the variable's value before the check and the expected
// answer.
struct CompareCase {
    const char* value;  // the variable's value; nullptr: no such variable
    const char* cond;
    bool holds;
};

// At 5 both gold<5 and gold>5 hold, since the bound itself counts. "=" compares text, so 05 does
// not equal 5. When either side is no number, or the variable is missing, "<" and ">" hold while
// "=" fails for the missing one. "+" and "-" belong to changes and never block when read as
// conditions.
TEST(DialogueScript, ComparersAreInclusiveAndLenientAboutWords) {
    const CompareCase cases[] = {
        {"5", "gold<5", true},      {"5", "gold<4", false},    {"5", "gold>5", true},
        {"5", "gold>6", false},     {"5", "gold=5", true},     {"5", "gold=05", false},
        {"lots", "gold<3", true},   {"lots", "gold>3", true},  {"5", "gold+1", true},
        {"5", "gold-9", true},      {nullptr, "gold<3", true}, {nullptr, "gold>3", true},
        {nullptr, "gold=3", false}, {"-2", "gold<-1", true},   {"5", "gold<x", true},
    };
    for (const auto& c : cases) {
        // A new store for each case keeps gold from an earlier one out of the way, which the cases
        // without a variable depend on.
        DialogueData store;
        if (c.value) store.gameVars.push_back(std::make_shared<GameVar>("gold", c.value));
        const auto conds = DialogueHandler::StrToConds(c.cond);
        // An empty list counts as met, so a condition that failed to parse would let the cases
        // expecting true pass for the wrong reason.
        ASSERT_EQ(conds.size(), 1u) << c.cond;
        EXPECT_EQ(store.CondMet(conds, false), c.holds) << (c.value ? c.value : "(none)") << " " << c.cond;
    }
    DialogueData store;
    EXPECT_TRUE(store.CondMet(std::vector<Cond>{}, false));
    // A missing list is met just like an empty one, so a caller may pass null for a line without
    // conditions.
    EXPECT_TRUE(store.CondMet(nullptr, false));
    // A list evaluates every member and holds only when all hold.
    store.gameVars.push_back(std::make_shared<GameVar>("gold", "5"));
    // With gold at 5 the first condition holds and the second fails, and that one failure decides
    // the result.
    EXPECT_FALSE(store.CondMet(DialogueHandler::StrToConds("gold>1, gold=4"), false));
}

// The value of gold before the change, the change as written in the script, and the value expected
// afterwards.
struct ChangeCase {
    const char* start;
    const char* change;
    const char* after;
};

// "=" stores any text, so gold may turn into a word. "+" and "-" need a number on both sides and
// otherwise leave the value alone, as in lots+1 and 3+x. A comparison such as gold<9 changes
// nothing. Going past 2147483647 wraps to the lowest 32-bit value.
TEST(DialogueScript, ChangesSetAddAndSubtractOnlyKnownNumbers) {
    const ChangeCase cases[] = {
        {"3", "gold-5", "-2"},
        {"3", "gold+4", "7"},
        {"3", "gold=word", "word"},
        {"lots", "gold+1", "lots"},
        {"3", "gold+x", "3"},
        {"3", "gold<9", "3"},
        {"2147483647", "gold+1", "-2147483648"},  // 32-bit arithmetic, without overflow faults
    };
    for (const auto& c : cases) {
        DialogueData store;
        store.gameVars.push_back(std::make_shared<GameVar>("gold", c.start));
        store.ApplyVarChanges(DialogueHandler::StrToConds(c.change));
        // The question mark stands in for a variable that has gone missing. No case expects it, so
        // losing gold fails the check.
        EXPECT_EQ(store.GetVarValue("gold").value_or("?"), c.after) << c.start << " " << c.change;
    }
    DialogueData store;
    // The first change would make ghost and the second would find it. Neither may happen, so a
    // misspelt name in a script has no effect.
    store.ApplyVarChanges(DialogueHandler::StrToConds("ghost=1, ghost+1"));
    EXPECT_TRUE(store.gameVars.empty()) << "a change never creates a variable";
    EXPECT_FALSE(store.GetVarValue("ghost"));
}

// The choice asks for met=1 and its result for met=0, so exactly one of them is usable at a time
// and both must flip when met changes.
TEST(DialogueScript, UsabilityFollowsConditionsAndAnEmptyBodyIsNeverUsable) {
    DialogueData store;
    store.gameVars.push_back(std::make_shared<GameVar>("met", "0"));
    auto d = std::make_shared<Dialogue>(0);
    d->name = "L";
    auto open = std::make_shared<Dialogue::Choice>();
    open->body = "Hi";
    open->conds = DialogueHandler::StrToConds("met=1");
    // The null entry is an empty result slot, which UpdateDialogues and Select have to pass over.
    open->results = {std::make_shared<Dialogue::Result>(), nullptr};
    open->results[0]->conds = DialogueHandler::StrToConds("met=0");
    // It has no conditions that could fail, so only the empty body can make it and its result
    // unusable.
    auto empty = std::make_shared<Dialogue::Choice>();
    empty->results = {std::make_shared<Dialogue::Result>()};
    d->choices = {open, empty};
    store.dialogues.push_back(d);
    // rowIds maps a name to its position in dialogues, so the two are filled together.
    store.rowIds["L"] = 0;

    store.UpdateDialogues();
    EXPECT_FALSE(open->canUse);
    EXPECT_TRUE(open->results[0]->canUse);
    // Select looks at the results' own conditions: it returns this one although the choice itself
    // cannot be used at this point.
    EXPECT_EQ(open->Select(), open->results[0]);
    EXPECT_FALSE(empty->canUse);
    EXPECT_FALSE(empty->results[0]->canUse);
    // No UpdateDialogues call follows, so setting the variable this way has to refresh the canUse
    // marks by itself.
    store.SetVarValue("met", "1", true);
    EXPECT_TRUE(open->canUse);
    EXPECT_FALSE(open->results[0]->canUse);
    EXPECT_EQ(open->Select(), nullptr);

    // With the condition check only a starter, or a line whose conditions hold, is found.
    EXPECT_EQ(store.GetDialogue("L", true), nullptr);
    // Nothing but this flag changes between the two lookups, so the flag alone gets the line
    // through the check.
    d->isInit = true;
    EXPECT_EQ(store.GetDialogue("L", true), d);
    EXPECT_EQ(store.GetDialogue("NOPE", false), nullptr);
}

// A place key is split at commas and trimmed: the first piece is the place, the second the
// speaker, and further pieces are ignored.
TEST_F(DialogueFixture, PlaceKeysAndActionEntriesFillTheRecord) {
    Dialogue d(0);
    d.name = "LINE";
    DialogueHandler::FormatLocationID(" pompon , mira , extra", d);
    EXPECT_EQ(d.locationID, "pompon");
    EXPECT_EQ(d.charID, "mira");

    // Entries are separated by commas and their pieces by colons. The third piece is a flag for
    // the whole line, so REPEAT on the GIVE entry makes the line repeatable. The subject keeps its
    // brackets, while the item and the flow lose theirs.
    handler->FormatAction("[TALK]:[npc_ann],[GIVE]:[Apple]:[REPEAT],[FLOW]:[npc_ann>hide>left]", d);
    EXPECT_EQ(d.subject, "[npc_ann]");
    EXPECT_EQ(d.inventory_remove, std::vector<std::string>{"Apple"});
    EXPECT_TRUE(d.repeatable);
    ASSERT_EQ(d.flows.size(), 1u);
    EXPECT_EQ(d.flows[0].target, "npc_ann");
    EXPECT_EQ(d.flows[0].value, "hide");
    EXPECT_EQ(d.flows[0].action.value_or(""), "left");

    Dialogue e(1);
    handler->FormatAction(
        "[AUTO],[AUTO]:[1.5],[WALK]:[mira],[RECEIVE]:ITEM-10,[EQUIP]:[ARMOUR-3],[LOSE]:[ITEM-5],[UI]:[Shop],"
        "[BATTLE]:[duskvale]:[IMMEDIATE],[X]:[y]:[HIDDEN],[FLOW-END]:[spawn>npc>captain_roux]",
        e);
    // The two AUTO entries leave a single flow, with the 1.5 of the second as its action. WALK
    // goes to actions and FLOW-END to endFlows, so neither adds to this count.
    ASSERT_EQ(e.flows.size(), 1u);
    EXPECT_EQ(e.flows[0].target, "dialogue");
    EXPECT_EQ(e.flows[0].value, "next");
    EXPECT_EQ(e.flows[0].action.value_or(""), "1.5");
    ASSERT_EQ(e.actions.size(), 1u);
    EXPECT_EQ(e.actions[0].type, Dialogue::Action::Type::WALK);
    EXPECT_EQ(e.actions[0].value, "mira");
    EXPECT_EQ(e.inventory_add, std::vector<std::string>{"ITEM-10"});  // brackets are optional
    EXPECT_EQ(e.inventory_equip, std::vector<std::string>{"ARMOUR-3"});
    EXPECT_EQ(e.inventory_lose, std::vector<std::string>{"ITEM-5"});
    EXPECT_EQ(e.uiToOpenAfter, "Shop");
    // One BATTLE entry fills three fields: the key marks the battle, the second piece names the
    // village and the third makes the transfer immediate.
    EXPECT_EQ(e.transferToVillage, "duskvale");
    EXPECT_TRUE(e.transferToBattle);
    EXPECT_TRUE(e.transferImmediate);
    EXPECT_TRUE(e.isHidden) << "a flag applies on an unknown key";
    ASSERT_EQ(e.endFlows.size(), 1u);
    EXPECT_EQ(e.endFlows[0].action.value_or(""), "captain_roux");
    // Even the unknown key X passes without a warning.
    EXPECT_EQ(Warnings(), 0);
}

// The third flag piece, random- plus a name, adds the current line to the named line's bodyRand.
// The prefix takes exactly seven characters, so GREETING is what remains of random-GREETING, while
// rand is too short to cut.
TEST_F(DialogueFixture, PoolEntriesJoinALineAboveAndRefuseWhatNamesNothing) {
    auto target = std::make_shared<Dialogue>(0);
    target->name = "GREETING";
    target->bodyRand = {"GREETING"};
    handler->dialogueData.dialogues.push_back(target);
    // All three ids are known, but only GREETING has a record in dialogues. LATER is therefore
    // refused although its id exists, which is why a variant has to come after the line it joins.
    handler->dialogueData.rowIds = {{"GREETING", 0}, {"VARIANT", 1}, {"LATER", 2}};

    Dialogue variant(1);
    variant.name = "VARIANT";
    handler->FormatAction("[TALK]:[mira]:[REPEAT]:random-GREETING", variant);
    EXPECT_EQ(target->bodyRand, (std::vector<std::string>{"GREETING", "VARIANT"}));

    Dialogue shorty(2);
    shorty.name = "SHORT";
    handler->FormatAction("[TALK]:[mira]:none:rand", shorty);
    EXPECT_EQ(Warnings("SHORT"), 1) << "a pool piece under seven characters is refused, naming the line";
    handler->FormatAction("[TALK]:[mira]:none:random-LATER", shorty);
    EXPECT_EQ(Warnings("Can't acquire target: LATER for random dialogue."), 1);
    // Both refused entries leave the pool as it was, with GREETING itself and VARIANT.
    EXPECT_EQ(target->bodyRand.size(), 2u);
}

// A flow is target>value with an optional third piece as its action, and a fourth piece is
// ignored. Empty pieces do not count, so ">>" has none and is refused like a single word. The
// second argument only names the line in the warning.
TEST(DialogueScript, FlowsNeedTwoPieces) {
    engine::Log::StartCapture();
    auto two = DialogueHandler::StrToFlow("mira>show", "L");
    ASSERT_TRUE(two);
    EXPECT_FALSE(two->action.has_value());
    auto four = DialogueHandler::StrToFlow("a > b > c > d", "L");
    ASSERT_TRUE(four);
    EXPECT_EQ(four->action.value_or(""), "c");
    // The count below then covers the single-piece call alone.
    engine::Log::ClearCaptured();
    EXPECT_FALSE(DialogueHandler::StrToFlow("lonely", "MY_LINE"));
    EXPECT_EQ(engine::Log::Count("MY_LINE"), 1);
    EXPECT_FALSE(DialogueHandler::StrToFlow(">>", "MY_LINE"));
    engine::Log::StopCapture();
}

// The legacy flag picks the parser. Conditions and changes are given in Show's form, and result
// bodies in slot order.
struct ChoiceCase {
    const char* text;
    bool legacy;
    const char* body;
    Dialogue::Choice::cType type;
    const char* conds;
    const char* changes;
    std::vector<std::string> resultBodies;  // "-" for an empty slot
};

// Keeps a mark for each null slot, so the cases can tell an empty slot from a missing one.
std::vector<std::string> Bodies(const Dialogue::Choice& c) {
    std::vector<std::string> out;
    for (const auto& r : c.results) out.push_back(r ? r->body : "-");
    return out;
}

TEST(DialogueScript, BothChoiceFormsReadTheirExamples) {
    using T = Dialogue::Choice::cType;
    // In the tagged case with an empty [body], the tag takes the next piece, so result-1 becomes
    // the first result's body and still opens the second slot. The number does not reserve slots:
    // result-7 alone fills the first. After result-x or result--1 no slot is open, so the next
    // body overwrites the choice's own.
    const ChoiceCase cases[] = {
        {"[cond]none[body]Hello[type]dialogue[varchange]none[result-0][cond]none[body]Goodbye[varchange]met="
         "1",
         true,
         "Hello",
         T::dialogue,
         "",
         "",
         {"Goodbye", "-"}},
        // Empty fields are dropped, so the fields after them shift.
        {"[cond][body]Hi[type]none[varchange]", true, "none", T::none, "", "", {"-", "-"}},
        {"[cond]a=1[body]Go[type]CHAIN[varchange]b+1--[cond]none[body]R0[varchange]none--[cond]none[body]R1"
         "[varchange]c=2",
         true,
         "Go",
         T::chain,
         "(a|=|1)",
         "(b|+|1)",
         {"R0", "R1"}},
        {"just words", true, "", T::none, "", "", {"-", "-"}},
        {"[body]Hi[result-0][body][result-1][body]Bye", false, "Hi", T::none, "", "", {"result-1", "Bye"}},
        {"[cond]x=1[result-0][cond]y=2", false, "???", T::none, "(x|=|1)", "", {"???"}},
        {"[type]battle[body]Fight[varchange]fought=1[result-7][body]Only",
         false,
         "Fight",
         T::battle,
         "",
         "(fought|=|1)",
         {"Only"}},
        {"[body]Hi[result-x][body]Back", false, "Back", T::none, "", "", {}},
        {"[body]Hi[result--1][body]Back", false, "Back", T::none, "", "", {}},  // no negative slot
        {"", false, "???", T::none, "", "", {}},
    };
    for (const auto& c : cases) {
        Dialogue::ChoicePtr choice;
        // The legacy parser returns its choice, while StrToChoice fills the pointer passed to it,
        // which starts out null here.
        if (c.legacy)
            choice = DialogueHandler::StrToChoice_legacy(c.text, 0);
        else
            DialogueHandler::StrToChoice(choice, c.text, 0);
        // Even an empty text has to yield a choice, and the checks below dereference it.
        ASSERT_TRUE(choice) << c.text;
        EXPECT_EQ(choice->body, c.body) << c.text;
        EXPECT_EQ(choice->type, c.type) << c.text;
        EXPECT_EQ(Show(choice->conds), c.conds) << c.text;
        EXPECT_EQ(Show(choice->varChanges), c.changes) << c.text;
        EXPECT_EQ(Bodies(*choice), c.resultBodies) << c.text;
    }
}

TEST(DialogueScript, ChoiceWarningsNameWhatWasWrong) {
    engine::Log::StartCapture();
    engine::Log::ClearCaptured();
    // The type is lower-cased before it is matched, so the warning quotes maybe, and the second
    // argument supplies the 3 in choice_3.
    auto legacy = DialogueHandler::StrToChoice_legacy("[cond]none[body]Hi[type]Maybe[varchange]none", 3);
    EXPECT_EQ(legacy->type, Dialogue::Choice::cType::none);
    EXPECT_EQ(engine::Log::Count("choice_3: can't parse: maybe."), 1);

    Dialogue::ChoicePtr tagged;
    // The last type tag comes after [result-0] and so belongs to the result; it must not turn the
    // choice into a battle.
    DialogueHandler::StrToChoice(tagged, "[type]dialogue[type]sideways[result-0][type]battle", 0);
    EXPECT_EQ(tagged->type, Dialogue::Choice::cType::dialogue) << "a bad type keeps the one before";
    EXPECT_EQ(engine::Log::Count("Unable to parse 'sideways' as a choice type."), 1);

    // The parts are separated by two dashes: the first is the choice, A and B fill the two slots,
    // and C has nowhere to go.
    auto many = DialogueHandler::StrToChoice_legacy(
        "[cond]none[body]Hi--[cond]none[body]A--[cond]none[body]B--[cond]none[body]C", 0, "CROWDED");
    EXPECT_EQ(Bodies(*many), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(engine::Log::Count("CROWDED"), 1) << "results past the second are refused, naming the line";
    engine::Log::StopCapture();
}

}  // namespace
