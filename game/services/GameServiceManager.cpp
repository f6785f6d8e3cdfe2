#include "game/services/GameServiceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "game/services/OrvexMobileProGooglePlayHandler.h"

namespace Quillora::GameServices {

std::shared_ptr<IGameServiceHandler> GameServiceManager::gameServiceHandler;

State GameServiceManager::GetCurrentState() const {
    return gameServiceHandler ? gameServiceHandler->GetCurrentState() : State::None;
}

engine::Routine GameServiceManager::Init() {
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { gameServiceHandler.reset(); });
        return true;
    }();
    (void)registered;
    // Start-up may run again in one process; the handler made the first time stays.
    if (!gameServiceHandler) {
        gameServiceHandler = std::make_shared<GooglePlay::OrvexMobileProGooglePlayHandler>();
        gameServiceHandler->OnConnectedEventHandler.AddListener(&GameServiceManager::OnConnected);
        gameServiceHandler->OnDisconnectedEventHandler.AddListener(&GameServiceManager::OnDisconnected);
    }
    std::shared_ptr<IGameServiceHandler> handler = gameServiceHandler;
    if (engine::PlayerPrefs::GetInt(DEFAULT_STATE_PREF, 1) == 1)
        handler->EnableGameServiceState();
    else
        handler->DisableGameServiceState();
    // A named condition: GCC 12 destroys a lambda temporary inside co_await twice.
    auto condition1 = [handler] { return handler->GetCurrentState() == State::Connecting; };
    co_await engine::WaitWhile(condition1);
}

void GameServiceManager::OnConnected() {
    const bool ok = gameServiceHandler && gameServiceHandler->GetCurrentState() == State::Connected;
    engine::Log::Infof("Game service sign-in {}", ok ? "succeeded" : "failed");
    engine::PlayerPrefs::SetInt(DEFAULT_STATE_PREF, 1);
}

void GameServiceManager::OnDisconnected() {
    engine::PlayerPrefs::SetInt(DEFAULT_STATE_PREF, 0);
}

}  // namespace Quillora::GameServices
