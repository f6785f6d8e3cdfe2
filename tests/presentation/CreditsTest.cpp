// The credits popup from the bundle's template: the scroll by itself, its wrap from past the top
// back to below the view, the player's hold on it, and the restart at every opening.
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/core/Time.h"
#include "game/presentation/UICreditsController.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

class Credits : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        credits_ =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/UI/Popups/Credits.template");
        ASSERT_TRUE(credits_ && credits_->root());
        Register({credits_->root()});
        Open();
    }
    void Open() {
        pm->OpenPopup("Credits");
        screen = Panel("Credits")->GetComponent<UICreditsController>();
        view = screen->scrollView.get();
    }
    /// What the view shows, so the test checks the text itself and not only the number.
    float Shown() { return view->verticalNormalizedPosition(); }

    std::shared_ptr<const engine::TemplateAsset> credits_;
    UICreditsController* screen = nullptr;
    engine::ScrollRect* view = nullptr;
};

TEST_F(Credits, ScrollsUpByItselfFromBelowTheView) {
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(screen->verticalScrollPos, 1.63f);
    EXPECT_NEAR(Shown(), 1.63f, 1e-4f);
    EXPECT_FALSE(view->vertical()) << "the view is not dragged while it scrolls by itself";
    Tick(10);  // 1 s at 0.1 per second
    EXPECT_NEAR(screen->verticalScrollPos, 1.53f, 1e-4f);
    EXPECT_NEAR(Shown(), 1.53f, 1e-4f);

    engine::Time::setTimeScale(0.0f);
    Tick(10);
    EXPECT_NEAR(screen->verticalScrollPos, 1.53f, 1e-4f) << "scaled time";
}

TEST_F(Credits, PastTheTopItStartsAgainBelowInTheSameFrame) {
    screen->verticalScrollPos = -0.995f;
    Tick(1);  // -1.005: wrapped before it is shown
    EXPECT_FLOAT_EQ(screen->verticalScrollPos, 1.63f);
    EXPECT_NEAR(Shown(), 1.63f, 1e-4f);
    screen->scrollSpeed = 5.0f;
    screen->verticalScrollPos = -0.5f;
    Tick(1);  // exactly -1 wraps too
    EXPECT_FLOAT_EQ(screen->verticalScrollPos, 1.63f);
}

TEST_F(Credits, AHeldViewWaitsAndGoesOnFromWhereThePlayerLeftIt) {
    view->onBeginDrag().Invoke();
    EXPECT_TRUE(view->vertical());
    const float held = screen->verticalScrollPos;
    Tick(10);
    EXPECT_FLOAT_EQ(screen->verticalScrollPos, held);

    view->setVerticalNormalizedPosition(0.4f);  // where the drag left the text
    view->onEndDrag().Invoke();
    EXPECT_FALSE(view->vertical());
    Tick(10);
    EXPECT_NEAR(screen->verticalScrollPos, 0.3f, 1e-4f);
}

TEST_F(Credits, BackStepsBackAndTheNextOpeningStartsFromBelow) {
    Tick(10);
    screen->BackButtonClicked();
    EXPECT_FALSE(screen->toScroll);
    Tick(10);
    EXPECT_FALSE(pm->AnyPopupInQueue());
    Open();
    EXPECT_FLOAT_EQ(screen->verticalScrollPos, 1.63f);
    EXPECT_TRUE(screen->toScroll);
}

}  // namespace
}  // namespace popup_test
