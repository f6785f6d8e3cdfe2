// Which starter opens: table order, the spoken list and the two passes, the speaker's charID, a
// staged walk to another house, a check without opening, the place keys, and random variants.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using Selection = ConversationFixture;

// The line for duskvale comes first in the table but fails on its place, and second would qualify
// but is never reached. The unknown category at the end yields false although a conversation is
// still open.
TEST_F(Selection, TheFirstQualifyingStarterInTableOrderOpensAndIsSpoken) {
    Line("elsewhere", "none", "LOCATION", "duskvale");
    Line("first", "none", "LOCATION");
    Line("second", "none", "LOCATION");
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION"));
    EXPECT_EQ(Shown(), "first");
    EXPECT_TRUE(DialogueList::DialogueRunning());
    EXPECT_TRUE(Spoken("first"));
    EXPECT_FALSE(DialogueList::CheckForDialogue("NO-SUCH-CATEGORY"));
}

// The first call leaves out repeatables: once is already spoken and again is not eligible, so
// nothing opens, yet again is struck from the spoken list. The default call goes on to the
// repeatable pass and finds it.
TEST_F(Selection, ASpokenStarterIsSkippedForGoodAndTheRepeatablePassTakesOver) {
    Line("once", "none", "LOCATION");
    DialoguePtr again = Line("again", "none", "LOCATION");
    again->repeatable = true;
    main->spokenDialogues = {"once", "again"};

    EXPECT_FALSE(DialogueList::CheckForDialogue("LOCATION", false, true));
    EXPECT_FALSE(Spoken("again")) << "a repeatable starter leaves the list even in the other pass";
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION"));
    EXPECT_EQ(Shown(), "again");
    EXPECT_FALSE(Spoken("again")) << "repeatables never enter the list";
}

// Both calls pass false as the last argument, so they only check. The line stays unspoken and can
// still qualify once mira is the one talking.
TEST_F(Selection, ACharIdWithoutActionsNeedsThatSpeaker) {
    DialoguePtr d = Line("for_mira", "none", "LOCATION");
    d->charID = "mira";
    list->talkingNPCName = "guard_pell";
    EXPECT_FALSE(DialogueList::CheckForDialogue("LOCATION", false, false));
    NPCController::setTalkingNPC(Figure("mira", 0));
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION", false, false));
    EXPECT_EQ(list->talkingNPCName, "mira");
}

// The call returns false because nothing is open yet, although a dialogue already counts as
// running. The walk is taken off the line before the scroll begins; if it stayed, the check on
// arrival would start the walk again instead of opening the line.
TEST_F(Selection, AWalkToAnotherHouseScrollsThereAndStartsOnArrivalWithoutWalkingAgain) {
    Figure("mira", 2);
    village->totalHouse = 3;
    village->currentFocusIndex = 0;
    DialoguePtr d = Line("walk", "none", "LOCATION");
    d->charID = "mira";
    d->actions.emplace_back(Dialogue::Action::Type::WALK, "mira");
    // The village HUD has to exist, since its flowCheckDialogue marks that a check is still due on
    // arrival.
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<UIVillageController>();

    EXPECT_FALSE(DialogueList::CheckForDialogue("LOCATION", false, true));
    EXPECT_TRUE(d->actions.empty()) << "the walk happens once per run";
    EXPECT_TRUE(hud->flowCheckDialogue);
    EXPECT_TRUE(DialogueList::DialogueRunning());
    EXPECT_EQ(list->talkingNPCName, "mira");
    EXPECT_EQ(Shown(), "");

    // The focus, then the knight's 1 s walk to the house.
    Wait(VillageController::kDefaultFocusSeconds + 1.1);
    EXPECT_EQ(village->currentFocusIndex, 2);
    EXPECT_FALSE(hud->flowCheckDialogue);
    EXPECT_EQ(Shown(), "walk") << "the arrival check opens it";
    EXPECT_TRUE(Spoken("walk"));
}

// A mere check still changes state: it stores mira's house 3 in npcToBeFocused and removes the
// walk. The second call therefore opens the line directly, without scrolling.
TEST_F(Selection, ACheckWithoutOpeningDropsTheWalkAndRemembersTheHouse) {
    Figure("mira", 3);
    DialoguePtr d = Line("walk", "none", "LOCATION");
    d->actions.emplace_back(Dialogue::Action::Type::WALK, "mira");
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION", false, false));
    EXPECT_EQ(village->npcToBeFocused, 3);
    EXPECT_TRUE(d->actions.empty());
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION", false, true));
    EXPECT_EQ(Shown(), "walk") << "without its walk it opens at once";
}

// No figure has this name, so there is no house to go to. The walk is given up with a warning and
// the line still opens, so a mistake in the data does not hold up the conversation.
TEST_F(Selection, AWalkToAMissingFigureWarnsAndOpens) {
    DialoguePtr d = Line("walk", "none", "LOCATION");
    d->actions.emplace_back(Dialogue::Action::Type::WALK, "nobody");
    EXPECT_TRUE(DialogueList::CheckForDialogue("LOCATION", false, true));
    EXPECT_EQ(Warnings("nobody does not exist in Pompon!\nAdd them in LevelEditor."), 1);
    EXPECT_EQ(Shown(), "walk");
}

// On a delivery route the place key is delivery_ followed by the stage's dlgID, or delivery_any
// when that is empty. The level is looked up in the shipped data, and its index is needed to
// select it before PlaceKey is asked.
TEST_F(Selection, DeliveryRoutesKeyOnTheStagesDialogueId) {
    const GameData& data = *init->CurGameData();
    GameData::LevelPtr delivery = data.GetDeliveryLevel();
    ASSERT_TRUE(delivery && !delivery->stages.empty());
    int levelIndex = -1;
    data.GetLevel(delivery->name, levelIndex);
    main->setCurSelectedLevel(SelectedLevel(levelIndex, 0, false, true));
    main->setCurState(MainController::State::BATTLE);
    // The stage is shared with the loaded game data, so the edits to dlgID below are what PlaceKey
    // reads.
    GameData::StagePtr stage = delivery->stages[0];

    stage->delivery.dlgID = "parcel";
    EXPECT_EQ(DialogueList::PlaceKey(), "delivery_parcel");
    stage->delivery.dlgID.clear();
    EXPECT_EQ(DialogueList::PlaceKey(), "delivery_any");

    // This line comes first in the table but keeps the default place, so the delivery key passes
    // it over.
    Line("normal_place", "none", "PRE-BATTLE");
    Line("any", "none", "PRE-BATTLE", "delivery_any");
    EXPECT_TRUE(DialogueList::CheckForDialogue("PRE-BATTLE"));
    EXPECT_EQ(Shown(), "any");
}

// With 300 draws from three variants, about 100 each are expected, and the bounds allow 71 to 129.
// The fixed seed gives the same draws on each run.
TEST_F(Selection, VariantsAreDrawnEvenlyAndThePickIsWhatIsSpoken) {
    DialoguePtr starter = Line("v_a", "none", "LOCATION");
    Line("v_b", "none");
    Line("v_c", "none");
    starter->bodyRand = {"v_a", "v_b", "v_c"};
    engine::Random::InitState(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        // Without this reset a drawn v_a would stay in the spoken list, and the starter would be
        // skipped from the next round on.
        main->spokenDialogues.clear();
        box->setCurDialogue(nullptr);
        ASSERT_TRUE(list->CheckForDialogue_p("LOCATION", false, true));
        ++seen[Shown()];
        // The list holds one name, that of the variant shown, so the starter is not recorded when
        // another variant is drawn.
        ASSERT_EQ(main->spokenDialogues, std::vector<std::string>{Shown()});
    }
    for (const char* name : {"v_a", "v_b", "v_c"}) {
        EXPECT_GT(seen[name], 70) << name;
        EXPECT_LT(seen[name], 130) << name;
    }
    starter->bodyRand = {"v_a", "missing"};
    main->spokenDialogues.clear();
    engine::Random::InitState(1);
    int falses = 0;
    for (int i = 0; i < 20; ++i) falses += list->CheckForDialogue_p("LOCATION", false, true) ? 0 : 1;
    EXPECT_GT(falses, 0) << "a variant that cannot be found ends the pass";
}

}  // namespace
