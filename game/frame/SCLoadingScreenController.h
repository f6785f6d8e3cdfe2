#pragma once
// The game's loading screen. It shows the bar on a scale of 430 while "MainSceneLoader" loads
// behind it, and keeps taking start-up's reports until the first town is ready: it marks its
// object to survive that scene change, since the main scene replaces the loading scene. At 430
// it draws the bar full (never beyond) and either shows the update prompt or hides itself: the
// canvas fades out, the screen destroys itself and the logo's picture is released 5 s later.
#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/frame/BaseLoadingScreenController.h"

class UIUpdateAvailable;

class SCLoadingScreenController : public BaseLoadingScreenController {
  public:
    engine::Ref<UIUpdateAvailable> updateAvailablePanel;
    engine::Ref<engine::GameObject> loadingCanvas;
    engine::Ref<engine::Image> logo;
    float fullProgress = 430.0f;

    void Init() override;
    void UpdateLoadingProgress(float newProgressPercent) override;
    /// The update prompt was closed: clears the start-up's update flag and hides the screen.
    void QueFromUpdateAvailable();

    void Start() override { Init(); }
    void OnDestroy() override;
    ENGINE_FIELDS_DECLARE(SCLoadingScreenController);
    std::string_view typeName() const override { return "SCLoadingScreenController"; }

  private:
    engine::Routine LoadScene();
    void ShowProgress(float progress);
    void Hide();

    engine::Tween tween;
    bool hiding_ = false;
};
