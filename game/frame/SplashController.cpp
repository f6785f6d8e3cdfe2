/*
 * Fades the logo in, fills a bar over FAKE_STEPS timed steps, then loads the next scene after
 * delayTime. The progress shown comes from the loop counter and measures no real loading.
 */
#include "game/frame/SplashController.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/Yielders.h"

engine::Routine SplashController::Run() {
    if (engine::Image* image = logo.get()) {
        image->setAlpha(0.0f);
        engine::Tweens::Fade(image, 1.0f, 0.5f);
    }
    for (int i = 0; i < FAKE_STEPS; ++i) {
        if (engine::Image* bar = loadingBar.get()) {
            // Each step adds one percent of the screen width: on a 1920 wide screen, step 50 gives
            // 960.
            if (auto* rt = bar->rectTransform())
                rt->setSizeDelta(
                    {static_cast<float>(engine::Screen::width()) * 0.01f * static_cast<float>(i), 40.0f});
        }
        if (fakeLoadingText) fakeLoadingText->setText(fmt::format("{}%", i));
        if (fakeLoadintTextDetail) fakeLoadintTextDetail->setText(fmt::format("{}/{}", i, 430));
        // The waits add up to a nominal half second whatever FAKE_STEPS is.
        co_await Yielders::Get(0.5f / static_cast<float>(FAKE_STEPS));
    }
    // The Ref makes the delayed call do nothing if the controller is gone by then.
    engine::Tweens::DelayedCall(gameObject(), delayTime, [self = engine::Ref<SplashController>(this)] {
        if (self) self->NextScene();
    });
}

void SplashController::NextScene() {
    if (logo) engine::Tweens::KillTarget(logo.get());
    engine::Scenes().LoadScene("LoadingLoader");
}

void SplashController::OnDestroy() {
    if (logo) engine::Tweens::KillTarget(logo.get());
    if (loadingBar) engine::Tweens::KillTarget(loadingBar.get());
}
