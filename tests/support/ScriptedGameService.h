/*
 * Answers each query from two public fields at the moment of the call, so a test can change them
 * midway and the next query sees it. The callbacks handed to Init, MakeGameServiceAvailable and
 * RequestPlayerData are dropped without being called, so code that waits for one does not go on.
 * The player id is therefore reachable through GetPlayerData alone.
 */
#pragma once
// A game service that reports the sign-in and player id a test sets, and does nothing else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/services/IGameServiceHandler.h"

namespace testing_support {

class ScriptedGameService : public Quillora::GameServices::IGameServiceHandler {
  public:
    // Drives both IsConnected and IsSignedIn; the service still counts as available while this is
    // false.
    bool signedIn = false;
    std::optional<std::string> id;
    void Init(bool, std::function<void(bool)>) override {}
    Quillora::GameServices::State GetCurrentState() override { return Quillora::GameServices::State::None; }
    bool IsConnected() override { return signedIn; }
    void ShowAchsUI() override {}
    void SubmitAchievement(const std::string&) override {}
    void EnableGameServiceState() override {}
    void DisableGameServiceState() override {}
    bool IsSignedIn() override { return signedIn; }
    Quillora::GameServices::Player GetPlayerData() override { return {id}; }
    bool IsGameServiceAvailable() override { return true; }
    void MakeGameServiceAvailable(std::function<void(bool)>) override {}
    void RequestPlayerData(std::function<void(Quillora::GameServices::Player)>) override {}
    void SubmitLeaderboard(const std::string&, std::int64_t) override {}
    void SubmitTimeToLeaderboard(const std::string&, std::int64_t) override {}
};

}  // namespace testing_support
