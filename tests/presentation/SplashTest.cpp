// The splash logo: its two fade-outs and when the component switches itself off.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/UISplash.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class Splash : public testing_support::EngineFixture {
  protected:
    // The canvas group sits on the splash's own object and the logo on a child. The odd colour and
    // the alpha of 0.3 are set before Init, so the first test can tell that Init really overwrites
    // them.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* g = GameObject::CreateWith<engine::RectTransform>("Splash");
        group = g->AddComponent<engine::CanvasGroup>();
        logo = GameObject::CreateWith<engine::RectTransform>("Logo", g)->AddComponent<engine::Image>();
        splash = g->AddComponent<UISplash>();
        splash->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        splash->logo = engine::Ref<engine::Image>(logo);
        logo->setColor({0.2f, 0.3f, 0.4f, 0.1f});
        group->setAlpha(0.3f);
        splash->Init();
    }
    // One tick is 0.05 s, so 10 ticks are 0.5 s and 20 ticks are 1 s.
    void Tick(int frames) { StepFrames(frames, 0.05); }

    engine::CanvasGroup* group = nullptr;
    engine::Image* logo = nullptr;
    UISplash* splash = nullptr;
};

TEST_F(Splash, InitShowsTheLogoWhiteAndTheSplashOpaque) {
    EXPECT_EQ(logo->color(), engine::Color::white());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(Splash, FadeOutTakesTheLogoFirstAndSwitchesOffWhenTheSplashHasGone) {
    splash->FadeOut();
    Tick(10);  // 0.5 s: the logo is gone, the splash not yet started
    EXPECT_FLOAT_EQ(logo->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(splash->enabled());
    // 15 ticks make 0.75 s, inside the second fade. The alpha is only bounded here, so the test
    // does not depend on the shape of the easing, and the component has to stay on until the fade
    // is over.
    Tick(5);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(splash->enabled());
    Tick(5);  // 1 s
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(splash->enabled());
}

TEST_F(Splash, InitRoutineSwitchesOffAFrameLaterWhileItsFadeGoesOn) {
    // The routine is started on the splash itself, which then switches itself off. The fade must
    // not depend on the component staying enabled, or the alpha would stop near its first value.
    splash->StartRoutine(splash->Init_c());
    EXPECT_TRUE(splash->enabled());
    Tick(1);
    EXPECT_FALSE(splash->enabled());
    EXPECT_GT(group->alpha(), 0.5f);
    // Together with the first tick this makes 20 ticks, the full 1 s.
    Tick(19);  // 1 s
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
