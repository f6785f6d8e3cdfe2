// The town HUD: its states, buttons by progress, the go button's decisions, snapping and the
// drag past the last house, the stage label and the rank emblem.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TownFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueTables.h"
#include "game/frame/Global.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/town/RankingController.h"

namespace {

using TownHud = TownFixture;

// The figure needs its skeleton before the street is built, because the HUD finds the knight
// through that component. Build then adds further children beside the figure and the movement
// points, and those further children are what closing must remove.
TEST_F(TownHud, ClosingClearsTheStreetButSparesTheFigureAndTheMovementPoints) {
    figure->AddComponent<engine::SkeletonAnimation>();
    ASSERT_EQ(hud->LocationSatchelier()->gameObject(), figure);
    Build();
    ASSERT_GT(content->childCount(), 2);
    // The HUD is put in IDLE first, so that CLOSED is a real change of state. The child count is
    // read one frame later, once removals have had a frame to take effect.
    hud->setCurState(UIVillageController::State::IDLE);
    hud->setCurState(UIVillageController::State::CLOSED);
    Step(kFrame);
    ASSERT_EQ(content->childCount(), 2);
    EXPECT_NE(content->Find("TownKnight"), nullptr);
    EXPECT_NE(content->Find("movement points"), nullptr);
    EXPECT_TRUE(NPCController::All().empty());
    EXPECT_EQ(town->npcToBeFocused, -1);
}

TEST_F(TownHud, ButtonsOpenByProgress) {
    // The badge is the button's first child, and the check below reads it with GetChild(0). Adding
    // another child ahead of it would make the test look at the wrong object.
    auto button = [](const char* name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        engine::GameObject::CreateWith<engine::RectTransform>("badge", go);
        go->AddComponent<engine::Image>();  // the button's face, as the scene's buttons have it
        return engine::Ref<engine::Button>(go->AddComponent<engine::Button>());
    };
    hud->profileBtn = button("profile");
    hud->questBtn = button("quest");
    hud->cardBtn = button("card");
    hud->inventoryBtn = button("inventory");
    hud->shopBtn = button("shop");
    init->setCurState(InitController::State::Game);
    struct Case {
        int world, stages, level;
        bool newSkill;
        // Six characters, one per flag. For example "100110" means profile, inventory and shop can
        // be pressed, quest and card cannot, and the card badge is off.
        const char* open;  // profile quest card inventory shop, then the card badge
    };
    // World 0 keeps everything shut even with five stages and level 20. In world 1 the first stage
    // opens profile and inventory, the row with four stages and level 9 adds the shop, and the row
    // with five stages and level 10 adds quest and card. The last two rows keep the buttons and
    // lose the badge, one at level 15 with a new skill, one at level 12 without.
    for (const Case c :
         {Case{0, 5, 20, false, "000000"}, Case{1, 0, 1, false, "000000"}, Case{1, 1, 1, false, "100100"},
          Case{1, 4, 9, false, "100110"}, Case{1, 5, 10, false, "111111"}, Case{1, 5, 15, true, "111110"},
          Case{1, 5, 12, false, "111110"}}) {
        slot->setCurrentWorldIndex(c.world);
        // The size of this list stands for the stages reached. It both grows and shrinks between
        // rows, so EnableBtns has to switch buttons off again as well as on.
        slot->levelSaves[0]->stageSaves.resize(static_cast<std::size_t>(c.stages));
        slot->level = c.level;
        slot->new_skill = c.newSkill;
        hud->EnableBtns(true);
        std::string got;
        for (auto* b : {&hud->profileBtn, &hud->questBtn, &hud->cardBtn, &hud->inventoryBtn, &hud->shopBtn})
            got += (*b)->interactable() ? '1' : '0';
        // The badge counts as shown when it is active and its button can be pressed, so a badge
        // left active on a closed card button still reads as 0.
        got +=
            hud->cardBtn->transform()->GetChild(0)->gameObject()->activeSelf() && hud->cardBtn->interactable()
                ? '1'
                : '0';
        EXPECT_EQ(got, c.open) << "world " << c.world << " stages " << c.stages << " level " << c.level;
        // A switched-off button looks it.
        for (auto* b : {&hud->profileBtn, &hud->questBtn, &hud->cardBtn, &hud->inventoryBtn, &hud->shopBtn})
            EXPECT_EQ((*b)->GetComponent<engine::Image>()->alpha() < 1.0f, !(*b)->interactable())
                << (*b)->gameObject()->name();
    }
}

// One press of the go button either asks for a popup or sends the knight walking. Each row
// prepares the save, the world and the health for one of these outcomes and then checks that the
// other did not happen.
TEST_F(TownHud, TheGoButtonsDecisions) {
    knight->charStats()->setHP(knight->charStats()->MAXHP());
    struct Case {
        const char* name;
        bool allDone, toggle, lobby, lowHp;
        const char* opens;  // the popup asked for, or "" when the knight leaves
    };
    const std::string lobbyID = world->worldID;
    for (const Case c : {Case{"all done, first press", true, false, false, false, "Announcement"},
                         Case{"all done, toggle seen", true, true, false, false, "Level Selection"},
                         Case{"lobby", false, false, true, false, "Level Selection"},
                         Case{"low health", false, false, false, true, "Recovery"},
                         Case{"leave", false, false, false, false, ""}}) {
        // The save holds a single level, and its stageCount decides whether the finished branch is
        // taken: 2 is the finished case here and 3 leaves a stage to go.
        slot->levelSaves.resize(1);
        slot->levelSaves[0]->name = "Ruvavoz Iziruv";
        slot->levelSaves[0]->stageCount = c.allDone ? 2 : 3;
        Global::finalLevelToggle = c.toggle;
        world->worldID = c.lobby ? "headquarters_lobby" : lobbyID;
        // Health is written for every row, since the knight is shared and the low-health row would
        // otherwise send the row after it to the recovery popup too.
        knight->charStats()->setHP(c.lowHp ? 1.0f : knight->charStats()->MAXHP());
        town->walkingTo = VillageController::WalkingTo::NONE;
        // The popup is recognised by its name in the captured log. Without this clear, "Level
        // Selection" from an earlier row could satisfy a later one.
        engine::Log::ClearCaptured();
        hud->OnBattleBtn(false);
        if (*c.opens)
            EXPECT_TRUE(engine::Log::Contains(c.opens)) << c.name;
        else
            EXPECT_NE(town->walkingTo, VillageController::WalkingTo::NONE) << c.name;
        // This checks both directions: a row that names a popup must leave walkingTo at NONE, and
        // the row with an empty name must have changed it.
        EXPECT_EQ(town->walkingTo != VillageController::WalkingTo::NONE, !*c.opens) << c.name;
        DialogueList::setDialogueRunning(false);
        // A departure leaves tweens running on the town. They are killed here so that they cannot
        // act during the next row or after the test.
        engine::Tweens::KillTarget(town);
    }
    world->worldID = lobbyID;
    // The toggle is static and outlives the fixture, so it goes back to false for the tests that
    // follow.
    Global::finalLevelToggle = false;
}

TEST_F(TownHud, DragsSnapHouseByHouseAndADragPastTheEndOpensTheRoutes) {
    Build();
    town->currentFocusIndex = 1;
    // The stops are evenly spread over the normalized range: with four of them, index 1 rests at
    // 1/3 and index 3 at 1. Passing false and 0 places the view at once, with no scroll running.
    hud->MoveScrollView(1.0f / 3.0f, false, 0.0f);
    struct Case {
        float moved;  // normalized, positive to the right
        int focus;
    };
    // The threshold is 0.02 and belongs to the moving side: 0.0199 snaps back to house 1, 0.02
    // goes on to house 2, and -0.02 goes back to house 0.
    for (const Case c : {Case{0.0199f, 1}, Case{0.02f, 2}, Case{-0.02f, 0}}) {
        town->currentFocusIndex = 1;
        hud->MoveScrollView(1.0f / 3.0f, false, 0.0f);
        hud->ScrollViewBeginDrag();
        hud->MoveScrollView(1.0f / 3.0f + c.moved, false, 0.0f);
        hud->ScrollViewEndDrag();
        EXPECT_EQ(town->currentFocusIndex, c.focus) << c.moved;
        // The snap scrolls over time, so it must finish before the next row places the view again.
        Step(0.5);
    }
    // Past the last house by the fixed 1080 reference width: the routes open once the drag ends.
    engine::Log::ClearCaptured();
    town->currentFocusIndex = 3;
    hud->MoveScrollView(1.0f, false, 0.0f);
    hud->ScrollViewBeginDrag();
    // The content's end is reached at an offset of its width less 1080. The extra 270 pulls it a
    // quarter of the reference width beyond that.
    content->setAnchoredPosition({-(content->sizeDelta().x - 1080.0f + 270.0f), 0.0f});
    hud->ScrollViewOnValueChanged({});
    // The pull merely sets goOut while the finger is down. The end of the drag opens the routes
    // and clears the flag, so one pull cannot open them twice.
    EXPECT_TRUE(hud->goOut);
    hud->ScrollViewEndDrag();
    EXPECT_FALSE(hud->goOut);
    EXPECT_TRUE(engine::Log::Contains("Level Selection"));

    // No drag-out while a focus scroll runs.
    hud->MoveScrollView(0.0f, true, 0.4f);
    hud->ScrollViewBeginDrag();
    // This is 1080 past the end, farther than the 270 that was enough above, so the running scroll
    // is what keeps goOut false.
    content->setAnchoredPosition({-(content->sizeDelta().x), 0.0f});
    hud->ScrollViewOnValueChanged({});
    EXPECT_FALSE(hud->goOut);
}

TEST_F(TownHud, TheGoButtonAndTheTopBarKeepClearOfTheSafeAreaAndSnappingIsUnchanged) {
    Build();
    engine::ScreenService& screen = engine::ScreenService::Get();
    auto* topGo = engine::GameObject::CreateWith<engine::RectTransform>("Top", hud->gameObject());
    hud->topHolder =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(topGo->transform()));
    engine::RectTransform* go = hud->goBtn.get();
    struct Case {
        const char* what;
        // The second safe area starts 90 pixels up and is 2150 high, which leaves 2340 - 90 - 2150
        // = 100 pixels at the top.
        engine::Rect safe;  // pixels of a 1080 x 2340 screen, y up from the bottom
    };
    for (const Case c : {Case{"no inset", {0, 0, 1080, 2340}}, Case{"notch and bar", {0, 90, 1080, 2150}}}) {
        SCOPED_TRACE(c.what);
        screen.SetSize({1080, 2340});
        screen.SetSafeArea(c.safe);
        const bool inset = c.safe.y > 0;
        ASSERT_EQ(Global::HasSafeArea(), inset);
        const float b = Global::safeAreaBottomOffset(), t = Global::safeAreaTopOffset();
        const float r = Global::rescaleRatio();
        // The screen's ratio is divided as integers: 2340 / 1080 gives 2, not 2.17, so the scale
        // is 2 / 1.7777778 = 1.125. The expected positions below rest on this value.
        ASSERT_FLOAT_EQ(r, 2.0f / 1.7777778f) << "the whole-number quotient of 2340 by 1080";
        if (inset) {
            ASSERT_GT(b, 0.0f);
        }

        hud->SlideGoBtnDown(false, 0.0f);
        // Hidden, the button sits at -320 and goes lower by half the scaled bottom offset. An
        // offset of 90 would give -(90 * 1.125) / 2 - 320 = -370.625.
        EXPECT_FLOAT_EQ(go->anchoredPosition().y, -(b * r) / 2.0f - 320.0f);
        town->transitionInProcess = false;
        hud->SlideGoBtnUp(true, 0.3f, 0.0f);
        Step(0.5);
        // The shown position divides by the scale where the hidden one multiplies. With the same
        // offset of 90 it is 90 / 2.25 - 70 = -30, against -70 with no inset.
        EXPECT_NEAR(go->anchoredPosition().y, inset ? b / (2.0f * r) - 70.0f : -70.0f, 0.01f);
        hud->SlideGoBtnDown(true, 0.2f);
        Step(0.3);
        EXPECT_NEAR(go->anchoredPosition().y, -(b * r) / 2.0f - 320.0f, 0.01f);

        // The bar starts from zero, so the position read after TransitionIn is what that call set
        // and not a leftover from the row before.
        static_cast<engine::RectTransform*>(topGo->transform())->setAnchoredPosition({0.0f, 0.0f});
        hud->TransitionIn();
        EXPECT_FLOAT_EQ(hud->topHolder->anchoredPosition().y, inset ? b * r / 2.0f - t : 0.0f);
        Step(1.5);  // the entry's focus

        // Snapping reads normalized positions only: the inset changes nothing.
        for (const float moved : {0.0199f, 0.02f}) {
            town->currentFocusIndex = 1;
            hud->MoveScrollView(1.0f / 3.0f, false, 0.0f);
            hud->ScrollViewBeginDrag();
            hud->MoveScrollView(1.0f / 3.0f + moved, false, 0.0f);
            hud->ScrollViewEndDrag();
            EXPECT_EQ(town->currentFocusIndex, moved < 0.02f ? 1 : 2) << moved;
            Step(0.5);
        }
    }
    // The screen service is shared by the whole test program, so its size and safe area are put
    // back for later tests.
    screen.SetSize({1080, 1920});
    screen.SetSafeArea({0, 0, 1080, 1920});
}

// Each case puts the save and the story variables into a half-finished state, enters the town
// through TransitionIn, and checks what the entry repaired or left alone.
TEST_F(TownHud, EnteringTheTownMendsStoryStatesLeftHalfWay) {
    // A table declaring the story variables the mends read and write.
    auto* go = engine::GameObject::Create("Dialogue");
    // The object stays inactive until the table is loaded and the handler added, so that
    // activation finds both in place.
    go->SetActive(false);
    ASSERT_TRUE(go->AddComponent<DialogueDB>()->LoadFromText(
        R"({"rowNames": ["A"], "rows": [["", "LOCATION", "town", "to_griffondell=0, dahlia_missing=0, )"
        R"(scandit_chief_battle=0, tangerine_missing=0, to_check_rank=0, chief_miner_fight=0, )"
        R"(valley_of_gold_end=0, to_check_rank_a=0, to_fractured_forest=0, sir_kale_greeting=0", "", "Hi", "", ""]]})",
        "test"));
    DialogueHandler* dialogue = go->AddComponent<DialogueHandler>();
    go->SetActive(true);
    // It returns a reference to the stored value, so the cases can assign through it as well as
    // compare.
    auto var = [&](const char* id) -> std::string& { return dialogue->GetGameVars(id)->value; };
    auto spoken = [&](const char* id) {
        const auto& list = main->spokenDialogues;
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> check;
    } const cases[] = {
        // in rising tiers: the slot's tier never goes down
        {"taken back at tier 2",
         [&] {
             // Tier 2 with the line already spoken undoes the journey: the line is forgotten,
             // to_griffondell returns to 0, dahlia_missing moves to 7, and takenBackSpoken records
             // that it was done.
             slot->setMaxItemTier(2);
             main->spokenDialogues = {"TO_GRIFFONDELL_1"};
             var("to_griffondell") = "1";
         },
         [&] {
             EXPECT_TRUE(slot->takenBackSpoken);
             EXPECT_EQ(var("to_griffondell"), "0");
             EXPECT_EQ(var("dahlia_missing"), "7");
             EXPECT_FALSE(spoken("TO_GRIFFONDELL_1"));
         }},
        {"already taken back at tier 2",
         [&] {
             slot->setMaxItemTier(2);
             // With the flag already set the same save is left as it is, so entering the town
             // repeatedly does not take the knight back again.
             slot->takenBackSpoken = true;
             main->spokenDialogues = {"TO_GRIFFONDELL_1"};
         },
         [&] {
             EXPECT_TRUE(spoken("TO_GRIFFONDELL_1"));
             EXPECT_EQ(var("dahlia_missing"), "0");
         }},
        {"sent on again at tier 3",
         [&] {
             // Tier 3 reverses the step: dahlia_missing goes from 7 to 8, and both the journey
             // variable and its spoken line come back.
             slot->setMaxItemTier(3);
             slot->takenBackSpoken = true;
             var("dahlia_missing") = "7";
         },
         [&] {
             EXPECT_EQ(var("to_griffondell"), "1");
             EXPECT_EQ(var("dahlia_missing"), "8");
             EXPECT_TRUE(spoken("TO_GRIFFONDELL_1"));
         }},
        {"the bandit chief solved",
         [&] {
             main->spokenDialogues = {"SCANDIT_SOLVED_1"};
             var("scandit_chief_battle") = "4";
             var("tangerine_missing") = "6";
         },
         [&] { EXPECT_EQ(var("to_check_rank"), "1"); }},
        {"the bandit chief solved but the search not at its step",
         [&] {
             // This differs from the case before in one value, 5 instead of 6, which shows that
             // the solved line and the battle value are not enough by themselves.
             main->spokenDialogues = {"SCANDIT_SOLVED_1"};
             var("scandit_chief_battle") = "4";
             var("tangerine_missing") = "5";
         },
         [&] { EXPECT_EQ(var("to_check_rank"), "0"); }},
        {"the miner chief fought", [&] { var("chief_miner_fight") = "4"; },
         [&] { EXPECT_EQ(var("to_check_rank_a"), "1"); }},
        {"a world reached before its greeting", [&] { slot->highestWorldIndex = 9; },
         [&] { EXPECT_EQ(slot->highestWorldIndex, 7); }},
        {"a world reached after its greeting",
         [&] {
             slot->highestWorldIndex = 9;
             var("sir_kale_greeting") = "1";
         },
         [&] { EXPECT_EQ(slot->highestWorldIndex, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler and the save are shared by the cases, so variables, spoken lines, flag and
        // world index are reset before each one. The item tier is not, hence the order of the
        // cases.
        for (const char* id :
             {"to_griffondell", "dahlia_missing", "scandit_chief_battle", "tangerine_missing",
              "to_check_rank", "chief_miner_fight", "valley_of_gold_end", "to_check_rank_a",
              "to_fractured_forest", "sir_kale_greeting"})
            var(id) = "0";
        main->spokenDialogues.clear();
        slot->takenBackSpoken = false;
        slot->highestWorldIndex = 0;
        c.arrange();
        hud->TransitionIn();
        c.check();
    }
}

TEST_F(TownHud, StageLabelsAndRouteNames) {
    // A number after the dash becomes a coloured Roman numeral. Text without that form is put in
    // capitals, and "5-x" falls there too because its second part is not a number.
    EXPECT_EQ(UIVillageController::StageLabel("5-2"), "5 <color=#996633FF>II</color>");
    EXPECT_EQ(UIVillageController::StageLabel("dock road hard"), "DOCK ROAD HARD");
    EXPECT_EQ(UIVillageController::StageLabel("5-x"), "5-X");
    EXPECT_EQ(hud->GetRouteName(world->assignedLevels, "nowhere"), "");
}

TEST_F(TownHud, TheEmblemFollowsTheRankAndWaitsOutARankStep) {
    auto* ranking = engine::GameObject::Create("Ranking")->AddComponent<RankingController>();
    auto* iconGo = engine::GameObject::CreateWith<engine::RectTransform>("Emblem");
    hud->emblemIcon = engine::Ref<engine::Image>(iconGo->AddComponent<engine::Image>());
    // An icon without a sprite gives an empty string, so a missing emblem shows up as a failed
    // comparison and not as a crash.
    auto key = [&] { return hud->emblemIcon->sprite() ? hud->emblemIcon->sprite()->texture : std::string(); };
    // The ladder counts down within a letter: rank 3 is C7, and seven steps further rank 10 is B9.
    // A rank past the end, such as 99, shows the top face, S1.
    slot->rank = 3;
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/C7");
    slot->rank = 99;  // read within the ladder
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/S1");

    slot->rank = 10;
    ranking->rankUpgraded = true;
    hud->UpdateEmblemIcon();
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/S1") << "the new rank shows after its animation";
    // The wait covers the rank animation. Right after the call above the old face was still
    // showing, so the change must come from a delayed step.
    Step(1.7);
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/B9");

    slot->rank = 11;
    ranking->subRankUpgraded = true;
    hud->UpdateEmblemIcon();
    Step(1.0);
    EXPECT_EQ(key(), "Assets/SCResources/Sprites/UI/Ranks/B9") << "a sub-rank step keeps the old face";
}

TEST_F(TownHud, TheFirstGoOfANewSaveLeavesForTheFirstStageNotForTheSameTown) {
    knight->charStats()->setHP(knight->charStats()->MAXHP());
    // Next world and current world are both 0 here, so the pending index could be taken for a trip
    // to where the knight already stands. The press must clear it to -1 and select stage 0.
    ASSERT_EQ(slot->nextWorldIndex, 0) << "a new save waits for world 0";
    ASSERT_EQ(slot->CurrentWorldIndex(), 0);
    hud->OnBattleBtn(false);
    EXPECT_EQ(town->walkingTo, VillageController::WalkingTo::BATTLE);
    EXPECT_EQ(slot->nextWorldIndex, -1);
    ASSERT_TRUE(main->CurSelectedLevel());
    EXPECT_EQ(main->CurSelectedLevel()->stage, 0);
    DialogueList::setDialogueRunning(false);
    engine::Tweens::KillTarget(town);
}

TEST_F(TownHud, AFirstStartAsksForTheNameAndTheHeroTakesItWhateverTheTagsCase) {
    auto* go = engine::GameObject::Create("Dialogue");
    go->SetActive(false);
    ASSERT_TRUE(go->AddComponent<DialogueDB>()->LoadFromText(
        R"({"rowNames": ["A"], "rows": [["", "LOCATION", "town", "", "", "Hi", "", ""]]})", "test"));
    DialogueHandler* dialogue = go->AddComponent<DialogueHandler>();
    go->SetActive(true);
    // The tag is in small letters while the name beside it is "Hero", so the match has to ignore
    // case to find this entry.
    dialogue->charNames = {{"Hero", "<hero>satchelier</hero>", "player"}};

    // No popups are registered here: the ask shows as the entry's not-found line, and the town
    // goes on rather than waiting for an entry that cannot come.
    slot->playerProfile.reset();
    slot->tut_closed_beta = true;
    engine::Log::ClearCaptured();
    // False tells the caller not to wait. It is returned both when the popup cannot be opened and
    // when the knight already has a name, so the log tells the two apart.
    EXPECT_FALSE(VillageController::AskForPlayerName());
    EXPECT_TRUE(engine::Log::Contains("Player Name"));

    slot->playerProfile = std::make_shared<PlayerProfile>();
    slot->playerProfile->name = "SIRLANCE";
    engine::Log::ClearCaptured();
    EXPECT_FALSE(VillageController::AskForPlayerName()) << "a named knight is not asked again";
    EXPECT_FALSE(engine::Log::Contains("Player Name"));
    VillageController::ApplyHeroName();
    EXPECT_EQ(dialogue->charNames.front().actualName, "SIRLANCE");
}

TEST_F(TownHud, TheGoButtonHiddenByASnapBackComesBackWhenItSlidesUp) {
    Build();
    town->transitionInProcess = false;
    engine::GameObject* go = hud->goBtn->gameObject();
    go->SetActive(true);
    town->currentFocusIndex = 1;
    town->FocusOnNPC(1, 0.4f, false);  // a drag too short to move: the snap back to the same house
    EXPECT_FALSE(go->activeSelf()) << "a focus back along the street hides the button";
    Step(0.5);
    EXPECT_FALSE(town->transitionInProcess);
    hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    EXPECT_TRUE(go->activeSelf()) << "the button's return shows it again";
    // Ten frames carry the 0.3 second slide to its end. With no safe-area inset set here the
    // resting height is plain -70.
    for (int i = 0; i < 10; ++i) Step(kFrame);
    EXPECT_FLOAT_EQ(hud->goBtn->anchoredPosition().y, -70.0f);

    // Leaving the town keeps it away.
    go->SetActive(false);
    // Once walkingTo names a destination, sliding up must not switch the button on again, or the
    // player could press go a second time during the departure.
    town->walkingTo = VillageController::WalkingTo::BATTLE;
    hud->SlideGoBtnUp(true, 0.3f, 0.0f);
    EXPECT_FALSE(go->activeSelf());
    town->walkingTo = VillageController::WalkingTo::NONE;
}

}  // namespace
