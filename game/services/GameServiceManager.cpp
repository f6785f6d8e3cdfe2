/*
 * Ties the game-service handler to a saved preference. Init reads the preference to choose between
 * enabling and disabling the service, and the handler's events write it back through OnConnected
 * and OnDisconnected, so one run's outcome steers the next.
 */
#include "game/services/GameServiceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/services/OrvexMobileProGooglePlayHandler.h"

namespace Quillora::GameServices {

std::shared_ptr<IGameServiceHandler> GameServiceManager::gameServiceHandler;

State GameServiceManager::GetCurrentState() const {
    return gameServiceHandler ? gameServiceHandler->GetCurrentState() : State::None;
}

engine::Routine GameServiceManager::Init() {
    // The function-local static registers the reset once per process, however often Init runs.
    // After a reset the next Init makes and subscribes a new handler.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { gameServiceHandler.reset(); });
        return true;
    }();
    (void)registered;
    // Every platform signs in through the Android handler. Start-up may run again in one
    // process; the handler made the first time stays, subscribed once.
    const bool made = !gameServiceHandler;
    if (made) gameServiceHandler = std::make_shared<GooglePlay::OrvexMobileProGooglePlayHandler>();
    co_await engine::WaitForSeconds(0.1f);
    // The static may be reset during the wait, hence the null test. The copy, captured below,
    // keeps the handler alive until the delayed call.
    std::shared_ptr<IGameServiceHandler> handler = gameServiceHandler;
    if (!handler) co_return;
    if (made) {
        handler->OnConnectedEventHandler.AddListener(&GameServiceManager::OnConnected);
        handler->OnDisconnectedEventHandler.AddListener(&GameServiceManager::OnDisconnected);
    }
    engine::Tweens::DelayedCall(
        this, 0.1f,
        [handler] {
            // Read when the call fires, not when it is scheduled; with nothing saved the default 1
            // signs in.
            if (engine::PlayerPrefs::GetInt(DEFAULT_STATE_PREF, 1) == 1)
                handler->EnableGameServiceState();
            else
                handler->DisableGameServiceState();
        },
        true);
}

void GameServiceManager::OnConnected() {
    if (const std::shared_ptr<IGameServiceHandler> handler = gameServiceHandler)
        handler->RequestPlayerData(
            [](Player player) { engine::Log::Info("Player Id:" + player.playerId.value_or(std::string())); });
    engine::PlayerPrefs::SetInt(DEFAULT_STATE_PREF, 1);
}

void GameServiceManager::OnDisconnected() {
    engine::PlayerPrefs::SetInt(DEFAULT_STATE_PREF, 0);
}

}  // namespace Quillora::GameServices
