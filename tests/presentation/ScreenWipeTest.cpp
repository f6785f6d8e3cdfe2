// The screen fade's horizontal wipes: sized to the screen, refused while one moves or the curtain
// is up, on unscaled time, and hiding the curtain when a wipe out ends.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/presentation/UIScreenFade.h"
#include "tests/presentation/PopupFixture.h"

using engine::GameObject;

namespace popup_test {
namespace {

// Builds a curtain by hand instead of from a template. The canvas is 1080 wide and the content
// 500, so a test can tell from the numbers which of the two widths a wipe used.
class Wipe : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        canvas = GameObject::CreateWith<engine::RectTransform>("MainCanvas");
        canvas->setTag("MainCanvas");
        Rect(canvas)->setSizeDelta({1080.0f, 1920.0f});
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("ScreenFade");
        g->SetActive(false);
        g->AddComponent<engine::Canvas>();
        GameObject* c = GameObject::CreateWith<engine::RectTransform>("Content", g);
        Rect(c)->setSizeDelta({500.0f, 1920.0f});
        c->AddComponent<engine::CanvasGroup>()->setAlpha(0.0f);
        c->SetActive(false);
        fade = g->AddComponent<UIScreenFade>();
        fade->content = engine::Ref<GameObject>(c);
        // Each test starts with the curtain hidden, so a wipe has to switch on both the object and
        // its content itself.
        g->SetActive(false);
    }
    // Kept out of SetUp because the last test needs a scene without this controller.
    void AddInit() { GameObject::Create("Init")->AddComponent<InitController>()->StopAllRoutines(); }
    // An unchecked cast, valid because the objects passed to it are created with a RectTransform.
    static engine::RectTransform* Rect(GameObject* g) {
        return static_cast<engine::RectTransform*>(g->transform());
    }
    GameObject* Content() { return fade->content.get(); }
    float X() { return Content()->transform()->localPosition().x; }

    GameObject* canvas = nullptr;
    UIScreenFade* fade = nullptr;
};

TEST_F(Wipe, InComesFromTheRightOverTheScreenWidthWhileGameTimeIsStopped) {
    AddInit();
    // Game time stands still from here on, so only a tween on unscaled time can move.
    engine::Time::setTimeScale(0.0f);
    engine::Tween t = fade->TransitionIn(1.0f, 1.5f);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(Rect(Content())->rect().width, 1080.0f);
    // The second argument is a distance in screen widths: 1080 x 1.5 = 1620 to the right of the
    // resting place.
    EXPECT_EQ(X(), 1620.0f);
    EXPECT_TRUE(fade->showed);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_TRUE(Content()->activeSelf());
    EXPECT_EQ(fade->canvasGroup->alpha(), 1.0f);

    Tick(5);
    // Each tick is 0.1 s, so five are half of the one-second wipe: 1620 x 0.5 = 810.
    EXPECT_NEAR(X(), 810.0f, 0.01f) << "linear, on unscaled time";
    // A second wipe while this one moves is refused, but the content still follows the screen.
    Rect(canvas)->setSizeDelta({800.0f, 1920.0f});
    EXPECT_TRUE(fade->TransitionIn(1.0f, 1.5f).empty());
    EXPECT_EQ(Rect(Content())->rect().width, 800.0f);
    Tick(5);
    // The refused call did not disturb the running wipe: it still ends at 0, on time.
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(fade->TransitionIn(1.0f, 1.5f).empty()) << "the curtain is already up";
}

TEST_F(Wipe, OutLeavesToTheLeftThenHidesTheCurtainAtItsRestingPlace) {
    AddInit();
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0.0f, 80.0f, 1080.0f, 1800.0f});
    ASSERT_FALSE(fade->TransitionIn(0.5f, 1.0f).empty());
    Tick(5);
    // The same as the offset times the ratio, halved: an offset of 80 at a ratio of 1 would give
    // 40.
    const float restY = Global::safeAreaBottomOffset() / (2.0f / Global::rescaleRatio());
    EXPECT_EQ(Content()->transform()->localPosition().y, restY);

    engine::Tween out = fade->TransitionOut(1.0f, 2.0f);
    ASSERT_FALSE(out.empty());
    // The flag falls when the wipe out starts, while the curtain itself stays visible until the
    // end.
    EXPECT_FALSE(fade->showed);
    Tick(9);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    // The wipe covers 1080 x 2 = 2160 to the left. After 0.9 s of 1 s it stands at -2160 x 0.9 =
    // -1944.
    EXPECT_NEAR(X(), -1944.0f, 0.01f);
    Tick(1);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_FALSE(Content()->activeSelf());
    // The content is put back at x = 0 once hidden, so that whatever shows the curtain next finds
    // it in place and not off screen.
    EXPECT_EQ(Content()->transform()->localPosition(), (engine::Vector3{0.0f, restY, 0.0f}));
}

TEST_F(Wipe, AFadeStartedDuringAWipeOutIsNotCutOffByItsHide) {
    AddInit();
    ASSERT_FALSE(fade->TransitionIn(0.2f, 1.0f).empty());
    Tick(2);
    fade->TransitionOut(1.0f, 1.0f);
    Tick(5);
    // Starts halfway through the one-second wipe out, whose final step would hide the curtain 0.5
    // s from now.
    fade->Fade(1.0f, 0.3f, true);
    // One second passes the end of both the 0.3 s fade and the old wipe, so a hide left over from
    // the wipe would have happened by now.
    Tick(10);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_TRUE(Content()->activeSelf());
    EXPECT_TRUE(fade->showed);
}

TEST_F(Wipe, UnknownScreenSizeFallsBackToTheCurtainsOwnWidth) {
    // No start-up controller: the wipe still runs, over the content's own width.
    engine::Tween t = fade->TransitionIn(0.5f, 1.0f);
    ASSERT_FALSE(t.empty());
    // The 1080 wide canvas is in the scene, yet the content keeps its own 500. The starting place
    // follows from that: 500 x 1.0 = 500.
    EXPECT_EQ(Rect(Content())->rect().width, 500.0f);
    EXPECT_EQ(X(), 500.0f);
}

}  // namespace
}  // namespace popup_test
