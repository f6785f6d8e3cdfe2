#pragma once
// The battle panel: the endless mode's auto-battle button with its first-time tooltip, the final
// stage's stopwatch, the pause state the settings screen drives, and the driver of the off-screen
// projectile warning.
// Rules:
//  - SETTING stops the camera shake and pauses the game through the main controller, IDLE resumes
//    it; setting the state it already has does nothing;
//  - while CanRun is true (start-up not in its game state, or the main state not BATTLE) the
//    enable step and the per-frame step do nothing;
//  - the warning is taken for a projectile more than 200 units right of the camera and kept only
//    while it is more than 200 + exclamationThreshold units right of it.
#include <cstdint>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UITooltip.h"

class ProjectileController;

class UIBattleController : public Singleton<UIBattleController> {
  public:
    enum class State : std::int32_t { IDLE = 0, SETTING = 1 };
    /// A projectile this close to the camera's x, or closer, raises no warning.
    static constexpr float kWarnAhead = 200.0f;

    /// The auto-battle toggle; its interactable look shows the knight's allowEndlessAI.
    engine::Ref<engine::Button> autoBtn;
    /// Set by the warning when it is created.
    engine::Ref<UIProjectileIndicator> projectileIndicator;
    float exclamationThreshold = 50.0f;
    /// The final stage's stopwatch and its text.
    engine::Ref<engine::GameObject> compiledStageTimer;
    engine::Ref<engine::Text> timerLabel;
    /// The auto-battle tooltip.
    engine::Ref<UITooltipChild> tooltip;

    State CurState() const { return curState; }
    /// SETTING pauses the game, IDLE resumes it; the current state again does nothing.
    void setCurState(State state);
    /// True while the panel must not run: start-up is not in its game state or no battle is on.
    static bool CanRun();
    /// Flips the knight's auto-battle and shows it as the button's interactable look.
    void OnAutoBtn();
    /// Shows the stopwatch, at "00:00:00", only on a final stage.
    void CheckTimer();
    /// The stopwatch's text for that many seconds: minutes (wrapping at 60), seconds, hundredths.
    void UpdateTimer(float time);
    /// The first battle's hint at the auto-battle button: in, and out again 2.5 s later.
    void ShowTooltip();

    ProjectileController* activeProjectile() const;
    /// Acts only on a change: takes the projectile for the warning when it is far enough ahead.
    void setActiveProjectile(ProjectileController* projectile);

    void OnEnable() override;
    void Update() override;
    std::string_view typeName() const override { return "UIBattleController"; }

    ENGINE_FIELDS(UIBattleController,
                  ENGINE_FIELD(autoBtn) ENGINE_FIELD(projectileIndicator) ENGINE_FIELD(exclamationThreshold)
                      ENGINE_FIELD(compiledStageTimer) ENGINE_FIELD(timerLabel) ENGINE_FIELD(tooltip))

  private:
    static float CameraX();

    State curState = State::IDLE;
    engine::Ref<ProjectileController> _activeProjectile;
};
