#pragma once
// The title screen: the banner, a start button and a delete-save button. It waits off screen
// (banner at y 1600, buttons off) until the title menu calls Init, which brings the banner in.
// Start hands over to the main controller once the profile has a name; without one the screen
// asks for the knight's name first and starts by itself when a name has been given, since the
// title never offers its buttons again in that state. The banner moves on scaled time.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Singleton.h"

class UIMenuController : public Singleton<UIMenuController> {
  public:
    enum class State : std::int32_t { Start = 0, SetupPlayerProfile = 1 };

    static constexpr float kBannerShownY = 960.0f;
    static constexpr float kBannerHiddenY = 1600.0f;
    static constexpr float kBannerTime = 0.5f;

    engine::Ref<engine::Transform> titleContainer;
    engine::Ref<engine::Button> startBtn, deleteSaveBtn;

    State curState() const { return curState_; }
    /// SetupPlayerProfile switches the buttons off and asks for the knight's name.
    void setCurState(State state);

    /// The banner comes in; start is offered, delete only when a save exists.
    void Init();
    void OnBtn_Start();
    void OnBtn_DeleteSave();
    /// Leaves the title for the game: the start sound, the main controller's start of play and
    /// the routine that hides the banner, wakes the knight and enters the town (or the route).
    void StartGame();
    /// Start follows enable; delete follows enable and the existence of a save.
    void EnableButtons(bool enable);
    /// The banner slides in (0.5 s, out-back).
    void ShowTitle();
    /// The banner slides out (0.5 s, in-back), or jumps out without tween.
    void HideTitle(bool tween);

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIMenuController"; }

    ENGINE_FIELDS(UIMenuController,
                  ENGINE_FIELD(titleContainer) ENGINE_FIELD(startBtn) ENGINE_FIELD(deleteSaveBtn))

  private:
    engine::Routine StartGame_c();
    void OnConfirmationClosed();
    void OnDeleteSaveChoice(int choice);
    void OnNameEntryClosed();
    static bool SaveExists();
    static void SetButton(engine::Button* button, bool on);
    void MoveBanner(float y, bool tween, engine::Ease ease);

    State curState_ = State::Start;
};
