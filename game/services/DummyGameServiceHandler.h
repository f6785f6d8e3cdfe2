#pragma once
// The game-service handler of a build without a game service: never connected, every
// submission and screen does nothing, and the answers it does give say no. Its events take
// subscribers but are never raised.
#include "game/services/IGameServiceHandler.h"

namespace Quillora::GameServices {

class DummyGameServiceHandler : public IGameServiceHandler {
  public:
    void Init(bool /*initViaAccessFunction*/, std::function<void(bool)> onInitComplete) override {
        if (onInitComplete) onInitComplete(false);
    }
    bool IsGameServiceAvailable() override { return false; }
    void MakeGameServiceAvailable(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    bool IsSignedIn() override { return false; }
    void RequestPlayerData(std::function<void(Player)> callback) override {
        if (callback) callback(Player{});
    }
    Player GetPlayerData() override { return Player{}; }
    State GetCurrentState() override { return State::Disconnected; }
    bool IsConnected() override { return false; }
    void ShowAchsUI() override {}
    void SubmitLeaderboard(const std::string&, std::int64_t) override {}
    void SubmitTimeToLeaderboard(const std::string&, std::int64_t) override {}
    void EnableGameServiceState() override {}
    void DisableGameServiceState() override {}
    void SubmitAchievement(const std::string&) override {}
};

}  // namespace Quillora::GameServices
