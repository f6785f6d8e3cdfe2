#pragma once
// The game's side of the phone's game service. It installs the run's one handler at start-up
// and keeps it in gameServiceHandler; the first scene runs Init to its end, which signs in unless
// the player logged out before ("game_service_default_state" 0). The state goes Connecting while
// the platform answers, then Connected or Disconnected. After every sign-in attempt the
// preference becomes 1, after every completed log-out 0.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/SelfCreatedSingleton.h"

namespace Quillora::GameServices {

enum class State : std::int32_t { None = 0, Connecting = 1, Connected = 2, Disconnected = 3 };

class IGameServiceHandler;

class GameServiceManager : public SelfCreatedSingleton<GameServiceManager> {
  public:
    /// The run's game-service handler; none before the first Init.
    static std::shared_ptr<IGameServiceHandler> gameServiceHandler;
    /// The preference that remembers whether the player wants the service (1, the default) or
    /// logged out (0).
    static constexpr const char* DEFAULT_STATE_PREF = "game_service_default_state";

    /// Installs the handler (once) and signs in, or out when the player logged out; ends when
    /// the platform has answered a sign-in.
    engine::Routine Init();
    /// The handler's sign-in state; None without a handler.
    State GetCurrentState() const;

    std::string_view typeName() const override { return "Quillora.GameServices.GameServiceManager"; }

  private:
    static void OnConnected();
    static void OnDisconnected();
};

}  // namespace Quillora::GameServices
