// The delivery scroll the town knight throws: its three moves, the fade that ends in the delivery
// scroll screen, destruction midway, and the item hand-over kept for the figure's event.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/town/ThrowScrollContoller.h"

namespace {

// Throws the shipped scroll prefab in a built town and samples it at chosen times. Init starts
// three moves lasting 0.5 s together, after which the scroll fades, the delivery screen opens and
// the object destroys itself. An animation event named show_item takes the other path, lifting a
// picture before the scroll returns. The raw pointers dangle once the object is gone, so its
// survival is read from handle.
class ScrollThrow : public TownFixture {
  protected:
    void SetUp() override {
        TownFixture::SetUp();
        screen = engine::GameObject::Create("UI_DELIVERY_SCROLL")->AddComponent<UIDeliveryScrollController>();
        MakeThrower();
    }

    // Also called midway through a test, since each finished throw destroys its object. Its
    // assertions leave just this helper when they fail.
    void MakeThrower() {
        auto tmpl =
            engine::Bundle::Current()->LoadTemplate("Assets/SCResources/Prefabs/Delivery/Scroll.template");
        ASSERT_TRUE(tmpl && tmpl->root());
        go = engine::Instantiate(tmpl->root(), content->gameObject());
        thrower = go->GetComponent<ThrowScrollContoller>();
        ASSERT_TRUE(thrower);
        handle = engine::Ref<engine::GameObject>(go);
    }

    // Runs whole frames until the time is covered, so it may overshoot by part of a frame; the
    // position checks allow half a unit for this. The small tolerance stops rounding from adding
    // one more frame.
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step(kFrame);
    }
    engine::Vector3 ScrollAt() { return thrower->scrollAnim->transform()->localPosition(); }
    std::string Playing() { return thrower->scrollAnim->state()->GetCurrent(0)->animation().name; }

    UIDeliveryScrollController* screen = nullptr;
    engine::GameObject* go = nullptr;
    ThrowScrollContoller* thrower = nullptr;
    engine::Ref<engine::GameObject> handle;
};

TEST_F(ScrollThrow, TheScrollHopsFadesOpensTheDeliveryScrollAndGoes) {
    const int delivered = slot->totalDerezizeva;
    thrower->Init("");
    ASSERT_TRUE(thrower->scrollAnim);
    engine::GameObject* figure = thrower->scrollAnim->gameObject();
    EXPECT_EQ(figure->name(), "delivery_scroll");
    EXPECT_EQ(figure->transform()->parent(), go->transform());
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, 1.8f);
    EXPECT_EQ(figure->layer(), 5);
    EXPECT_EQ(Playing(), "scrollA_show_spin");
    // The height starts at 40, climbs 50 to 90 in the first 0.2 s, then drops 80 to 10 by 0.5 s.
    EXPECT_FLOAT_EQ(ScrollAt().y, 40.0f);

    StepFor(0.2);
    EXPECT_NEAR(ScrollAt().y, 90.0f, 0.5f) << "up 50 in the first 0.2 s";
    StepFor(0.3);
    EXPECT_NEAR(ScrollAt().x, 100.0f, 0.5f);
    EXPECT_NEAR(ScrollAt().y, 10.0f, 0.5f) << "then down 80";
    // One more frame lets the end of the last move take effect: the animation changes, the
    // delivery is counted and the fade begins.
    Step(kFrame);
    EXPECT_EQ(Playing(), "scrollA_show");
    EXPECT_EQ(slot->totalDerezizeva, delivered + 1) << "the delivery scroll screen shows";
    EXPECT_TRUE(engine::Tweens::IsTweening(ThrowScrollContoller::kFadeId));
    StepFor(0.6);
    EXPECT_FALSE(handle) << "destroyed once faded";
}

TEST_F(ScrollThrow, DestroyedMidFadeEverythingStops) {
    thrower->Init("Red Herb");
    // The moves end at 0.5 s, so 0.75 s lands inside the fade, after the delivery has been
    // counted. The count is therefore read again after the destruction, as the base for the final
    // check.
    StepFor(0.75);
    ASSERT_TRUE(engine::Tweens::IsTweening(ThrowScrollContoller::kFadeId));
    engine::Object::Destroy(go);
    Step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(engine::Tweens::IsTweening(ThrowScrollContoller::kFadeId));
    const int delivered = slot->totalDerezizeva;
    StepFor(1.0);
    EXPECT_EQ(slot->totalDerezizeva, delivered) << "nothing runs after the end";
}

TEST_F(ScrollThrow, TheHandOverLiftsTheItemOrTheLetterAndReturnsTheScroll) {
    struct Case {
        const char* item;
        const char* picture;
    };
    // A catalogue icon that would leave the bundle is never loaded.
    init->curItemData()->GetItem("ITEM-2")->iconSprite = "../../outside/blue_herb";
    // An empty name, a name the catalogue lacks and an icon path that climbs out of the bundle all
    // fall back to the letter, so the hand-over has a picture to show in each case.
    const Case cases[] = {{"Red Herb", "red_herb"},
                          {"", "delivery_letter"},
                          {"No Such Thing", "delivery_letter"},
                          {"Blue Herb", "delivery_letter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The first row uses the thrower made in SetUp; later rows need a new one because the row
        // before ended with its destruction.
        if (!handle) MakeThrower();
        thrower->Init(c.item);
        StepFor(0.5);
        engine::Tweens::Kill(ThrowScrollContoller::kFadeId);  // the hand-over replaces the fade's end
        engine::EventData e;
        e.name = "show_item";
        // The event is delivered by hand instead of waiting for the animation to reach it, so the
        // timings below count from this call.
        thrower->AnimationEvent(*thrower->scrollAnim->state()->GetCurrent(0), e);
        ASSERT_TRUE(thrower->itemGO);
        engine::GameObject* item = thrower->itemGO.get();
        EXPECT_EQ(item->name(), "item");
        auto* canvas = item->GetComponent<engine::Canvas>();
        ASSERT_TRUE(canvas);
        EXPECT_TRUE(canvas->overrideSorting());
        EXPECT_EQ(canvas->sortingOrder(), 1100);
        EXPECT_NE(item->GetComponent<engine::Image>()->spriteKey().find(c.picture), std::string::npos)
            << item->GetComponent<engine::Image>()->spriteKey();
        // The pending item is cleared once it has been handed over, so it does not stay behind for
        // another event.
        EXPECT_EQ(thrower->giveAnimItem, "");
        Step(kFrame);
        EXPECT_FLOAT_EQ(item->transform()->localScale().x, 0.6f);
        StepFor(1.05);
        EXPECT_GT(item->transform()->localPosition().y, 100.0f) << "risen";
        StepFor(1.0);
        EXPECT_TRUE(handle) << "kept for 2 s, then lowered";
        // The remaining second is followed by the two half-second stages of the return, with 0.2 s
        // to spare for frame rounding.
        StepFor(1.0 + 0.5 + 0.5 + 0.2);
        EXPECT_FALSE(handle) << "returned and gone";
    }
}

}  // namespace
