// Leaving the town for a route: the town's pending walks and calls stay in the town, and the
// headquarters' walk back to the previous world never starts inside a battle, where Go comes up as
// on any route.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/tween/Tweens.h"

namespace {

class TownLeaving : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        figure->AddComponent<engine::SkeletonAnimation>();
        main->setCurState(MainController::State::VILLAGE);
    }
    float FigureX() { return figure->transform()->localPosition().x; }
};

TEST_F(TownLeaving, AFocusWalkStillPendingWhenTheBattleBeginsIsDropped) {
    Build();
    for (const bool leave : {false, true}) {
        const float before = FigureX();
        town->FocusOnNPC(leave ? 1 : 3, 1.0f, true);
        if (leave) main->setCurState(MainController::State::BATTLE);
        for (int i = 0; i < 60; ++i) Step(kFrame);
        if (leave)
            EXPECT_FLOAT_EQ(FigureX(), before) << "the knight walked in the town during the battle";
        else
            EXPECT_NE(FigureX(), before) << "a walk inside the town still ends";
    }
}

TEST_F(TownLeaving, TheHeadquartersSendTheKnightBackOnlyFromTheTown) {
    Build();
    world->worldID = VillageController::HEADQUARTERS_STR;
    for (const bool inBattle : {true, false}) {
        slot->setCurrentWorldIndex(0);
        slot->prevWorldIndex = 1;
        town->walkingTo = VillageController::WalkingTo::NONE;
        town->transitionInProcess = false;
        hud->goOut = false;
        main->setCurState(inBattle ? MainController::State::BATTLE : MainController::State::VILLAGE);
        hud->SlideGoBtnDown(false, 0.0f);
        hud->SlideGoBtnUp(true, 0.3f, 0.0f);
        EXPECT_EQ(slot->CurrentWorldIndex(), inBattle ? 0 : 1) << (inBattle ? "battle" : "town");
        EXPECT_EQ(town->walkingTo == VillageController::WalkingTo::VILLAGE, !inBattle);
        engine::Tweens::KillTarget(town);
        if (!inBattle) continue;
        // A headquarters stage still needs Go at its checkpoints: in the battle it comes up.
        ASSERT_NE(hud->goBtn.get(), nullptr);
        for (int i = 0; i < 30; ++i) Step(kFrame);
        EXPECT_NEAR(hud->goBtn->anchoredPosition().y, -70.0f, 1.0f) << "Go stayed down in the battle";
    }
}

}  // namespace
