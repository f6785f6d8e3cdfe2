#pragma once
// The battle HUD. So far it carries its pause state, which the battle pause settings drive:
// SETTING stops the camera shake and pauses the game through the main controller, IDLE resumes
// it; setting the state it already has does nothing. It also holds the off-screen projectile
// warning.
#include <cstdint>
#include <string_view>

#include "engine/json/Fields.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/frame/Singleton.h"

class UIBattleController : public Singleton<UIBattleController> {
  public:
    enum class State : std::int32_t { IDLE = 0, SETTING = 1 };

    engine::Ref<UIProjectileIndicator> projectileIndicator;

    State CurState() const { return curState; }
    /// SETTING pauses the game, IDLE resumes it; the current state again does nothing.
    void setCurState(State state);

    std::string_view typeName() const override { return "UIBattleController"; }

    ENGINE_FIELDS(UIBattleController, ENGINE_FIELD(projectileIndicator))

  private:
    State curState = State::IDLE;
};
