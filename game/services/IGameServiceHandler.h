#pragma once
// The game's one handle on the phone's game service. "Connected" means all three of: the network
// is reachable, the service is wanted for this run (gameServiceEnabled) and the sign-in state is
// Connected; every submission and the chooser test it first, and calls made while not connected
// are dropped. The two events are raised on the main thread: connected after every sign-in
// attempt, whatever its outcome, disconnected once a log-out has completed. Subscribers remove
// their handler before adding it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/events/Event.h"
#include "game/services/GameServiceManager.h"

namespace Quillora::GameServices {

class IGameServiceHandler {
  public:
    virtual ~IGameServiceHandler() = default;

    /// Starts the service and signs in unless already connected; does nothing while offline.
    /// onInitComplete hears the outcome when initViaAccessFunction is set (or at once when
    /// already connected).
    virtual void Init(bool initViaAccessFunction, std::function<void(bool)> onInitComplete) = 0;
    /// The platform's services are installed and usable.
    virtual bool IsGameServiceAvailable() = 0;
    /// Asks the platform to make its services available; callback hears whether it did.
    virtual void MakeGameServiceAvailable(std::function<void(bool)> callback) = 0;
    /// The platform has a signed-in account.
    virtual bool IsSignedIn() = 0;
    /// Asks for the signed-in player; callback hears the cached record.
    virtual void RequestPlayerData(std::function<void(Player)> callback) = 0;
    /// The last answered player record (its id absent before any answer).
    virtual Player GetPlayerData() = 0;
    /// The sign-in state.
    virtual State GetCurrentState() = 0;
    /// Reachable network, service wanted, and signed in.
    virtual bool IsConnected() = 0;
    /// When connected, offers the platform's leaderboards or achievements screen.
    virtual void ShowAchsUI() = 0;
    /// When connected, submits a score to the leaderboard of the key.
    virtual void SubmitLeaderboard(const std::string& leaderboardId, std::int64_t score) = 0;
    /// When connected, submits a time in whole seconds as the platform counts times.
    virtual void SubmitTimeToLeaderboard(const std::string& leaderboardId, std::int64_t score) = 0;
    /// Marks the service wanted and signs in.
    virtual void EnableGameServiceState() = 0;
    /// Marks the service not wanted and signs out.
    virtual void DisableGameServiceState() = 0;
    /// When connected, unlocks the platform achievement of the achievement name.
    virtual void SubmitAchievement(const std::string& achievementName) = 0;

    /// Raised when a sign-in attempt has ended, whatever its outcome.
    engine::Event<> OnConnectedEventHandler;
    /// Raised when a log-out has completed.
    engine::Event<> OnDisconnectedEventHandler;
};

}  // namespace Quillora::GameServices
