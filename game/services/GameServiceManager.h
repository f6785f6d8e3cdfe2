#pragma once
// The game's side of the phone's game service. So far it carries the start-up sign-in that the
// first scene runs to its end: the state goes Connecting while the platform answers, then
// Connected or Disconnected.
#include <cstdint>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/SelfCreatedSingleton.h"

namespace Quillora::GameServices {

enum class State : std::int32_t { None = 0, Connecting = 1, Connected = 2, Disconnected = 3 };

class GameServiceManager : public SelfCreatedSingleton<GameServiceManager> {
  public:
    /// Signs in to the game service; ends when the platform has answered.
    engine::Routine Init();
    /// The sign-in state.
    State GetCurrentState() const { return state_; }

    std::string_view typeName() const override { return "Quillora.GameServices.GameServiceManager"; }

  private:
    State state_ = State::None;
};

}  // namespace Quillora::GameServices
