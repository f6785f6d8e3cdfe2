// The main controller's state changes on the stepped clock: the order and timing of a change to
// the battle and back, the knight's death on the way home, the quest overlay's gate, the route
// objects and the world readiness test.
#include <gtest/gtest.h>

#include <string>

#include "MainControllerFixture.h"
#include "engine/tween/Tweens.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/Global.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"

namespace {

// Runs whole state changes in 0.05 s frames and notes when each effect first shows. A change
// starts one frame after ChangeState, closes the curtain, sets up the destination, sets the state
// and switches the routes, and raises DoneLoading last. Listeners record moments inside a frame,
// while StepUntil sees results only at frame ends, so the time checks allow for a frame or two.
// The last two tests call the route switch and the world readiness test directly, without a
// change.
class MainControllerStateTest : public MainControllerFixture {
  protected:
    void SetUp() override {
        MainControllerFixture::SetUp();
        UseSlot(SlotWithStages(1));
    }
};

TEST_F(MainControllerStateTest, BattleChangeFollowsTheFadeLoadRunInStartAndDoneTimeline) {
    // Unscaled time does not go below zero, so -1 can stand for "not yet" in the waits below.
    float setupAt = -1.0f, doneAt = -1.0f;
    battle->OnSetupBattle.AddListener(nullptr,
                                      [&](BattleController&) { setupAt = engine::Time::unscaledTime(); });
    main->OnDoneLoading.AddListener(nullptr, [&] { doneAt = engine::Time::unscaledTime(); });

    const float start = engine::Time::unscaledTime();
    main->ChangeState(MainController::State::BATTLE);
    EXPECT_FALSE(main->isChangingState) << "the change waits one frame before it starts";
    Step(kFrame);
    EXPECT_TRUE(main->isChangingState);

    // The curtain is opaque after 1 s of unscaled time, and only then does the battle set up.
    StepUntil([&] { return setupAt >= 0.0f; });
    // One waiting frame of 0.05 s plus the 1 s fade gives 1.05 s. The tolerance is a little over
    // one frame, since the moment can only fall on a frame.
    EXPECT_NEAR(setupAt - start, 1.05f, 0.06f);
    EXPECT_FLOAT_EQ(curtain->alpha(), 1.0f);
    EXPECT_EQ(main->CurState(), MainController::State::NONE) << "the state is set after the set-up";

    // The moment the state is set is the zero point for the remaining times: run-in at 1 s, done
    // at 1.3 s, battle start at 3 s.
    const float stateAt = StepUntil([&] { return main->CurState() == MainController::State::BATTLE; });
    EXPECT_TRUE(battleRoute->enabled());
    EXPECT_FALSE(villageRoute->enabled());
    EXPECT_TRUE(battle->enabled()) << "the BATTLE route enables its controller";

    const float runInAt = StepUntil([&] { return engine::Tweens::IsTweeningTarget(knight->transform()); });
    EXPECT_NEAR(runInAt - stateAt, 1.0f, 0.06f);

    StepUntil([&] { return doneAt >= 0.0f; });
    // Two waits follow each other here and each may end up to a frame late, hence a tolerance of
    // two frames instead of one.
    EXPECT_NEAR(doneAt - stateAt, 0.3f + 1.0f, 0.11f) << "DoneLoading after 0.3 s, then a 1 s fade";
    EXPECT_FALSE(main->isChangingState);
    EXPECT_TRUE(main->InitCompleted());
    ASSERT_FALSE(loading->reports.empty());
    EXPECT_FLOAT_EQ(loading->reports.back(), 430.0f);

    // The knight starts running at 1 s, so the battle leaves RUN_IN about 2 s after that and well
    // after DoneLoading.
    const float startAt = StepUntil([&] { return battle->CurState() != BattleController::State::RUN_IN; });
    EXPECT_NEAR(startAt - stateAt, 3.0f, 0.06f);
}

TEST_F(MainControllerStateTest, TimeScaleZeroHoldsDoneLoadingButNotTheRunIn) {
    main->ChangeState(MainController::State::BATTLE);
    const float stateAt = StepUntil([&] { return main->CurState() == MainController::State::BATTLE; });
    // Time is stopped only once the state is set, so the fade and the load are already over and
    // just the tail of the change is under test.
    engine::Time::setTimeScale(0.0f);
    bool done = false;
    main->OnDoneLoading.AddListener(nullptr, [&] { done = true; });

    // The 2 s limit ends the wait if no tween ever starts, and the time check then fails at about
    // 2 s instead of 1 s.
    StepUntil([&] { return engine::Tweens::IsTweeningTarget(knight->transform()); }, 2.0);
    EXPECT_NEAR(engine::Time::unscaledTime() - stateAt, 1.0f, 0.06f) << "the run-in runs on unscaled time";
    // 4 s of unscaled time is far more than the 1.3 s the event normally takes, so its absence is
    // not just a matter of waiting longer.
    StepUntil([&] { return done; }, 4.0);
    EXPECT_FALSE(done);
    EXPECT_TRUE(main->isChangingState);

    engine::Time::setTimeScale(1.0f);
    const float resumed = engine::Time::unscaledTime();
    // This waits for isChangingState to clear and not for the event. The flag falls 0.3 s after
    // time runs again, which shows that the 0.3 s wait is counted in scaled time.
    StepUntil([&] { return !main->isChangingState; });
    ASSERT_EQ(main->CurState(), MainController::State::BATTLE);
    EXPECT_NEAR(engine::Time::unscaledTime() - resumed, 0.3f, 0.06f);
}

TEST_F(MainControllerStateTest, VideoModeRunsTheKnightInButNeverStartsTheBattle) {
    Global::videoMode = true;
    main->ChangeState(MainController::State::BATTLE);
    StepUntil([&] { return engine::Tweens::IsTweeningTarget(knight->transform()); });
    // The battle start is a delayed tween found by this name. In video mode it must not even be
    // scheduled when the run-in begins.
    EXPECT_FALSE(engine::Tweens::IsTweening(std::string("startBattleAfterRunIn")));
    // 5 s is longer than the roughly 2 s that normally lie between the run-in and the battle
    // start.
    Step(5.0);
    EXPECT_EQ(battle->CurState(), BattleController::State::RUN_IN);
}

TEST_F(MainControllerStateTest, DeadKnightCountsOneDeathAndSetsDeadFlow) {
    EnterBattle();
    auto slot = CachedObject::SAVE_SLOT();
    ASSERT_NE(slot, nullptr);
    // Read after entering the battle, so the checks below measure only what the way home adds.
    const int deaths = slot->totalDeath;
    knight->setCurState(PlayerController::State::DEFEATED);

    main->ChangeState(MainController::State::VILLAGE);
    // The death is counted in the frame the change starts, long before the village is loaded.
    Step(kFrame);
    EXPECT_TRUE(main->deadFlow);
    EXPECT_EQ(slot->totalDeath, deaths + 1);
    EXPECT_EQ(knight->CurState(), PlayerController::State::DEFEATED) << "a dead knight is not set walking";
    StepUntil([&] { return main->CurState() == MainController::State::VILLAGE && !main->isChangingState; });
    // Checked again once the change is over, because a second count anywhere in the load or the
    // tail would show only here.
    EXPECT_EQ(slot->totalDeath, deaths + 1);
    EXPECT_EQ(main->CurState(), MainController::State::VILLAGE);
}

TEST_F(MainControllerStateTest, LiveKnightWalksHomeWithoutDeadFlow) {
    GiveKnightHealth();
    EnterBattle();
    // The battle's set-up lays the knight down until the fight starts.
    StepUntil([&] { return knight->CurState() == PlayerController::State::BATTLE; });
    main->ChangeState(MainController::State::VILLAGE);
    Step(kFrame);
    EXPECT_FALSE(main->deadFlow);
    // The same first frame that leaves a defeated knight alone sets a living one walking.
    EXPECT_EQ(knight->CurState(), PlayerController::State::WALK);
}

TEST_F(MainControllerStateTest, VillageTailRunsTownSetupThenStateThenRouteThenDone) {
    EnterBattle();
    std::vector<std::string> order;
    town->OnPreSetupVillage.AddListener(nullptr, [&](VillageController&) { order.push_back("pre-setup"); });
    town->OnSetupVillage.AddListener(nullptr, [&](VillageController&) {
        // The label carries the state seen at that moment. The village sets up while the state
        // still reads BATTLE, so a set-up listener can't rely on CurState to learn where the game
        // is going.
        order.push_back(main->CurState() == MainController::State::BATTLE ? "setup in battle state"
                                                                          : "setup");
    });
    main->OnDoneLoading.AddListener(nullptr, [&] {
        order.push_back(villageRoute->enabled() && !battleRoute->enabled() ? "done, VILLAGE on" : "done");
    });
    FinishChange(MainController::State::VILLAGE);
    // Comparing the whole list checks the order and also that each event was raised exactly once.
    EXPECT_EQ(order, (std::vector<std::string>{"pre-setup", "setup in battle state", "done, VILLAGE on"}));
    EXPECT_EQ(main->CurState(), MainController::State::VILLAGE);
}

TEST_F(MainControllerStateTest, QuestOverlayIsGatedByFiveStageSavesOfTheFirstRoute) {
    auto* overlayGo = engine::GameObject::Create("QuestLoading");
    auto* handler = overlayGo->AddComponent<QuestHandler>();
    auto* overlay = overlayGo->AddComponent<UIQuestLoading>();
    auto* content = engine::GameObject::Create("Content", overlayGo);
    // The content starts hidden, so finding it active later could only mean that the overlay was
    // opened.
    content->SetActive(false);
    overlay->content = engine::Ref<engine::RectTransform>(content->AddComponent<engine::RectTransform>());
    // Four and five stage saves are the two sides of the limit: the quest count is skipped at 4
    // and runs at 5.
    for (int stages : {4, 5}) {
        SCOPED_TRACE(stages);
        UseSlot(SlotWithStages(stages));
        // The previous pass ended in the village, so each pass goes back into battle to make the
        // return a real one.
        EnterBattle();
        // A quest left from earlier: only a new count (which clears the lists) may decide.
        handler->completedQuests = {std::make_shared<Quest>("Q-1", QuestListType::Normal)};
        FinishChange(MainController::State::VILLAGE);
        EXPECT_EQ(main->fromBattle, stages >= 5);
        EXPECT_FALSE(content->activeSelf()) << "no overlay without a counted quest";
        // With 4 saves the old quest stays in the list and still opens nothing. With 5 the new
        // count clears it and, finding no finished quest, leaves the list empty.
        EXPECT_EQ(handler->completedQuests.empty(), stages >= 5);
    }
}

TEST_F(MainControllerStateTest, EveryLoadStopsTheProjectileWarningAndSwitchesOffTheBossPanel) {
    auto* hud = engine::GameObject::Create("Battle HUD")->AddComponent<UIBattleController>();
    auto* warning = engine::GameObject::Create("Warning")->AddComponent<UIProjectileIndicator>();
    hud->projectileIndicator = engine::Ref<UIProjectileIndicator>(warning);
    auto* boss = engine::GameObject::Create("Boss Panel")->AddComponent<UIBossPanel>();
    for (MainController::State state : {MainController::State::BATTLE, MainController::State::VILLAGE}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Both are switched on again in each pass. The load before has switched them off, and the
        // village pass would otherwise succeed without doing anything.
        warning->setEnabled(true);
        boss->setEnabled(true);
        FinishChange(state);
        EXPECT_FALSE(warning->enabled());
        EXPECT_FALSE(boss->enabled());
    }
}

TEST_F(MainControllerStateTest, EnableRouteSwitchesOnlyTheNamedRoute) {
    // Moved away from the origin so that the position check shows EnableRoute putting the route
    // back at zero.
    battleRoute->transform()->setLocalPosition({5.0f, 6.0f, 7.0f});
    main->EnableRoute(true, "BATTLE");
    EXPECT_TRUE(battleRoute->enabled());
    EXPECT_FALSE(villageRoute->enabled());
    EXPECT_EQ(battleRoute->transform()->localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    // An empty name matches no route, and switching BATTLE off does not bring VILLAGE back. Either
    // call leaves both routes disabled.
    for (auto [on, name] : {std::pair{true, ""}, std::pair{false, "BATTLE"}}) {
        // Gives each case an enabled route to switch off; without it the checks could pass on
        // routes that were already disabled.
        main->EnableRoute(true, "VILLAGE");
        main->EnableRoute(on, name);
        EXPECT_FALSE(battleRoute->enabled()) << name;
        EXPECT_FALSE(villageRoute->enabled()) << name;
    }
}

TEST_F(MainControllerStateTest, WorldIsReadyNeedsEveryAssignedRouteCompleted) {
    auto data = std::make_shared<GameData>();
    // Appends one world per call, so the order of the calls below gives the indices 0 to 4 used in
    // the checks.
    auto world = [&](bool ready, std::vector<std::string> levels) {
        auto w = std::make_shared<GameData::World>();
        w->isReady = ready;
        for (auto& l : levels) w->assignedLevels.push_back(NameAndID{l, ""});
        data->worlds.push_back(w);
    };
    world(false, {"Done", "Missing"});
    world(false, {"Done"});
    world(true, {"Missing"});
    world(false, {});
    world(false, {"Done", "Half"});
    AddInit()->_curGameData = data;
    auto slot = SlotWithStages(0);
    auto done = std::make_shared<LevelSave>("Done");
    // A route is complete when its saves reach its stageCount: "Done" has 1 of 1, "Half" only 1 of
    // 2.
    done->stageCount = 1;
    done->stageSaves.push_back(std::make_shared<StageSave>());
    auto half = std::make_shared<LevelSave>("Half");
    half->stageCount = 2;
    half->stageSaves.push_back(std::make_shared<StageSave>());
    // Replaces the list made by SlotWithStages, so "Missing" has no record at all in this slot.
    slot->levelSaves = {done, half};
    UseSlot(slot);

    // An index below zero names no world and counts as ready.
    EXPECT_TRUE(main->WorldIsReady(-1));
    EXPECT_FALSE(main->WorldIsReady(0)) << "a route without a record";
    EXPECT_TRUE(main->WorldIsReady(1));
    // This world also lists "Missing", which alone would make it unready as in world 0. The flag
    // decides before the routes do.
    EXPECT_TRUE(main->WorldIsReady(2)) << "flagged ready";
    EXPECT_TRUE(main->WorldIsReady(3)) << "no routes";
    EXPECT_FALSE(main->WorldIsReady(4)) << "a route not completed";
}

}  // namespace
