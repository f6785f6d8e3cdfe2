// The box reveal: looks and their asset names, the stacks in rarity order, taps that wait for a
// stack to scale in, the back key, the close that ends a route's chest, and the sorting layers
// while the loading screen is up.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleController.h"
#include "game/items/UITreasureController.h"

namespace {

using inventory_fixture::InventoryFixture;
using S = UITreasureController::State;

// Builds the reveal screen from bare objects in place of its prefab. Open sets the look and the
// stacks and then enables the screen, after which the tests drive it with taps and time steps and
// read its state, the shown stack and the number of closes.
class TreasureReveal : public InventoryFixture {
  protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UI_TREASURE");
        canvas = go->AddComponent<engine::Canvas>();
        auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", go);
        auto* iconImage = icon->AddComponent<engine::Image>();
        screen = go->AddComponent<UITreasureController>();
        screen->itemDisplay = engine::Ref<engine::Image>(iconImage);
        // Counts the callbacks, so a test can tell a finished close from the CLOSED state, which
        // is entered earlier, and can notice a second call.
        screen->closedCallback.AddListener(nullptr, [this] { ++closed; });
    }
    void Open(std::vector<ItemData::SimpleItem> stacks) {
        screen->SetBoxVisual("A", true);
        screen->SetItems(std::move(stacks));
        // Enabling comes last, because it starts the reveal with the look and the stacks set
        // before it.
        screen->setEnabled(true);
        Step(0.1);
    }
    // Gives an empty string when no stack is showing, so a test may ask at any stage without
    // reading past the list.
    std::string Shown() const {
        const int i = screen->ItemIndex();
        return i >= 0 && static_cast<std::size_t>(i) < screen->itemList.size()
                   ? screen->itemList[static_cast<std::size_t>(i)].id
                   : std::string();
    }

    engine::Canvas* canvas = nullptr;
    UITreasureController* screen = nullptr;
    int closed = 0;
};

TEST_F(TreasureReveal, LooksPickTheTierAndTheAssetNames) {
    struct Case {
        const char* visual;
        bool treasure;
        int tier;
        const char* front;
        const char* back;
    };
    const Case cases[] = {
        {"B", true, 1, "treasure_front_B_SkelData", "treasure_back_B_SkelData"},
        {"B", false, 1, "gift_b_front_SkelData", "gift_b_back_SkelData"},
        {"c", true, 2, "treasure_front_c_SkelData", "treasure_back_c_SkelData"},
        {"D", true, 3, "treasure_front_D_SkelData", "treasure_back_D_SkelData"},
        {"Q", true, 0, "treasure_front_Q_SkelData", "treasure_back_Q_SkelData"},
        {"", false, 0, "gift__front_SkelData", "gift__back_SkelData"},
    };
    // The tier ignores case, as "c" gives 2, and a letter without a tier gives 0. A treasure's
    // asset name keeps the letter as written, while a gift's is put in lower case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visual);
        screen->SetBoxVisual(c.visual, c.treasure);
        EXPECT_EQ(screen->tier, c.tier);
        EXPECT_EQ(screen->treasureBoxFrontSkelData, c.front);
        EXPECT_EQ(screen->treasureBoxBackSkelData, c.back);
        EXPECT_EQ(screen->isTreasure, c.treasure);
    }
    // A letter that builds a key outside the bundle is a miss like any other: logged, look A.
    screen->SetBoxVisual("../../x", true);
    // Cleared right before enabling, so the message found below has to come from loading the look
    // and not from an earlier step.
    engine::Log::ClearCaptured();
    screen->setEnabled(true);
    EXPECT_TRUE(engine::Log::Contains("Asset not found"));
    EXPECT_EQ(screen->CurState(), S::INIT);
}

TEST_F(TreasureReveal, StacksComeLowestRarityFirstAndLaterOnesBlockTapsWhileScalingIn) {
    Open({{"ITEM-26", 5}, {"ITEM-10", 40}, {"ITEM-1", 2}});  // rarities 3, 0, 1
    ASSERT_EQ(screen->CurState(), S::INIT);
    ASSERT_EQ(screen->itemList.size(), 3u);
    EXPECT_EQ(screen->itemList[0].id, "ITEM-10");
    EXPECT_EQ(screen->itemList[1].id, "ITEM-1");
    EXPECT_EQ(screen->itemList[2].id, "ITEM-26");

    // The opening tap leaves INIT and shows the first stack at once; no tap is spent on the open
    // box alone.
    screen->NextButtonClicked();
    EXPECT_EQ(screen->CurState(), S::ITEM);
    EXPECT_EQ(Shown(), "ITEM-10");
    screen->NextButtonClicked();  // the first stack does not hold taps back
    EXPECT_EQ(Shown(), "ITEM-1");
    screen->NextButtonClicked();  // this one is still scaling in
    EXPECT_EQ(Shown(), "ITEM-1");
    // The scaling takes 0.3 s. At 0.2 s the tap is still ignored, and after another 0.2 s it goes
    // through.
    Step(0.2);
    screen->NextButtonClicked();
    EXPECT_EQ(Shown(), "ITEM-1") << "0.3 s of scaling";
    Step(0.2);
    screen->NextButtonClicked();
    EXPECT_EQ(Shown(), "ITEM-26");
    Step(0.4);
    screen->NextButtonClicked();
    EXPECT_EQ(screen->CurState(), S::CLOSED);
    EXPECT_EQ(closed, 0) << "the box closes first";
    screen->NextButtonClicked();  // nothing while closing
    // Runs 1.5 s in small steps so that the closing can play out. The callback fires once in spite
    // of the extra tap, and the list is emptied for the next box.
    for (int i = 0; i < 30; ++i) Step(0.05);
    EXPECT_FALSE(screen->enabled());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(screen->itemList.empty());
}

TEST_F(TreasureReveal, TheBackKeyTapsAndAnEmptyBoxClosesOnItsFirstTap) {
    main->setEnabled(true);  // its frame reads the keys
    Open({});
    Press(engine::Key::Back);
    EXPECT_EQ(screen->CurState(), S::CLOSED) << "no stacks: the opening tap closes it";
    for (int i = 0; i < 30; ++i) Step(0.05);
    EXPECT_EQ(closed, 1);
}

TEST_F(TreasureReveal, ClosingInABattleMovesTheResultOn) {
    main->setCurState(MainController::State::BATTLE);
    Open({{"ITEM-1", 1}});
    // Makes sure the battle is not at that state beforehand; otherwise the check at the end would
    // pass without the chest moving anything.
    ASSERT_NE(battle->CurState(), BattleController::State::RESULT_EQUIP_ITEM);
    // The first tap shows the lone stack, and the second, with none left, closes the box.
    screen->NextButtonClicked();
    Step(0.4);
    screen->NextButtonClicked();
    for (int i = 0; i < 30; ++i) Step(0.05);
    // On to the loot and past it: the states after the chest run on by themselves.
    EXPECT_GE(static_cast<int>(battle->CurState()),
              static_cast<int>(BattleController::State::RESULT_EQUIP_ITEM));
}

TEST_F(TreasureReveal, DrawnAboveTheLoadingScreenWhileTheStateChanges) {
    main->isChangingState = true;
    Open({{"ITEM-1", 1}});
    EXPECT_EQ(canvas->sortingLayerName(), "ScreenFade");
    // Switching the screen off directly skips the closing. The layer and the state are still put
    // back, but the callback stays silent.
    screen->setEnabled(false);
    EXPECT_EQ(canvas->sortingLayerName(), "Popup");
    EXPECT_EQ(screen->CurState(), S::CLOSED);
    EXPECT_EQ(closed, 0) << "a disable is no close";
    // Put back by hand, so the controller is not left in the middle of a state change when the
    // fixture is taken down.
    main->isChangingState = false;
}

}  // namespace
