// The knight's rank ladder and its screen, built from the shipped "Ranking" popup: the needed
// experience, what an infusion uses and raises, the level-up sequence, the hold's cadence, the
// carousel, the bonus bubble and the close.
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/items/UIPotionMaterial.h"
#include "game/playerdata/LevelSave.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/UITooltip.h"
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"
#include "game/town/UILicenseController.h"
#include "game/town/UIRankingController.h"
#include "tests/battle/BattleFixture.h"

namespace {

// Checks the rank ladder first through RankingController alone and then through the shipped popup
// that drives it. Both read and write the same save slot, so a test sets rank and rankExp by hand,
// infuses, and reads the result from the slot, the inventory or the screen's labels. Time moves
// when a test calls Step, which is how the tweens and the hold's cadence are sampled at chosen
// moments. Steps run from 1 (C-9) to 36 (S-1), nine to a general rank, so step 10 is B-9.
constexpr const char* kToken = "ITEM-225";

class RankLadderTest : public BattleFixture {
  protected:
    // The settings list is read by a one-based index: 1 is the Rank Token (ITEM-225, 40
    // experience) and 2 the Grand Rank Token (ITEM-226, 200). A double rate of zero keeps each
    // gain exact, so tests can compare plain sums.
    void SetUp() override {
        BattleFixture::SetUp();
        ranking = engine::GameObject::Create("Ranking")->AddComponent<RankingController>();
        ranking->baseExp = 100.0f;
        ranking->baseExpInc = 0.1f;
        ranking->doubleExpRate = 0.0f;
        ranking->rankingSettings = {{"Rank Token", 40.0f}, {"Grand Rank Token", 200.0f}};
        engine::GameObject::Create("GameIdle")->AddComponent<GameIdle>();
    }

    void Give(const std::string& id, int n) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, n), false, false);
    }
    // An item with no stack comes back null and counts as 0, so callers can compare amounts before
    // and after without a check of their own.
    int Held(const std::string& id) {
        auto stack = inventory->GetItem(id, false);
        return stack ? stack->quantity : 0;
    }
    /// The shipped screen, opened.
    UIRankingController* Open() {
        // A template that fails to load turns the captured log lines into test failures, which
        // shows the loader's own reason. The null result then has to be caught by the caller's
        // ASSERT_TRUE(screen) before any label is touched.
        auto tpl =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Ranking.template");
        EXPECT_TRUE(tpl && tpl->root());
        if (!tpl || !tpl->root()) {
            for (const auto& line : engine::Log::Captured()) ADD_FAILURE() << line.text;
            return nullptr;
        }
        engine::GameObject* go = engine::Instantiate(tpl->root(), nullptr);
        // One frame runs before the component is handed over, so first-frame work is done when a
        // test reads the labels.
        Step(kFrame);
        return go->GetComponent<UIRankingController>();
    }

    RankingController* ranking = nullptr;
};

TEST_F(RankLadderTest, NeededExperienceGrowsBySinglePrecisionSteps) {
    // Each step needs 1.1 times the one before: 100, 110, 121, then 133.1, which is raised to a
    // whole 134. The exact 110 and 121 show that rounding noise must not push a whole result up by
    // one.
    const int expected[] = {100, 110, 121, 134};  // 133.1 rounds up
    for (int rank = 1; rank <= 4; ++rank) {
        slot->rank = rank;
        EXPECT_EQ(ranking->GetNeededExp(), expected[rank - 1]) << rank;
    }
    // Reads clamp a step outside 1 to 36 at either end: 99 reads as 36 and -4 as 1.
    slot->rank = 99;  // a damaged save reads as the top step
    EXPECT_TRUE(ranking->IsMaxRank());
    EXPECT_EQ(ranking->RankingName(), "S-1");
    slot->rank = -4;
    EXPECT_EQ(ranking->RankingName(), "C-9");
    EXPECT_EQ(ranking->GeneralRank(), 1);
}

TEST_F(RankLadderTest, AnInfusionThatCannotHappenUsesNothing) {
    Give(kToken, 3);
    struct Case {
        const char* name;
        int rank;
        std::vector<RankingController::RankingItem> settings;
        int held;
    };
    // Each row blocks the infusion for a different reason while three tokens are in hand, so an
    // unchanged count of 3 proves the refusal came before anything was used.
    const Case cases[] = {
        {"top step", 36, {{"Rank Token", 40.0f}}, 3},
        {"not in the catalogue", 1, {{"Gold Brick", 40.0f}}, 3},
        {"no settings", 1, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slot->rank = c.rank;
        slot->rankExp = 0.0f;
        ranking->rankingSettings = c.settings;
        EXPECT_FALSE(ranking->Upgrade());
        EXPECT_EQ(Held(kToken), c.held);
        EXPECT_EQ(slot->rankExp, 0.0f);
    }
    // The last row left the rank at 1, so this refusal comes from the empty stock of ITEM-226 and
    // not from the top step.
    ranking->rankingSettings = {{"Grand Rank Token", 200.0f}};
    EXPECT_FALSE(ranking->Upgrade()) << "not held";
    EXPECT_EQ(slot->rankExp, 0.0f);
    // Two separate faults are planted, a zero baseExp and an item the catalogue lacks, and the
    // content check must report both instead of stopping at the first.
    ranking->rankingSettings = {{"Gold Brick", 1.0f}};
    ranking->baseExp = 0.0f;
    EXPECT_EQ(ranking->CheckContent(*init->_curItemData).size(), 2u) << "baseExp and the missing item";
}

TEST_F(RankLadderTest, OneInfusionRaisesOneStepAndCarriesTheRest) {
    Give("ITEM-226", 5);
    // Step 1 needs 100, so 500 leaves 400. That would also cover the 110 of step 2, yet one
    // infusion climbs a single step and the surplus waits in rankExp.
    ranking->rankingSettings = {{"Grand Rank Token", 500.0f}};
    slot->rank = 1;
    slot->rankExp = 0.0f;
    EXPECT_TRUE(ranking->Upgrade());
    EXPECT_EQ(slot->rank, 2);
    EXPECT_FLOAT_EQ(slot->rankExp, 400.0f) << "more than the next step needs, kept for later";
    EXPECT_TRUE(ranking->subRankUpgraded);
    EXPECT_FALSE(ranking->rankUpgraded);
    EXPECT_EQ(Held("ITEM-226"), 4);

    // Step 9 needs 100 x 1.1^8, about 215, so one 500 token is enough. The two flags exclude each
    // other: a move within a letter sets subRankUpgraded, and a change of letter sets
    // rankUpgraded, clearing the flag left by the infusion before.
    slot->rank = 9;  // C-1 to B-9 changes the general rank
    slot->rankExp = 0.0f;
    EXPECT_TRUE(ranking->Upgrade());
    EXPECT_EQ(ranking->RankingName(), "B-9");
    EXPECT_TRUE(ranking->rankUpgraded);
    EXPECT_FALSE(ranking->subRankUpgraded);

    // Step 30 needs roughly 1,586, so neither 200 nor the doubled 400 reaches it and rankExp shows
    // the raw gain. Rates of 1 and 0 make the doubling certain or impossible, which takes chance
    // out of the check.
    for (const auto& [rate, gained] : {std::pair{1.0f, 400.0f}, std::pair{0.0f, 200.0f}}) {
        ranking->rankingSettings = {{"Grand Rank Token", 200.0f}};
        ranking->doubleExpRate = rate;
        slot->rank = 30;
        slot->rankExp = 0.0f;
        ranking->Upgrade();
        EXPECT_FLOAT_EQ(slot->rankExp, gained) << "rate " << rate;
    }
}

TEST_F(RankLadderTest, TheChosenItemStaysWithinTheListAndChineseUsesItsLetters) {
    // The index is one-based and clamped to the two configured items, so 0 and -3 read as 1 and 7
    // reads as 2.
    for (const auto& [written, read] : {std::pair{0, 1}, {-3, 1}, {2, 2}, {7, 2}}) {
        ranking->setCurrentItemIndex(written);
        EXPECT_EQ(ranking->CurrentItemIndex(), read) << written;
    }
    // The part before the dash is replaced and the number after it is kept.
    EXPECT_EQ(RankingController::ChineseRankName("B-3"), "\xE4\xB8\x99-3");
    EXPECT_EQ(RankingController::ChineseRankName("S-1"), "\xE7\x94\xB2-1");
    EXPECT_EQ(RankingController::ChineseRankName("C-9"), "\xE4\xB8\x81-9");
}

TEST_F(RankLadderTest, TheScreenShowsTheStepAndPlaysTheLevelUp) {
    Give("ITEM-226", 3);
    slot->rank = 1;
    UIRankingController* screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLabel->text(), "C-9");
    EXPECT_EQ(screen->percentageLabel->text(), "0%");
    EXPECT_EQ(screen->coinGainLabel->text(), "+0%");
    EXPECT_EQ(screen->expGainLabel->text(), "+20%");
    ASSERT_EQ(screen->potionMats.size(), 2u);

    ranking->setCurrentItemIndex(2);
    // Element 1 of the list is the item at index 2, the one just chosen. Raising it to 500 makes a
    // single press pass the 100 that step 1 needs.
    ranking->rankingSettings[1].expAmount = 500.0f;
    screen->OnBtn_Upgrade();
    // The slot already holds the new step when the press returns; the sequence that follows just
    // shows it. Until it ends, canUpgrade keeps further infusions out.
    EXPECT_EQ(slot->rank, 2);
    EXPECT_FALSE(screen->canUpgrade) << "held infusions wait for the sequence";
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId{std::string("levelup_sequence")}));
    // Twenty steps of 0.05 s make one second, enough for the sequence of a step within the same
    // letter.
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_TRUE(screen->canUpgrade);
    // The percentage is not capped at 100, because the carried experience may exceed the need: 400
    // / 110 is 3.636, shown as 364%.
    EXPECT_EQ(screen->percentageLabel->text(), "364%") << "400 of 110";
    for (int i = 0; i < 30; ++i) Step(0.05);
    EXPECT_EQ(screen->expGainLabel->text(), "+25%") << "the bonus labels follow the rank";

    // Step 9 to 10 changes the letter from C to B, which takes the longer animation with the
    // blocker up. By the next checks 0.5 s, 5.5 s and 8.5 s have passed since the press, so the
    // last two fall on either side of the animation's end.
    slot->rank = 9;
    slot->rankExp = 0.0f;
    screen->OnBtn_Upgrade();
    for (int i = 0; i < 10; ++i) Step(0.05);  // the bars fill first
    EXPECT_TRUE(screen->blocker->gameObject()->activeSelf())
        << "the general rank's animation dims the screen";
    for (int i = 0; i < 100; ++i) Step(0.05);
    EXPECT_FALSE(screen->canUpgrade) << "the rank-up animation runs 7 s";
    for (int i = 0; i < 60; ++i) Step(0.05);
    EXPECT_TRUE(screen->canUpgrade);
    EXPECT_FALSE(screen->blocker->gameObject()->activeSelf());
    ASSERT_TRUE(screen->license && screen->license->capImage);
    EXPECT_EQ(ranking->GeneralRank(), 2);
    EXPECT_EQ(screen->capSprites.size(), 3u);
    EXPECT_TRUE(screen->license->capImage->gameObject()->activeSelf()) << "B ranks wear the cap";

    // One grand token is still held here, three given and two used, so the disabled button is due
    // to the top step and not to an empty stock. The rank is written straight to the slot, hence
    // the SetupUI call to bring the labels up to date.
    slot->rank = 36;
    screen->SetupUI(false);
    EXPECT_EQ(screen->percentageLabel->text(), "MAX");
    EXPECT_FALSE(screen->upgradeBtn->interactable());
}

TEST_F(RankLadderTest, HoldingInfusesEverFasterAndPausesForAStep) {
    Give(kToken, 100);
    // A hundred tokens give 4,000 experience at most, far below 100,000, so no level-up sequence
    // can interrupt the cadence being measured.
    ranking->baseExp = 100000.0f;
    slot->rank = 1;
    UIRankingController* screen = Open();
    ASSERT_TRUE(screen);
    auto* trigger = screen->upgradeBtn->GetComponent<ButtonEventExtensionTrigger>();
    ASSERT_TRUE(trigger);
    // The hold handlers are called directly, with no pointer involved, so the trigger's state is
    // set by hand. The resume after a level-up depends on the button still counting as down.
    trigger->buttonState = ButtonEventExtensionTrigger::State::MOUSE_DOWN;
    screen->TurnInButtonDown();
    // Infusions at 0, 0.5, 1.0, 1.3, 1.6, then every 0.1 s five times (to 2.1), then every 0.03 s.
    struct Mark {
        double at;
        int used;
    } const marks[] = {{0.0, 1},  {0.45, 1}, {0.55, 2},  {1.05, 3}, {1.35, 4},
                       {1.65, 5}, {2.05, 9}, {2.17, 12}, {2.3, 16}};
    double t = 0.0;
    // The first infusion happens inside TurnInButtonDown, before time moves. At 2.05 s the count
    // is 5 plus those at 1.7, 1.8, 1.9 and 2.0, which is 9. The tenth falls at 2.1, and 2.13 and
    // 2.16 make 12 by 2.17.
    for (const Mark& m : marks) {
        // Repeated additions of 0.01 drift slightly, and the tolerance stops that drift from
        // adding an extra step at a mark.
        while (t + 1e-9 < m.at) {
            Step(0.01);
            t += 0.01;
        }
        EXPECT_EQ(100 - Held(kToken), m.used) << "at " << m.at;
    }
    screen->TurnInButtonUp();
    const int after = Held(kToken);
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_EQ(Held(kToken), after) << "released";

    // A step during the hold pauses it; the sequence's end resumes it while the button is down.
    ranking->baseExp = 40.0f;
    slot->rankExp = 0.0f;
    screen->TurnInButtonDown();
    EXPECT_EQ(slot->rank, 2);
    const int paused = Held(kToken);
    for (int i = 0; i < 5; ++i) Step(0.05);
    EXPECT_EQ(Held(kToken), paused) << "paused by the level-up sequence";
    for (int i = 0; i < 20; ++i) Step(0.05);
    EXPECT_LT(Held(kToken), paused) << "resumed while still pressed";
    screen->TurnInButtonUp();
}

TEST_F(RankLadderTest, TheCarouselTheBubbleAndTheClose) {
    Give(kToken, 1);
    UIRankingController* screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->leftBtn->gameObject()->activeSelf());
    // Moving right from the first of two items reaches the end, which hides the right arrow. One
    // Rank Token is held but no grand one, so the upgrade button follows the newly chosen item and
    // goes dead.
    screen->OnBtn_Right();
    EXPECT_EQ(ranking->CurrentItemIndex(), 2);
    EXPECT_FALSE(screen->rightBtn->gameObject()->activeSelf());
    EXPECT_FALSE(screen->upgradeBtn->interactable()) << "no grand token held";
    for (int i = 0; i < 10; ++i) Step(0.05);
    EXPECT_FLOAT_EQ(screen->scrollView->horizontalNormalizedPosition(), 1.0f);

    // A drag is judged by how far it moved from its start. A shift of 0.05 falls back to the
    // current item, while 0.1 in either direction moves on by one. Each row starts from the item
    // the row before it left chosen.
    struct Drag {
        float from, to;
        int index;
    } const drags[] = {{1.0f, 0.95f, 2}, {1.0f, 0.9f, 1}, {0.0f, 0.1f, 2}};
    for (const Drag& d : drags) {
        // The start position must be in place before OnStartScroll and the end position before
        // OnStopScroll, since the distance is taken between those two calls.
        screen->scrollView->setNormalizedPosition({d.from, 0.0f});
        screen->OnStartScroll();
        screen->scrollView->setNormalizedPosition({d.to, 0.0f});
        screen->OnStopScroll();
        EXPECT_EQ(ranking->CurrentItemIndex(), d.index) << d.from << " to " << d.to;
    }

    screen->ShowTooltipByName("coin gain");
    EXPECT_NE(screen->tooltip->label->text().find("+0%"), std::string::npos);
    screen->ShowTooltipByName("item gain");
    EXPECT_NE(screen->tooltip->label->text().find("3"), std::string::npos) << "the cap in hours";
    // An unknown name empties the bubble, so the text of the previous one does not linger.
    screen->ShowTooltipByName("somewhere else");
    EXPECT_EQ(screen->tooltip->label->text(), "");

    // The story variable receives the general rank and not the step: step 10 is B-9, the second
    // letter, hence "2".
    slot->rank = 10;
    screen->OnBtn_Close();
    if (DialogueHandler* dialogue = DialogueHandler::Find()) {
        if (auto var = dialogue->GetGameVars("rank")) {
            EXPECT_EQ(var->value, "2");
        }
    }
}

TEST_F(RankLadderTest, ClosingTheScreenSavesTheInfusedRank) {
    UIRankingController* screen = Open();
    ASSERT_TRUE(screen);
    std::shared_ptr<SaveSlot> live = CachedObject::SAVE_SLOT();
    ASSERT_TRUE(live);
    // Saves begin once the first stage is won, and write the live slot once the story variables
    // are loaded.
    main->setCanSaveGameVar(true);
    if (live->levelSaves.empty()) live->levelSaves.push_back(std::make_shared<LevelSave>("Test Route"));
    live->levelSaves[0]->stageSaves.push_back(std::make_shared<StageSave>());
    screen->gameObject()->SetActive(true);
    Step(kFrame);
    // Any save already under way is finished before the listener is attached, so the count covers
    // just the save made by closing.
    main->writer.WaitForWriter();
    int saves = 0;
    const auto listener = main->OnSaveGame.AddListener(nullptr, [&] { ++saves; });
    // The rank changes while the screen is open, so finding 12 in the saved slot proves that the
    // save was taken at the close.
    live->rank = 12;
    screen->gameObject()->SetActive(false);
    main->writer.WaitForWriter();
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(main->justSavedSaveSlot);
    EXPECT_EQ(main->justSavedSaveSlot->rank, 12);
    // The listener captures the local counter by reference and must be gone before that counter
    // leaves scope.
    main->OnSaveGame.RemoveListener(listener);
}

}  // namespace
