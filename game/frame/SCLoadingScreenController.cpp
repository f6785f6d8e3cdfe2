/*
 * Drives the loading screen from the first progress report to its own removal. Init starts
 * LoadScene, and reports enter through UpdateLoadingProgress, which hands them to ShowProgress
 * until the full value is reached. Then either the update prompt opens and QueFromUpdateAvailable
 * later calls Hide, or Hide runs at once. Once hiding_ is set it stays set, so further reports and
 * repeated Hide calls do nothing.
 */
#include "game/frame/SCLoadingScreenController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/services/UIUpdateAvailable.h"

ENGINE_FIELDS_DEFINE(SCLoadingScreenController,
                     ENGINE_FIELDS_BASE(BaseLoadingScreenController) ENGINE_FIELD(updateAvailablePanel)
                         ENGINE_FIELD(loadingCanvas) ENGINE_FIELD(logo) ENGINE_FIELD(fullProgress))

void SCLoadingScreenController::Init() {
    Global::LoadSettings();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The ratio is height over width: 1200 wide and 2400 high gives 2.0 and counts as tall, 1080
    // by 1920 gives about 1.78 and does not. A zero width leaves the flag as it was.
    if (w > 0.0f) Global::isTallPhone = h / w >= 1.98f;
    // Start-up keeps reporting after the main scene replaced this one.
    engine::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
    StartRoutine(LoadScene());
}

engine::Routine SCLoadingScreenController::LoadScene() {
    UpdateLoadingProgress(126.0f);
    std::shared_ptr<engine::AsyncOperation> op = engine::Scenes().LoadSceneAsync("MainSceneLoader");
    // One report per frame until progress reaches 0.9 or the operation is done; the await after
    // the loop covers the rest of the load.
    while (op && !op->isDone() && op->progress() < 0.9f) {
        UpdateLoadingProgress(std::floor(126.0f + 0.02f * op->progress()));
        co_await engine::NextFrame{};
    }
    co_await op;
}

void SCLoadingScreenController::UpdateLoadingProgress(float newProgressPercent) {
    if (hiding_) return;
    if (newProgressPercent >= fullProgress) {
        ShowProgress(fullProgress);
        // This must follow ShowProgress, which itself puts the state to LOADING.
        curState = GameLoadingState::DONE;
        InitController* init = InitController::Instance();
        UIUpdateAvailable* prompt = updateAvailablePanel.get();
        // A slot still on the first save version hides the prompt.
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        const bool firstVersion = slot && slot->version == "1.0";
        // While the prompt is open the screen stays up, and closing it is what leads to Hide. The
        // second argument is false for a forced update.
        if (init && init->updateAvailable && prompt && !firstVersion) {
            prompt->ShowPopup(true, !init->forceUpdate);
        } else {
            Hide();
        }
        return;
    }
    // ShowProgress moves the state on from NONE, so later reports skip this.
    if (curState == GameLoadingState::NONE && loadingCanvas) loadingCanvas->SetActive(true);
    ShowProgress(newProgressPercent);
}

void SCLoadingScreenController::ShowProgress(float progress) {
    curState = GameLoadingState::LOADING;
    currentProgress = progress;
    // Start-up reports nearly every frame, and a tween first moves the frame after it is made:
    // killing the running one would hold the bar still. It ends at its own value instead.
    tween.Complete();
    if (engine::Image* bar = loadingBar.get()) {
        if (auto* rt = bar->rectTransform()) {
            // A report of 126 on the scale of 430 gives about 0.293 of the full length, and the
            // text below shows 29% because the cast drops the fraction. The text changes at once,
            // the bar over half a second.
            const float width = progress / fullProgress * maxLoadingBarLenght;
            tween = engine::Tweens::SizeDelta(rt, {width, rt->sizeDelta().y}, 0.5f);
        }
    }
    if (loadingText)
        loadingText->setText(fmt::format("{}%", static_cast<int>(progress / fullProgress * 100.0f)));
    if (loadingTextDetail) loadingTextDetail->setText(fmt::format("{}/{}", progress, fullProgress));
}

void SCLoadingScreenController::QueFromUpdateAvailable() {
    if (auto* init = InitController::Instance()) init->updateAvailable = false;
    Hide();
}

void SCLoadingScreenController::Hide() {
    if (hiding_) return;
    hiding_ = true;
    // The finish step keeps its own references instead of using this screen, and tests each one,
    // since either object may be gone by the time it runs.
    engine::Ref<engine::GameObject> canvas = loadingCanvas;
    engine::Ref<engine::GameObject> self(gameObject());
    engine::CanvasGroup* group = canvas ? canvas->GetComponentInChildren<engine::CanvasGroup>(true) : nullptr;
    auto finish = [canvas, self] {
        if (canvas) engine::Object::Destroy(canvas.get());
        if (self) engine::Object::Destroy(self.get());
        // The logo's picture is released once nothing holds it any more.
        engine::Tweens::DelayedCall(nullptr, 5.0f, [] { Quillora::Resources::UnloadUnusedAssets(); });
    };
    if (group) {
        engine::Tweens::Fade(group, 0.0f, 0.5f).SetDelay(0.5f).OnComplete(group, finish);
    } else {
        // Without a group to fade, the wait equals the other branch's total: 0.5 s of delay plus
        // 0.5 s of fading.
        engine::Tweens::DelayedCall(gameObject(), 1.0f, finish, false);
    }
}

void SCLoadingScreenController::OnDestroy() {
    tween.Kill();
    BaseLoadingScreenController::OnDestroy();
}
