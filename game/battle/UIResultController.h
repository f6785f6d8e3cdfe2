#pragma once
// The result screens' controller. So far it carries the state machine's frame: switched on while
// the game runs it shows a result (LEVEL_UP, OnShowResult), and entering CLOSED ends the route in
// a battle half a second later. The experience, stat and loot panels come with the screens.
#include <cstdint>
#include <string_view>

#include "engine/events/Event.h"
#include "game/frame/Singleton.h"

class PlayerController;

class UIResultController : public Singleton<UIResultController> {
  public:
    enum class State : std::int32_t { CLOSED = 0, LEVEL_UP = 1, STAT_UP = 2, FULL_RESULT = 3 };

    /// Raised each time a result is shown, with the knight and the main state.
    engine::Event<PlayerController*, int> OnShowResult;
    bool hasStatUp = false;

    /// Enters LEVEL_UP and raises OnShowResult.
    void ShowResult();
    State CurState() const { return curState_; }
    /// Runs the state's entry; the current state again does nothing.
    void setCurState(State state);

    void Awake() override;
    void OnEnable() override;
    std::string_view typeName() const override { return "UIResultController"; }

  private:
    State curState_ = State::CLOSED;
};
