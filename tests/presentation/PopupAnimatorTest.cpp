// Popup animators and tween actions on their own: which tweens a show or hide starts, when the
// popup is deactivated, and what a per-call record does to each action.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/presentation/PopupFixture.h"

using engine::Ease;
using engine::GameObject;

namespace popup_test {
namespace {

class PopupAnimator : public PopupFixture {
  protected:
    /// A live popup: root with a canvas group + alpha action, child "Panel" with a position action.
    PopupAnimation* Make(bool overlay = false) {
        root = GameObject::Create("Popup");
        group = root->AddComponent<engine::CanvasGroup>();
        alpha = root->AddComponent<TweenAlpha>();
        GameObject* panel = GameObject::Create("Panel", root);
        position = panel->AddComponent<TweenPosition>();
        position->showPosition = {0.0f, 0.0f, 0.0f};
        position->hidePosition = {0.0f, -500.0f, 0.0f};
        auto* a = root->AddComponent<PopupAnimation>();
        a->showAsOverlay = overlay;
        return a;
    }
    GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    TweenAlpha* alpha = nullptr;
    TweenPosition* position = nullptr;
};

TEST_F(PopupAnimator, HideDuringAShowDeactivatesWhenTheHideTweensEnd) {
    PopupAnimation* a = Make();
    ASSERT_EQ(a->itemsToTween.size(), 2u);
    a->ShowPopup(true, true);  // 0.5 s
    Tick(1);
    a->ShowPopup(false, true);  // 0.4 s replaces the show tweens
    ASSERT_EQ(a->currentTweens.size(), 2u);
    EXPECT_EQ(Core(a->currentTweens[0])->tid, engine::TweenId{std::string("tween_action_hide")});
    EXPECT_TRUE(a->hideCheck);
    Tick(4);
    EXPECT_TRUE(root->activeSelf());
    Tick(1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(a->currentTweens.empty());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(position->transform()->localPosition().y, -500.0f);
}

TEST_F(PopupAnimator, CustomRecordGivesEveryActionItsEaseAndStaysUnchanged) {
    PopupAnimation* a = Make();
    TweenActionCustom c;
    c.endPos = {0.0f, 0.0f, 0.0f};
    c.endAlpha = 1.0f;
    c.speed = 0.5f;
    c.easeType = Ease::OutBack;
    a->ShowPopupCustom(true, c);
    ASSERT_EQ(a->currentTweens.size(), 2u);
    for (const auto& t : a->currentTweens) {
        EXPECT_EQ(Core(t)->ease, Ease::OutBack);
        EXPECT_EQ(Core(t)->tid, engine::TweenId{std::string("tween_action_custom")});
        EXPECT_TRUE(Core(t)->unscaled);
    }
    EXPECT_EQ(c.easeType, Ease::OutBack);
}

TEST_F(PopupAnimator, ResetBeforeTweenStartsFromTheStartValues) {
    Make();
    group->setAlpha(0.9f);
    TweenActionCustom c;
    c.resetBeforeTween = true;
    c.startAlpha = 0.2f;
    c.startPos = {0.0f, 100.0f, 0.0f};
    c.endAlpha = 1.0f;
    alpha->PlayCustom(c);
    position->PlayCustom(c);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    EXPECT_EQ(position->transform()->localPosition().y, 100.0f);
}

TEST_F(PopupAnimator, AStandardSnapKeepsThePopupActiveAndASnappedCustomHideEndsIt) {
    PopupAnimation* a = Make();
    a->ShowPopup(false, false);
    EXPECT_FALSE(a->hideCheck);  // a standard snap leaves the flag as it was
    EXPECT_TRUE(a->currentTweens.empty());
    Tick(3);
    EXPECT_TRUE(root->activeSelf()) << "the manager snaps a popup hidden before showing it";
    TweenActionCustom snap;
    snap.toTween = false;
    a->ShowPopupCustom(false, snap);
    EXPECT_TRUE(a->hideCheck);  // a custom hide sets it even when it snaps
    Tick(1);
    EXPECT_FALSE(root->activeSelf()) << "with no tween to wait for the hide ends at once";
    EXPECT_FALSE(a->hideCheck);
}

TEST_F(PopupAnimator, OverlayDeactivatesWhenItsFirstTweenStops) {
    PopupAnimation* a = Make(true);
    alpha->tweenOutSpeed = 0.2f;
    position->tweenOutSpeed = 0.6f;
    a->ShowPopup(false, true);
    Tick(3);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(PopupAnimator, AlphaActionWithoutAFadeTargetStartsNothing) {
    GameObject* g = GameObject::Create("Bare");
    auto* act = g->AddComponent<TweenAlpha>();
    EXPECT_TRUE(act->Play(TweenActionInfo{}).empty());
    EXPECT_TRUE(act->Hide(TweenActionInfo{}).empty());
    EXPECT_TRUE(act->PlayCustom(TweenActionCustom{}).empty());
}

TEST_F(PopupAnimator, OverlayDirectionsPlaceThePositionAction) {
    Make();
    TweenActionInfo info;
    info.overlay = true;
    info.toTween = false;
    info.overlayDirection = OverlayDirection::DOWN;
    position->Hide(info);
    EXPECT_EQ(position->transform()->localPosition().y, -500.0f);  // snaps to hidePosition
    info.toTween = true;
    position->easeOutType = Ease::InBack;
    engine::Tween t = position->Hide(info);
    EXPECT_EQ(Core(t)->ease, Ease::Unset);  // overlay moves ignore the action's eases
    Tick(5);
    EXPECT_EQ(position->transform()->localPosition().y, -3000.0f);
    info.overlayDirection = OverlayDirection::UP;
    info.toTween = false;
    position->Play(info);  // UP starts from below, then snaps to the shown position
    EXPECT_EQ(position->transform()->localPosition().y, 0.0f);
}

}  // namespace
}  // namespace popup_test
