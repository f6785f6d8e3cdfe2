// The loading screen on the 430 scale: the chain from the loading scene into start-up, the bar
// and its texts, the state at and past 430 and the update prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frame/StartupFixture.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SCLoadingScreenController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/UIUpdateAvailable.h"
#include "game/town/UIVillageController.h"

namespace {

// The fixture puts LoadingLoader up in SetUp and steps one frame, so a test starts with the
// loading screen already found. screen_ can be null when the search fails, so tests assert it or
// something behind it before going on.
class LoadingScreen : public StartupFixture {
  protected:
    void SetUp() override {
        StartupFixture::SetUp();
        engine::Object::Destroy(probe_->gameObject());
        RegisterGameScenes();
        engine::Scenes().LoadSceneNow("LoadingLoader");
        StepFrames(1);
        screen_ = engine::FindObjectOfType<SCLoadingScreenController>();
    }
    float BarWidth() { return screen_->loadingBar->rectTransform()->sizeDelta().x; }
    // A plain pointer that nothing clears when the screen is destroyed. The looping tests set it
    // to null by hand at the end of a pass, and that null is what makes the next pass load the
    // scene again.
    SCLoadingScreenController* screen_ = nullptr;
};

TEST_F(LoadingScreen, RisesFromTheMainSceneLoadThroughStartUpAndGoesAtTheFullValue) {
    ASSERT_NE(screen_, nullptr);
    EXPECT_EQ(screen_->curState, GameLoadingState::LOADING);
    EXPECT_EQ(screen_->currentProgress, 126.0f);
    EXPECT_EQ(screen_->loadingTextDetail->text(), "126/430");
    EXPECT_TRUE(screen_->loadingCanvas->activeSelf());
    // The bar only rises; start-up reaches the knights' resets and then its Game state, whose
    // first town arrival reports the full value and takes the screen away.
    engine::Ref<SCLoadingScreenController> screen(screen_);
    // A Ref turns false once its object is destroyed, so the predicate below can go on testing it
    // after the screen has gone; screen_ would dangle there.
    std::vector<float> seen;
    // The predicate doubles as the recorder. It stores a value when it differs from the last one,
    // so a bar that fell back would leave a smaller entry after a larger one and fail the sort
    // check. The first call finds the screen alive and pushes, so seen.back() has an element to
    // read later.
    ASSERT_TRUE(StepUntil([&] {
        if (screen && (seen.empty() || seen.back() != screen->currentProgress))
            seen.push_back(screen->currentProgress);
        // The wait ends when start-up is in its Game state and the screen is gone, so the last
        // value stored is the last one observed before the screen went.
        return InitController::Instance() && InitController::Instance()->isGameState() && !screen;
    }));
    EXPECT_EQ(engine::Scenes().GetActiveScene().name, "MainSceneLoader");
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.back(), 430.0f);

    // The shipped main scene's town HUD: its settings button opens the town's settings.
    UIVillageController* hud = UIVillageController::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->settingBtn.get(), nullptr);
    engine::PointerEventData click;
    hud->settingBtn->OnPointerClick(click);
    PopupManager* popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    EXPECT_TRUE(popups->IsPopupInQueue("Settings Village"));
}

TEST_F(LoadingScreen, AtAndPastTheFullValueTheBarStopsAndTheScreenGoes) {
    // The report of 500 must be cut to 430: otherwise the bar would grow past its full length and
    // the text would read more than 100%.
    for (float report : {430.0f, 500.0f}) {
        SCOPED_TRACE(report);
        // The first pass uses the screen from SetUp; the second has to load its own, as the first
        // has been destroyed by then.
        if (!screen_) {
            engine::Scenes().LoadSceneNow("LoadingLoader");
            StepFrames(1);
            screen_ = engine::FindObjectOfType<SCLoadingScreenController>();
        }
        ASSERT_NE(screen_, nullptr);
        screen_->UpdateLoadingProgress(report);
        EXPECT_EQ(screen_->curState, GameLoadingState::DONE);
        EXPECT_EQ(screen_->currentProgress, 430.0f);
        EXPECT_EQ(screen_->loadingText->text(), "100%");
        // 31 frames at 60 a second is just over the half second the bar takes to ease to its full
        // length.
        StepFrames(31);
        EXPECT_FLOAT_EQ(BarWidth(), screen_->maxLoadingBarLenght);
        StepFrames(31);  // 0.5 s delay and 0.5 s fade
        EXPECT_EQ(engine::FindObjectOfType<SCLoadingScreenController>(), nullptr);
        screen_ = nullptr;
    }
}

TEST_F(LoadingScreen, AnUpdateShowsThePromptAndClosingItHidesTheScreen) {
    // With forced false the prompt offers a close button; with forced true the button is hidden.
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        if (!screen_) {
            engine::Scenes().LoadSceneNow("LoadingLoader");
            StepFrames(1);
            screen_ = engine::FindObjectOfType<SCLoadingScreenController>();
        }
        ASSERT_TRUE(StepUntil([] { return InitController::Instance() != nullptr; }));
        // As the version check leaves them when the server names a newer build; the town's
        // first arrival then reports the full value.
        InitController* init = InitController::Instance();
        ASSERT_TRUE(StepUntil([&] { return init->isGameState(); }));
        // The update flags have to be set before the full value is reported. If the screen were
        // already DONE here, they would come too late to have an effect on it.
        ASSERT_NE(screen_->curState, GameLoadingState::DONE);
        init->updateAvailable = true;
        init->forceUpdate = forced;
        ASSERT_TRUE(StepUntil([&] { return screen_->curState == GameLoadingState::DONE; }));
        UIUpdateAvailable* prompt = screen_->updateAvailablePanel.get();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->gameObject()->activeSelf());
        EXPECT_EQ(prompt->closeButton->gameObject()->activeSelf(), !forced);
        // 90 frames is longer than the 62 after which the screen is gone in the test above, so
        // finding it still there shows that the open prompt holds it.
        StepFrames(90);
        EXPECT_NE(engine::FindObjectOfType<SCLoadingScreenController>(), nullptr);
        // Called directly and not through a click, so the forced pass can close the prompt
        // although its button is inactive.
        prompt->CloseButtonClicked();
        EXPECT_FALSE(init->updateAvailable);
        StepFrames(70);
        EXPECT_EQ(engine::FindObjectOfType<SCLoadingScreenController>(), nullptr);
        screen_ = nullptr;
    }
}

TEST_F(LoadingScreen, ASaveOnTheFirstVersionHidesTheScreenWithoutTheUpdatePrompt) {
    ASSERT_TRUE(StepUntil([] { return InitController::Instance() != nullptr; }));
    InitController* init = InitController::Instance();
    ASSERT_TRUE(StepUntil([&] { return init->isGameState(); }));
    ASSERT_NE(screen_->curState, GameLoadingState::DONE);
    init->updateAvailable = true;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    ASSERT_NE(slot, nullptr);
    // Written through the shared slot before the full value arrives, since the choice between
    // prompt and no prompt is checked as soon as the state is DONE.
    slot->version = "1.0";
    UIUpdateAvailable* prompt = screen_->updateAvailablePanel.get();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(StepUntil([&] { return screen_->curState == GameLoadingState::DONE; }));
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    // Nobody closes anything here: the screen has to go by itself although updateAvailable was
    // set.
    StepFrames(70);
    EXPECT_EQ(engine::FindObjectOfType<SCLoadingScreenController>(), nullptr);
}

}  // namespace
