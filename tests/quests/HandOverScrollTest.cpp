// The hand-over scroll driven by a scripted skeleton: the count of every showing, the tier from
// the running delivery's offer, the letter for a parcel the catalogue does not know, taps before
// the parcel arrives, and the close.
#include <gtest/gtest.h>

#include "QuestFixture.h"
#include "QuestScreens.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UITooltip.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/records/OngoingDelivery.h"
#include "game/town/UIVillageController.h"

namespace {

using namespace quest_screens;

// The letter after "scroll" is the tier. Only tier A carries events, and their times set the frame
// counts in the tests: the opening effect at 0.3 s, the parcel at 0.5 s. Tier B has bare
// animations, enough for a test that reads nothing but the tier.
constexpr const char* kScroll = R"({
  "name": "Scroll",
  "animations": [
    { "name": "scrollA_jump_start", "duration": 1.0, "events": [
        { "name": "scroll_open_fx", "time": 0.3 }, { "name": "show_item", "time": 0.5 },
        { "name": "scroll_sympol_disappear", "time": 0.6 }, { "name": "scroll_play_idle", "time": 0.95 } ] },
    { "name": "scrollA_jump_idle", "duration": 0.5 },
    { "name": "scrollA_jump_end", "duration": 0.6, "events": [ { "name": "scroll_close_fx", "time": 0.2 } ] },
    { "name": "scrollB_jump_start", "duration": 1.0 },
    { "name": "scrollB_jump_end", "duration": 0.6 }
  ]
})";

// Builds the scroll screen by hand, with the parsed skeleton in place of a shipped one. A test
// sets the parcel's name on the HUD, calls Show(true), and steps frames so that the skeleton's
// events move the screen on; the screen reports back through its state, canClick and the closed
// callback.
class HandOverScroll : public QuestFixture {
  protected:
    void SetUp() override {
        QuestFixture::SetUp();
        hud = engine::GameObject::Create("HUD")->AddComponent<UIVillageController>();
        auto* ui = engine::GameObject::Create("UIGame")->AddComponent<UIGameController>();
        // Indexed by rarity, with an empty entry at 0, so the first rarity's colour is c0c0c0 at
        // index 1. The label test expects that one.
        ui->itemRarityColor = {"", "c0c0c0", "40a0ff", "ffb000"};
        root = Ui("Scroll Screen", nullptr);
        engine::GameObject* container = Ui("Container", root);
        engine::GameObject* skel = engine::GameObject::Create("Skeleton", container);
        auto* anim = skel->AddComponent<engine::SkeletonAnimation>();
        anim->setSkeletonData(engine::SkeletonData::Parse(kScroll, "scroll"));
        anim->Initialize(true);
        auto* fxGo = Ui("OpenFx", container);
        auto* openFx = fxGo->AddComponent<engine::ParticleSystem>();
        engine::GameObject* tipGo = Ui("Tip", container);
        auto* tip = tipGo->AddComponent<UITooltipChild>();
        tip->label = Child<engine::Text>("Label", tipGo);
        tip->content = engine::Ref<engine::RectTransform>(tipGo->GetComponent<engine::RectTransform>());
        screen = root->AddComponent<UIDeliveryScrollController>();
        screen->container = engine::Ref<engine::GameObject>(container);
        screen->blocker = Child<engine::CanvasGroup>("Blocker", root);
        screen->itemDisplay = Child<engine::Image>("Item", container);
        screen->itemDisplayParent = engine::Ref<engine::RectTransform>(
            Ui("ItemParent", container)->GetComponent<engine::RectTransform>());
        screen->scrollAnim = engine::Ref<engine::SkeletonAnimation>(anim);
        screen->openFx = engine::Ref<engine::ParticleSystem>(openFx);
        screen->tooltipChild = engine::Ref<UITooltipChild>(tip);
        // Starts hidden, so the Show(true) in a test is a real opening.
        screen->Show(false);
    }
    UIVillageController* hud = nullptr;
    engine::GameObject* root = nullptr;
    UIDeliveryScrollController* screen = nullptr;
};

TEST_F(HandOverScroll, TheSkeletonsEventsBringTheParcelAndATapClosesIt) {
    // Has to be set before Show, which builds the label from it at once: the text is checked below
    // with no frame stepped.
    hud->giveAnimItem = "Mystery Parcel";
    bool closed = false;
    screen->closedCallback = [&] { closed = true; };
    const int before = slot->totalDerezizeva;
    screen->Show(true);
    // Counted by Show itself and not by the close, so a scroll that is never tapped away counts
    // too.
    EXPECT_EQ(slot->totalDerezizeva, before + 1);
    EXPECT_EQ(screen->CurState(), UIDeliveryScrollController::State::Init);
    EXPECT_TRUE(screen->container->activeSelf());
    EXPECT_EQ(screen->tooltipChild->label->text(), "<color=#c0c0c0>Mystery Parcel</color>")
        << "an unknown parcel is named as given, in the first rarity's colour";
    EXPECT_NE(screen->itemDisplay->spriteKey().find("delivery_letter"), std::string::npos);
    screen->NextButtonClicked();
    EXPECT_EQ(screen->CurState(), UIDeliveryScrollController::State::Init) << "too early to close";

    // If a frame is a sixtieth of a second, 24 frames reach 0.4 s, past the effect at 0.3 s and
    // short of the parcel at 0.5 s. The next 30 reach 0.9 s, when the parcel has landed.
    StepFrames(24);
    EXPECT_TRUE(screen->openFx->gameObject()->activeSelf()) << "scroll_open_fx";
    StepFrames(30);
    EXPECT_TRUE(screen->canClick) << "the parcel has arrived";
    // The end of the flight: full size, and moved from the container to its resting parent.
    EXPECT_NEAR(screen->itemDisplay->transform()->localScale().x, 1.5f, 1e-3f);
    EXPECT_EQ(screen->itemDisplay->transform()->parent(), screen->itemDisplayParent.get());

    screen->NextButtonClicked();
    EXPECT_EQ(screen->CurState(), UIDeliveryScrollController::State::Closed);
    // The tap changes the state and clears the HUD's parcel at once. The callback and the hiding
    // come later, so the 150 frames leave ample room for the 0.6 s closing animation.
    EXPECT_TRUE(hud->giveAnimItem.empty());
    StepFrames(150);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(screen->container->activeSelf());
    EXPECT_FALSE(screen->blocker->gameObject()->activeSelf());
}

// The parcel's flight is still running when the close begins, and its landing must not make the
// scroll clickable again.
TEST_F(HandOverScroll, ATapWhileTheParcelStillFliesInClosesForGood) {
    hud->giveAnimItem = "Mystery Parcel";
    screen->Show(true);
    StepFrames(39);  // past the first taps' time, before the parcel lands
    ASSERT_TRUE(screen->canClick);
    screen->NextButtonClicked();
    ASSERT_EQ(screen->CurState(), UIDeliveryScrollController::State::Closed);
    // Checked after each frame, since a late landing could turn canClick on for a short time that
    // a single check at the end would miss. The break keeps one failure from being reported 30
    // times.
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        EXPECT_FALSE(screen->canClick) << "the closing scroll takes no taps, frame " << i;
        if (screen->canClick) break;
    }
}

TEST_F(HandOverScroll, TheTierFollowsTheRunningDeliveryAndStaysWithoutOne) {
    auto* board = engine::GameObject::Create("Board")->AddComponent<UIDeliverySelection>();
    auto stage = std::make_shared<GameData::Stage>();
    stage->name = "Delivery 5";
    stage->delivery.rank = 1;
    // The screen finds the running delivery's offer by name in the board's list, so the stage and
    // the slot's record must carry the same one. Its rank of 1 is shown as tier B.
    board->deliveryQuests = {stage};
    slot->curDelivery = std::make_shared<OngoingDelivery>();
    slot->curDelivery->name = "Delivery 5";
    screen->Show(true);
    EXPECT_EQ(screen->scrollTier, "B");
    screen->Show(false);
    // An empty name matches no offer, so the tier B of the last showing is kept, while the showing
    // itself still counts.
    slot->curDelivery->name.clear();  // the town's scroll throw
    const int before = slot->totalDerezizeva;
    screen->Show(true);
    EXPECT_EQ(screen->scrollTier, "B");
    EXPECT_EQ(slot->totalDerezizeva, before + 1);
    // The name matches again here, so only the rank can be the reason that the tier does not
    // change.
    stage->delivery.rank = -1;
    slot->curDelivery->name = "Delivery 5";
    screen->Show(true);
    EXPECT_EQ(screen->scrollTier, "B") << "a negative rank keeps the tier";
}

}  // namespace
