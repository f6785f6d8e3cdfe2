// Pooled tooltips and owned tooltip bubbles: the pool, keeping bubbles inside the screen, and the
// pop and bob order.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/presentation/UITooltip.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

class Tooltips : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The expected positions rest on this width of 1080. The pooled tooltips are tested with x
        // running from 0 to 1080, the owned bubbles with x from -540 to 540.
        engine::Screen::SetSize(1080, 1920);
        home = GameObject::CreateWith<RectTransform>("Home");
    }
    static engine::Image* Part(const char* name, GameObject* parent) {
        return GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<engine::Image>();
    }
    // The object is inactive while the component is added and its parts are wired up, and is
    // activated last, so the tooltip becomes active with every reference in place.
    UITooltip* MakeTooltip() {
        GameObject* g = GameObject::CreateWith<RectTransform>("Tooltip", home);
        g->SetActive(false);
        auto* t = g->AddComponent<UITooltip>();
        GameObject* main = GameObject::CreateWith<RectTransform>("Main", g);
        t->tooltipMainContainer = engine::Ref<RectTransform>(dynamic_cast<RectTransform*>(main->transform()));
        t->content = engine::Ref<engine::Text>(
            GameObject::CreateWith<RectTransform>("Text", main)->AddComponent<engine::Text>());
        t->background = engine::Ref<engine::Image>(Part("Bg", main));
        t->arrowTop = engine::Ref<engine::Image>(Part("Top", main));
        t->arrowBottom = engine::Ref<engine::Image>(Part("Bottom", main));
        t->arrowLeft = engine::Ref<engine::Image>(Part("Left", main));
        t->arrowRight = engine::Ref<engine::Image>(Part("Right", main));
        g->SetActive(true);
        return t;
    }
    GameObject* home = nullptr;
};

TEST_F(Tooltips, PoolHandsOutFreeTooltipsAndClonesWhenAllAreTaken) {
    EXPECT_EQ(UITooltip::GetTooltip(), nullptr);  // no registry yet
    UITooltip* first = MakeTooltip();
    // The enabled flag doubles as the pool's marker: a disabled tooltip is free, an enabled one is
    // taken.
    EXPECT_FALSE(first->enabled());  // created free
    EXPECT_EQ(UITooltip::GetTooltip(), first);

    first->Display("Hello", {300.0f, 0.0f, 0.0f}, UITooltip::DisplayDir::top, nullptr, true);
    EXPECT_TRUE(first->enabled());
    EXPECT_NE(first->GetComponent<engine::Canvas>(), nullptr);  // shown above its neighbours

    // The sole tooltip is taken, so the pool has to make a copy. The copy must start out free,
    // under the same parent, and without the canvas its source got when it was displayed.
    UITooltip* clone = UITooltip::GetTooltip();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, first);
    EXPECT_FALSE(clone->enabled());
    EXPECT_EQ(clone->transform()->parent(), home->transform());
    EXPECT_EQ(clone->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(UITooltip::Registered().size(), 2u);

    first->setEnabled(false);  // released: free again, and its own canvas goes on reuse
    EXPECT_EQ(UITooltip::GetTooltip(), first);
    EXPECT_EQ(first->GetComponent<engine::Canvas>(), nullptr);

    // A frame is stepped so that the destruction has gone through before the pool is asked again.
    // The first tooltip still exists and is free at that point, yet the pool gives null.
    engine::Object::Destroy(clone->gameObject());
    StepFrames(1);
    EXPECT_EQ(UITooltip::GetTooltip(), nullptr);  // the registry went with it
}

TEST_F(Tooltips, TopAndBottomBubblesShiftInsideTheScreenWhileTheArrowStays) {
    UITooltip* t = MakeTooltip();
    t->padding = 20.0f;
    t->margin = {0.0f, 0.0f, 0.0f};
    // The width is measured from the same string the cases display, so the expected shifts follow
    // the font instead of fixed numbers.
    const float textWidth = [&] {
        t->content->setText("Wide tooltip text");
        return t->content->preferredWidth();
    }();
    struct Case {
        float x;
        UITooltip::DisplayDir dir;
        float shift;
    };
    // Half the bubble is half the text plus the 20 of padding. If the text were 200 wide, half
    // would be 120: at x = 10 the bubble shifts by 120 - 10 = 110, and at x = 1075 by 1080 - 120 -
    // 1075 = -115.
    const float half = textWidth / 2.0f + 20.0f;
    const Case cases[] = {
        {10.0f, UITooltip::DisplayDir::top, half - 10.0f},                   // too far left
        {1075.0f, UITooltip::DisplayDir::bottom, 1080.0f - half - 1075.0f},  // too far right
        {540.0f, UITooltip::DisplayDir::top, 0.0f},                          // room on both sides
        {10.0f, UITooltip::DisplayDir::left, 0.0f},                          // sideways arrows never shift
    };
    // One tooltip serves all the cases, so every Display must also undo what the one before it
    // did. The centred case, for instance, expects a shift of 0 right after one that was pushed to
    // the left.
    for (const Case& c : cases) {
        t->Display("Wide tooltip text", {c.x, 0.0f, 0.0f}, c.dir, home->transform(), false);
        SCOPED_TRACE(c.x);
        // Text and background must move by the same amount, or the text would slide out of its
        // bubble.
        EXPECT_FLOAT_EQ(t->content->transform()->localPosition().x, c.shift);
        EXPECT_FLOAT_EQ(t->background->transform()->localPosition().x, c.shift);
        engine::Image* arrow = c.dir == UITooltip::DisplayDir::top      ? t->arrowTop.get()
                               : c.dir == UITooltip::DisplayDir::bottom ? t->arrowBottom.get()
                                                                        : t->arrowLeft.get();
        EXPECT_TRUE(arrow->gameObject()->activeSelf());
        // The arrow does not take part in the shift, so it goes on pointing at the requested
        // position.
        if (c.dir != UITooltip::DisplayDir::left) {
            EXPECT_FLOAT_EQ(arrow->rectTransform()->anchoredPosition().x, 0.0f);
        }
        EXPECT_FALSE(t->arrowRight->gameObject()->activeSelf());
    }
}

TEST_F(Tooltips, PointUpHangsBelowThePointAndBobsAwayFromItOnScaledTime) {
    UITooltip* t = MakeTooltip();
    t->DisplayPointUp("Tip", {540.0f, 0.0f, 0.0f}, nullptr, true);
    const float b = t->background->rectTransform()->sizeDelta().y;
    // The container hangs below the point by half the background plus the arrow: a background 60
    // high with an arrow of 10 would rest at -40.
    const float rest = -(b / 2.0f) - t->arrowSize;
    EXPECT_FLOAT_EQ(t->tooltipMainContainer->localPosition().y, rest);
    StepFrames(25, 0.02);  // half the 0.5 s bob
    // The bob may lower the tip by at most 25 and must not lift it above its resting place, where
    // it would cover the point it marks.
    EXPECT_LT(t->tooltipMainContainer->localPosition().y, rest);
    EXPECT_GE(t->tooltipMainContainer->localPosition().y, rest - 25.0f);
    // With game time stopped, ten more frames must leave the tip where it is.
    engine::Time::setTimeScale(0.0f);
    const float held = t->tooltipMainContainer->localPosition().y;
    StepFrames(10, 0.02);
    EXPECT_FLOAT_EQ(t->tooltipMainContainer->localPosition().y, held);
    // The time scale is a static setting, so it is put back before the test ends.
    engine::Time::setTimeScale(1.0f);
}

class TooltipChildren : public Tooltips {
  protected:
    // Wires up just the bottom arrow, since these tests display their bubbles with BOTTOM.
    UITooltipChild* MakeChild() {
        GameObject* g = GameObject::CreateWith<RectTransform>("Bubble", home);
        auto* c = g->AddComponent<UITooltipChild>();
        GameObject* bubble = GameObject::CreateWith<RectTransform>("Content", g);
        c->content = engine::Ref<RectTransform>(dynamic_cast<RectTransform*>(bubble->transform()));
        GameObject* labelGo = GameObject::CreateWith<RectTransform>("Label", bubble);
        c->label = engine::Ref<engine::Text>(labelGo->AddComponent<engine::Text>());
        c->background = engine::Ref<engine::Image>(Part("Bg", bubble));
        c->arrowBottom = engine::Ref<engine::Image>(Part("Bottom", bubble));
        return c;
    }
};

TEST_F(TooltipChildren, WidthIsCappedByTheLabelRectangleAndTheBubbleStaysOnScreen) {
    UITooltipChild* c = MakeChild();
    c->label->rectTransform()->setSizeDelta({100.0f, 40.0f});
    c->Display("A rather long line of tooltip text", {-530.0f, 50.0f, 0.0f},
               UITooltipChild::DisplayDir::BOTTOM, false);
    // The text is wider than its label, so the label's 100 sets the limit and 40 of padding is
    // added on each side: 100 + 80 = 180.
    const float width = 100.0f + 2.0f * 40.0f;
    EXPECT_FLOAT_EQ(c->content->sizeDelta().x, width);
    // Where the left edge of the bubble would fall without a shift, PADDING to the screen edge
    // included. It lies beyond -540, and the label has to move right by the difference: 90 - 10 =
    // 80 plus PADDING.
    const float left = -530.0f - (width / 2.0f + UITooltipChild::PADDING);
    EXPECT_FLOAT_EQ(c->label->rectTransform()->anchoredPosition().x, -540.0f - left);
    // The shift moves the parts inside the bubble; the position that was asked for is kept
    // unchanged.
    EXPECT_EQ(c->finalPosition, (engine::Vector3{-530.0f, 50.0f, 0.0f}));
}

TEST_F(TooltipChildren, ABackgroundStretchedOverTheBubbleTakesTheBubblesSizeAndStaysOnScreen) {
    for (const bool stretched : {true, false}) {
        UITooltipChild* c = MakeChild();
        RectTransform* back = c->background->rectTransform();
        // With the anchors in opposite corners a size delta is added to the parent's size, while
        // with anchors in one point it is the size itself. The checks therefore read rect(), which
        // gives the real size in both cases.
        if (stretched) {
            back->setAnchorMin({0.0f, 0.0f});
            back->setAnchorMax({1.0f, 1.0f});
            back->setSizeDelta({0.0f, 0.0f});
        }
        c->label->rectTransform()->setSizeDelta({300.0f, 40.0f});
        c->Display("Tap to charge!", {-280.0f, 70.0f, 0.0f}, UITooltipChild::DisplayDir::BOTTOM, false);
        const engine::Vector2 size = c->content->sizeDelta();
        EXPECT_FLOAT_EQ(back->rect().width, size.x) << stretched;
        EXPECT_FLOAT_EQ(back->rect().height, size.y) << stretched;
        // The left edge of the background: its position plus its shift, less half its width. It
        // may not pass -540, the left edge of the screen.
        EXPECT_GE(-280.0f + back->anchoredPosition().x - back->rect().width / 2.0f, -540.0f) << stretched;
    }
}

TEST_F(TooltipChildren, ShowTwiceDoesNotSnapBackAndBounceWaitsForFullSize) {
    UITooltipChild* c = MakeChild();
    c->Display("Hi", {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::BOTTOM, false);
    c->ShowByScale(true, true);
    EXPECT_FLOAT_EQ(c->content->localScale().x, 0.0f);
    // The pivot is at the middle of the lower edge, where the arrow is, so the bubble grows out of
    // the point it belongs to.
    EXPECT_EQ(c->content->pivot(), (engine::Vector2{0.5f, 0.0f}));
    // After 0.1 s the bubble is partly grown, so a second call that started again from 0 would
    // show.
    StepFrames(5, 0.02);
    const float mid = c->content->localScale().x;
    EXPECT_GT(mid, 0.0f);
    c->ShowByScale(true, true);  // restarts from where it stands
    EXPECT_FLOAT_EQ(c->content->localScale().x, mid);

    // A bounce asked for while the bubble is still growing is held back. It begins once the scale
    // has reached 1, here within 11 x 0.02 = 0.22 s of the second call.
    c->BounceContent(10.0f);
    EXPECT_FALSE(c->IsBouncing());
    StepFrames(11, 0.02);
    EXPECT_FLOAT_EQ(c->content->localScale().x, 1.0f);
    EXPECT_TRUE(c->IsBouncing());

    // Disabling must end everything at once: the shown state, the bounce and the tweens on the
    // content, which would otherwise go on moving a bubble that is switched off.
    c->setEnabled(false);
    EXPECT_FALSE(c->Showed());
    EXPECT_FALSE(c->IsBouncing());
    EXPECT_FALSE(engine::Tweens::IsTweeningTarget(c->content.get()));
}

}  // namespace
}  // namespace popup_test
