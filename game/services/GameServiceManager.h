#pragma once
// The game's side of the phone's game service. Its start-up routine, which the first scene runs
// to its end, installs the run's one handler in gameServiceHandler, waits 0.1 s, subscribes to
// the handler's events and ends, leaving a call 0.1 s later in real time that signs in, or out
// when the player logged out before ("game_service_default_state" other than 1). After every
// sign-in attempt the preference becomes 1 and the player's id is asked for and logged; after
// every completed log-out it becomes 0.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/SelfCreatedSingleton.h"

namespace Quillora::GameServices {

enum class State : std::int32_t { None = 0, Connecting = 1, Connected = 2, Disconnected = 3 };

/// The game-service player: the id is absent until a request was answered, and empty when the
/// platform gave no player.
struct Player {
    std::optional<std::string> playerId;
};

class IGameServiceHandler;

class GameServiceManager : public SelfCreatedSingleton<GameServiceManager> {
  public:
    /// The run's game-service handler; none before the first Init.
    static std::shared_ptr<IGameServiceHandler> gameServiceHandler;
    /// The preference that remembers whether the player wants the service (1, the default) or
    /// logged out (0).
    static constexpr const char* DEFAULT_STATE_PREF = "game_service_default_state";

    /// Start-up: installs the handler (once per run) and schedules the sign-in or log-out.
    engine::Routine Init();
    /// The handler's sign-in state; None without a handler.
    State GetCurrentState() const;

    /// After every sign-in attempt: asks for the player's id and remembers to sign in next time.
    static void OnConnected();
    /// After every completed log-out: remembers that the player logged out.
    static void OnDisconnected();

    std::string_view typeName() const override { return "Quillora.GameServices.GameServiceManager"; }
};

}  // namespace Quillora::GameServices
