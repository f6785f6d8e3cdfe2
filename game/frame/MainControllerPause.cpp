// Pause and resume of the app, and the battle's own pause. The libraries' steps are entries of
// the pause and resume lists, run between the frame's own steps at their places.
#include <limits>
#include <string>

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/MainControllerNotifications.h"
#include "game/frame/Misc.h"

void MainController::setGameIsPaused(bool paused) {
    if (paused == _gameIsPaused) return;
    _gameIsPaused = paused;
    engine::Time::setTimeScale(paused ? 0.0f : 1.0f);
    if (paused)
        engine::AudioManager::Get().MuteAll();
    else
        engine::AudioManager::Get().UnmuteAll();
}

void MainController::OnApplicationPause(bool paused) {
    if (Global::showLog) engine::Log::Infof("application pause: {}", paused ? "True" : "False");
    FrameHooks& hooks = FrameHooks::Current();
    InitController* init = InitController::Instance();
    if (paused) {
        engine::Time::setTimeScale(0.0f);
        hooks.RunNow(FrameHook::Pause, 11, 20);
        SaveAccumulatedGameTime(true);
        MainControllerCheckNotification(*this);
        hooks.RunNow(FrameHook::Pause, 21, 40);
        // The app may be killed while paused: wait for a running write, then save on this thread.
        SaveGameAfterRunningWrite();
        hooks.RunNow(FrameHook::Pause, 41, std::numeric_limits<int>::max());
        if (init && init->gameSettings.is_object() && init->gameSettings.contains("upload_save_file")) {
            const auto& v = init->gameSettings["upload_save_file"];
            const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
            if (Misc::ParseBoolean(text) && Global::showLog) engine::Log::Info("upload_save_file is on");
        }
        return;
    }
    // Every resume restarts the play-time measurement, so time away never counts as played.
    if (init) init->ResetStartGameTime();
    // In a route the battle puts its own time scale back (10); elsewhere time runs again and the
    // town catches up on the time away (20).
    hooks.RunNow(FrameHook::Resume, std::numeric_limits<int>::min(), 10);
    if (curState != State::BATTLE) engine::Time::setTimeScale(1.0f);
    hooks.RunNow(FrameHook::Resume, 11, std::numeric_limits<int>::max());
}
