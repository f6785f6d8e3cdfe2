#pragma once
// The battle HUD. So far it carries the final stage's stopwatch, the first battle's auto-battle
// hint and its pause state, which the battle pause settings drive:
// SETTING stops the camera shake and pauses the game through the main controller, IDLE resumes
// it; setting the state it already has does nothing. It also holds the off-screen projectile
// warning.
#include <cstdint>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UITooltip.h"

class UIBattleController : public Singleton<UIBattleController> {
  public:
    enum class State : std::int32_t { IDLE = 0, SETTING = 1 };

    engine::Ref<UIProjectileIndicator> projectileIndicator;
    /// The final stage's stopwatch and its text.
    engine::Ref<engine::GameObject> compiledStageTimer;
    engine::Ref<engine::Text> timerLabel;
    /// The auto-battle tooltip.
    engine::Ref<UITooltipChild> tooltip;

    State CurState() const { return curState; }
    /// SETTING pauses the game, IDLE resumes it; the current state again does nothing.
    void setCurState(State state);
    /// Shows the stopwatch, at "00:00:00", only on a final stage.
    void CheckTimer();
    /// The stopwatch's text for that many seconds: minutes (wrapping at 60), seconds, hundredths.
    void UpdateTimer(float time);
    /// The first battle's hint at the auto-battle button: in, and out again 2.5 s later.
    void ShowTooltip();

    std::string_view typeName() const override { return "UIBattleController"; }

    ENGINE_FIELDS(UIBattleController, ENGINE_FIELD(projectileIndicator) ENGINE_FIELD(compiledStageTimer)
                                          ENGINE_FIELD(timerLabel) ENGINE_FIELD(tooltip))

  private:
    State curState = State::IDLE;
};
