// The battle's set-up and start, on the stepped clock: the set-up event comes first, the stage is
// a private copy, its templates are made parked one frame apart (a missing or outside key costs
// no frame), the knight waits off screen, the run-in and the delayed start lead into the fight.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "tests/battle/BattleFixture.h"

namespace {

class BattleSetupTest : public BattleFixture {};

TEST_F(BattleSetupTest, SetupRaisesItsEventFirstCopiesTheStageAndParksItsTemplatesOneFrameApart) {
    // Starts as true so that the test also fails if the event is never raised, not only if it is
    // raised too late.
    bool stageWasSetAtEvent = true;
    battle->OnSetupBattle.AddListener(
        nullptr, [&](BattleController& b) { stageWasSetAtEvent = b.CurStage() != nullptr; });
    main->setCurSelectedLevel(SelectedLevel(0, kEmptyStage, false, false));
    // Capture has to be on before the routine starts, since the counts below include what is
    // logged while the templates are made.
    engine::Log::StartCapture();

    // The routine runs inside this call up to its first wait, so the event and the chosen stage
    // can be checked before a frame is stepped.
    battle->StartRoutine("Setup");
    EXPECT_FALSE(stageWasSetAtEvent) << "OnSetupBattle comes before the stage is chosen";
    ASSERT_NE(battle->CurStage(), nullptr);
    // The routine ran to its first wait: the two hits exist, nothing after them yet.
    EXPECT_NE(Stageobject("Hit"), nullptr);
    EXPECT_EQ(Stageobject("Checkpoint"), nullptr);
    Step(kFrame);
    // The missing template and the two keys that leave the bundle cost no frame.
    engine::GameObject* marker = Stageobject("Checkpoint");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Stageobject("Nothing"), nullptr);
    EXPECT_EQ(Stageobject("Sneaky"), nullptr);
    // A parked template sits far above the scene at height 10000, out of view but still there to
    // be found by name.
    EXPECT_EQ(marker->transform()->localPosition().y, 10000.0f);
    // Looking up by name gives one object at most, so the children are counted to prove that both
    // hits were made.
    int hits = 0;
    for (int i = 0; i < battle->mainContainer->childCount(); ++i)
        if (battle->mainContainer->GetChild(i)->gameObject()->name() == "Hit") ++hits;
    EXPECT_EQ(hits, 2);
    // Each bad key is reported exactly once. The two keys that leave the bundle cover both kinds
    // of separator, the slash here and the backslash on the next line.
    EXPECT_EQ(engine::Log::Count("Asset not found : Prefabs/../"), 1);
    EXPECT_EQ(engine::Log::Count("Asset not found : Prefabs\\Battle"), 1);
    EXPECT_EQ(engine::Log::Count("Asset not found : Prefabs/Missing/Nothing"), 1);

    // The copy is the battle's own.
    battle->CurStage()->gameAssets.clear();
    // Spoils the battle's stage on purpose. If it shared its data with the catalogue, the name and
    // the five assets checked below would have changed too.
    battle->CurStage()->name = "changed";
    const auto& catalogue = init->CurGameData()->levels[0]->stages[kEmptyStage];
    EXPECT_EQ(catalogue->name, "1-1");
    EXPECT_EQ(catalogue->gameAssets.size(), 5u);
    EXPECT_EQ(knight->accEXP, 7) << "the stage's minimum experience is added with the copy";
}

TEST_F(BattleSetupTest, TheChangeToBattleStartsAtRunInRunsTheKnightInAndTheDelayedStartBeginsTheFight) {
    // The flag turning true is used further down as the sign that the run-in has begun, so it must
    // be false now or that wait would end at once.
    ASSERT_FALSE(slot->tut_automatic_battle);
    main->setCurSelectedLevel(SelectedLevel(0, kLongStage, false, false));
    main->ChangeState(MainController::State::BATTLE);
    const float setAt = StepUntil([&] { return main->CurState() == MainController::State::BATTLE; });
    InitController* initc = InitController::Instance();
    // The knight waits 150 beyond the left edge of the screen. A screen 1920 wide would put him at
    // -(960 + 150) = -1110.
    EXPECT_FLOAT_EQ(knight->transform()->localPosition().x, -(initc->CurrentScreenSize().x * 0.5f + 150.0f));
    EXPECT_EQ(battle->CurState(), BattleController::State::RUN_IN) << "forced through RESULT into RUN_IN";
    // -1 means that no area has begun. The start of the fight moves it to 0, the first area.
    EXPECT_EQ(battle->areaCount, -1);
    EXPECT_EQ(knight->CurState(), PlayerController::State::DEFEATED) << "lying until the fight starts";
    EXPECT_TRUE(battle->needInitAreaCount);
    ItemData::ItemPtr sword = init->curItemData()->GetArmourByName("Novice's Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_NE(inventory->GetItemInInventory(sword->id), nullptr);
    EXPECT_TRUE(inventory->IsEquipped("Main Hand"));
    EXPECT_TRUE(battle->mainHandEquipped);
    EXPECT_FALSE(battle->offHandEquipped);

    // RunInBattle comes runInBattleDelay after the state, and the tween takes runInBattleSpeed.
    const float runAt = StepUntil([&] { return slot->tut_automatic_battle; });
    // Both delays are measured from the moment the state was set, not one after the other.
    // StepUntil looks once a frame, which is why two frames of slack are allowed.
    EXPECT_NEAR(runAt - setAt, main->runInBattleDelay, 2 * kFrame);
    EXPECT_EQ(battle->CurState(), BattleController::State::RUN_IN);
    const float fightAt = StepUntil([&] { return battle->CurState() == BattleController::State::BATTLE; });
    EXPECT_NEAR(fightAt - setAt, main->startBattleDelay, 2 * kFrame);
    EXPECT_EQ(knight->CurState(), PlayerController::State::BATTLE);
    EXPECT_EQ(battle->areaCount, 0) << "no pre-battle dialogue: the script starts";
    EXPECT_FALSE(battle->needInitAreaCount);
    EXPECT_FALSE(battle->IsOver());
    // The condition never holds, so this simply steps 0.2 s to let the run-in tween finish at
    // -200.
    StepUntil([&] { return false; }, 0.2);
    EXPECT_FLOAT_EQ(knight->transform()->localPosition().x, -200.0f);
}

// The battle counts its scale in tenths: 5 gives 0.5, 10 is normal speed and 0 is a pause. The
// game clock and the tween clock are set together, so animations slow down with the fight.
TEST_F(BattleSetupTest, TheBattleScaleSetsBothScalesAndEveryNewStateResetsIt) {
    EnterStage(kLongStage);
    battle->setCurTimeScale(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::tweenTimeScale(), 0.5f);
    battle->setCurTimeScale(0);
    battle->setCurState(battle->CurState());
    EXPECT_EQ(battle->CurTimeScale(), 0) << "the current state again leaves a paused battle paused";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // A state that differs from the current one puts the scale back to 10, which ends the pause
    // left by the lines above.
    battle->setCurState(BattleController::State::SAVE_NPC);
    EXPECT_EQ(battle->CurTimeScale(), 10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::tweenTimeScale(), 1.0f);
}

// With nothing in the script the battle is over as soon as the fight begins. One frame later the
// marker has left its parked height and stands on the ground line, 600 ahead of the knight.
TEST_F(BattleSetupTest, AnEmptyScriptIsOverAtOnceAndTheMarkerIsPlacedAhead) {
    EnterStage(kEmptyStage);
    UntilFight();
    EXPECT_TRUE(battle->IsOver());
    Step(kFrame);
    engine::GameObject* marker = battle->checkpointGO();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_NEAR(marker->transform()->position().x, KnightX() + 600.0f, 1.0f);
    EXPECT_FLOAT_EQ(marker->transform()->position().y, -210.0f);
}

}  // namespace
