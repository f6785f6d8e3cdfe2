// Small widgets: scroll snapping limits, the sprite lookup fallbacks, the stamp screen and the
// pooled on-screen messages.
#include <gtest/gtest.h>

#include "engine/sprite/TextMesh.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/FeedbackController.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UIStampController.h"
#include "tests/presentation/PopupFixture.h"

namespace popup_test {
namespace {

using engine::GameObject;
using engine::RectTransform;

class Widgets : public PopupFixture {};

// The cast gives null for an object whose transform is not a RectTransform, and callers use the
// result unchecked. Pass only objects made with CreateWith<RectTransform>.
RectTransform* Rt(GameObject* g) {
    return dynamic_cast<RectTransform*>(g->transform());
}

TEST_F(Widgets, ScrollSnapHoldsTheContentToItsLimits) {
    GameObject* view = GameObject::CreateWith<RectTransform>("View");
    Rt(view)->setSizeDelta({400.0f, 600.0f});
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", view);
    Rt(content)->setSizeDelta({1000.0f, 1000.0f});
    // Each child lies near one end of the content on both axes, so index 0 tests the near side and
    // index 1 the far side. Focusing negates the child's position: a child at y -100 puts the
    // content at y 100.
    const float childYs[] = {-100.0f, -900.0f};
    const float childXs[] = {100.0f, 900.0f};
    for (int i = 0; i < 2; ++i) {
        GameObject* child = GameObject::CreateWith<RectTransform>("Child", content);
        child->transform()->setLocalPosition({childXs[i], childYs[i], 0.0f});
    }
    // The view is inactive while its components are added and the content is set, so the snap
    // becomes active with its scroll view already wired.
    view->SetActive(false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->setContent(Rt(content));
    auto* snap = view->AddComponent<ScrollViewSnap>();
    view->SetActive(true);
    // The centre is half the view's size of 400 by 600. Both numbers return below as the half view
    // in the limits, and they are ready without stepping a frame.
    EXPECT_EQ(snap->scrollViewCenter, (engine::Vector2{200.0f, 300.0f}));

    snap->FocusOnChildVertical(0, false);  // an offset inside the limit is used as it is
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 100.0f);
    // Child 1 asks for 900, but the limit is 1000 - 300 = 700. The vertical call has no half-view
    // minimum like the horizontal one: child 0 was placed at 100, which is under 300.
    snap->FocusOnChildVertical(1, false);  // beyond height - half view: held to exactly that
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 1000.0f - 300.0f);
    const float y = content->transform()->localPosition().y;

    // Clears x and keeps the y of 700, so the next call shows both where x goes and that y is left
    // alone.
    content->transform()->setLocalPosition({0.0f, y, 0.0f});
    snap->FocusOnChildHorizontal(0, false);  // closer than half the view: -(half view)
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().y, y);  // the other axis stays

    // Starting from x 0 makes the animated move visible: the position must still be 0 right after
    // the call, since only stepped frames carry it along.
    content->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    snap->FocusOnChildHorizontal(1, true);  // too far: -(width - half view), over 0.2 s
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, 0.0f);
    // Twelve frames of 0.02 s make 0.24 s, enough to finish the 0.2 s move. Child 1 asks for 900
    // and is held to 1000 - 200 = 800, with the sign turned.
    StepFrames(12, 0.02);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, -(1000.0f - 200.0f));

    snap->FocusOnChild(7, false);  // no such child: nothing moves
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, -(1000.0f - 200.0f));

    // The placement holds off the view's spring-back only until the player drags again.
    EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Unrestricted);
    // Invoking the event by hand takes the place of a real drag. The handler behind it has to
    // restore the elastic movement that a focus call switched off.
    scroll->onBeginDrag().Invoke();
    EXPECT_EQ(scroll->movementType(), engine::ScrollRect::MovementType::Elastic);
}

TEST_F(Widgets, SpriteLookupFallsBackToTheIconListsByExactName) {
    auto* gc = GameObject::Create("UIGame")->AddComponent<UIGameController>();
    // The lists hold full paths while callers ask for the last part, so "gem_red" has to find
    // "Sprites/UI/gem_red". The sprite found still carries the whole path as its texture.
    gc->itemGems = {"Sprites/UI/gem_red", "Sprites/UI/gem_blue"};
    gc->buffIcons = {"Sprites/UI/buff_attack"};
    auto red = gc->GetSprite("gem_red", CachedObjectTag::NONE);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->texture, "Sprites/UI/gem_red");
    ASSERT_NE(gc->GetSprite("buff_attack", CachedObjectTag::NONE), nullptr);
    // "gem_re" is the beginning of a listed name, so a lookup matching by prefix or substring
    // would wrongly return the red gem here.
    EXPECT_EQ(gc->GetSprite("gem_re", CachedObjectTag::NONE), nullptr);  // exact names only
    // The experience icon in English is looked up like any other name.
    auto exp = gc->GetLocalizedSprite(UIGameController::MISC_EXP, CachedObjectTag::NONE);
    // This name is in neither list filled above, so the sprite has to come from another step of
    // the lookup.
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->name, "misc_exp");

    GameObject* imgGo = GameObject::CreateWith<RectTransform>("Icon");
    auto* image = imgGo->AddComponent<engine::Image>();
    gc->ChangeSprite(image, "missing", CachedObjectTag::NONE);
    EXPECT_EQ(image->sprite(), nullptr);  // nothing found, nothing changed
}

TEST_F(Widgets, StampScreenOpensOnTheGridAndTogglesViews) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Stamps");
    // The screen stays inactive until its list, grid and bar are set, because activating it
    // already chooses the view and sizes the bar. The checks follow with no frame in between.
    root->SetActive(false);
    auto* stamps = root->AddComponent<UIStampController>();
    stamps->list = engine::Ref<GameObject>(GameObject::Create("List", root));
    stamps->grid = engine::Ref<GameObject>(GameObject::Create("Grid", root));
    GameObject* bar = GameObject::CreateWith<RectTransform>("Bar", root);
    stamps->collectionBar = engine::Ref<engine::Image>(bar->AddComponent<engine::Image>());
    stamps->collectionBarLength = 500.0f;
    root->SetActive(true);
    EXPECT_EQ(stamps->curState(), UIStampController::State::Grid);
    EXPECT_TRUE(stamps->grid->activeSelf());
    EXPECT_FALSE(stamps->list->activeSelf());
    // The width is a share of collectionBarLength: 300 out of 500 is 0.6.
    EXPECT_FLOAT_EQ(Rt(bar)->sizeDelta().x, 300.0f);
    // One press swaps both objects, so exactly one of the two views is active before and after it.
    stamps->OnBtn_ListOrGrid();
    EXPECT_TRUE(stamps->list->activeSelf());
    EXPECT_FALSE(stamps->grid->activeSelf());
}

// Every test makes its own message under home, the parent that a finished message has to return
// to.
class Feedbacks : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        home = GameObject::Create("Home");
    }
    // The text child is made before the controller is added. Nothing here assigns the label, so
    // the controller must find it by itself, and the tests then read it through f->label.
    FeedbackController* Make() {
        GameObject* g = GameObject::Create("Feedback", home);
        GameObject::Create("Value", g)->AddComponent<engine::TextMesh>();
        return g->AddComponent<FeedbackController>();
    }
    GameObject* home = nullptr;
};

TEST_F(Feedbacks, MessageRunsItsStatesAndReturnsToThePool) {
    FeedbackController* f = Make();
    // A new message is put away at once: disabled and parked at y 10000, the same resting state it
    // must reach again after it has been shown.
    EXPECT_FALSE(f->enabled());
    EXPECT_FLOAT_EQ(f->transform()->position().y, 10000.0f);

    // Spawn takes a free message from the pool, puts the text in capitals and places it 60 below
    // the given point, so y 0 becomes -60.
    FeedbackController::Spawn("well done", {120.0f, 0.0f, 0.0f}, engine::Color::white(), false);
    EXPECT_TRUE(f->enabled());
    EXPECT_EQ(f->label->text(), "WELL DONE");
    EXPECT_EQ(f->transform()->position(), (engine::Vector3{120.0f, -60.0f, 0.0f}));
    EXPECT_EQ(f->curState(), FeedbackController::State::Appear);

    // A second spawn while the only message is busy shows nothing.
    FeedbackController::Spawn("again", {0.0f, 0.0f, 0.0f}, engine::Color::white(), false);
    EXPECT_EQ(f->label->text(), "WELL DONE");

    // Sixteen frames make 0.32 s, a little over the 0.3 s of the first state. Each equal step
    // afterwards moves the message on by one state, so a changed duration can make these checks
    // land in the wrong one.
    StepFrames(16, 0.02);  // 0.3 s appear
    EXPECT_EQ(f->curState(), FeedbackController::State::Display);
    StepFrames(16, 0.02);
    EXPECT_EQ(f->curState(), FeedbackController::State::Disappear);
    StepFrames(16, 0.02);
    EXPECT_FALSE(f->enabled());
    EXPECT_FLOAT_EQ(f->transform()->position().y, 10000.0f);
    EXPECT_EQ(f->transform()->parent(), home->transform());
    // Parent and label scale are both restored, so whatever the animation did to them does not
    // leak into the next use of the same object.
    EXPECT_EQ(f->label->transform()->localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(Feedbacks, ASpawnSoonAfterCreationIsNotCutShortByTheCreationStep) {
    FeedbackController* f = Make();
    StepFrames(5, 0.02);  // the put-away step started at creation is still waiting
    FeedbackController::Spawn("hi", {0.0f, 0.0f, 0.0f}, engine::Color::white(), false);
    // This is 0.24 s after the spawn and 0.34 s after creation. The message should still be
    // appearing, so a creation step that was not cancelled would show up as a disabled or
    // disappearing message.
    StepFrames(12, 0.02);
    EXPECT_TRUE(f->enabled());
    EXPECT_NE(f->curState(), FeedbackController::State::Disappear);
    engine::Object::Destroy(f->gameObject());
    // The destruction is given one frame to take effect. The pool must then have dropped its
    // entry, or a later Spawn could pick an object that no longer exists.
    StepFrames(1);
    EXPECT_EQ(FeedbackController::PoolSize(), 0);
}

}  // namespace
}  // namespace popup_test
