// satchelier: the game in a window, or headless for scripted runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/DemoScenes.h"
#include "app/DevReports.h"
#include "app/ObservableState.h"
#include "app/Options.h"
#include "app/Startup.h"
#include "engine/Engine.h"
#include "engine/audio/AudioManager.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/FramePacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "game/GameRegistration.h"
#include "game/devtools/DemoRoute.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/PlayStage.h"
#include "game/devtools/PlayTour.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SeededRun.h"
#include "game/playerdata/GameData.h"

namespace {

/// One clear line and a non-zero exit: start-up cannot go on with this folder.
int StartupFailed(const std::string& error) {
    engine::Log::Error(error);
    return 1;
}

/// One line of what a scripted run would have let a player hear, and which ids the table lacks.
void LogSoundsPlayed() {
    const engine::AudioManager& audio = engine::AudioManager::Get();
    std::string played;
    for (const std::string& id : audio.requestedIds()) played += (played.empty() ? "" : ", ") + id;
    std::string missing;
    for (const std::string& id : audio.missingIds()) missing += (missing.empty() ? "" : ", ") + id;
    engine::Log::Infof("Audio: {} ids played ({}); {}", audio.requestedIds().size(), played,
                       missing.empty() ? "none missing" : "not in the sound table: " + missing);
}

int Run(app::Options opt) {
    engine::Log::SetFrameStamps(true);
    // Absolute once, here: later code joins folders onto it and a relative one would double up.
    opt.dataDir =
        app::AbsoluteFolder(opt.dataDir.empty() ? engine::Application::DefaultDataPath() : opt.dataDir);
    opt.contentDir = app::AbsoluteFolder(opt.contentDir.empty() ? engine::Application::DefaultContentPath()
                                                                : opt.contentDir);
    std::string error;
    if (!app::CheckContentFolder(opt.contentDir, error)) return StartupFailed(error);
    bool madeDataDir = false;
    if (!app::PrepareDataFolder(opt.dataDir, madeDataDir, error)) return StartupFailed(error);

    // With no display and nothing else asked for, the game plays its own road and ends.
    const bool otherMode = !opt.demo.empty() || opt.demoRoute || !opt.playStage.empty() || opt.playTour ||
                           !opt.report.empty() || opt.frames > 0 || opt.seconds > 0.0 ||
                           !opt.screenshot.empty();
    if (!opt.playRoad && !opt.headless && !otherMode && !engine::DisplayAvailable()) opt.playRoad = true;

    // Every date of a stage run comes from its seed, so the run replays.
    if ((!opt.playStage.empty() || opt.playRoad || opt.playTour) && !engine::Clock::isFixed())
        engine::Clock::SetFixed(PlayStageDate(opt.seed), 0);

    engine::RuntimeConfig config;
    config.dataDir = opt.dataDir;
    config.contentDir = opt.contentDir;
    config.seed = opt.seed;
    config.headless = opt.headless;
    auto rt = engine::Boot(config);
    RegisterGameComponents();
    // A stage run replays from its seed whether or not one was given.
    SeededRun::Set(opt.seedGiven || !opt.playStage.empty() || opt.playRoad);
    // The content's faults are looked for in developer runs and reports (and by the suite over the
    // shipped content); a player's start only proves the scene and the catalogues readable.
    const bool lookForFaults = DeveloperModeEnabled() || !opt.report.empty();
    if (!app::CheckShippedContent(error, lookForFaults)) {
        // Nothing was written: leave no empty data folder behind either.
        std::error_code ec;
        if (madeDataDir) std::filesystem::remove(opt.dataDir, ec);
        return StartupFailed(error);
    }
    if (!opt.report.empty()) return app::PrintReport(opt.report, std::cout);
    // A misspelt stage is told at once, not after the game's start-up.
    if (!opt.playStage.empty()) {
        std::shared_ptr<GameData> data = GameData::Load();
        if (!data || !FindPlayStage(*data, opt.playStage, 0)) {
            engine::Log::Errorf("Play stage: no stage {} in the catalogue", opt.playStage);
            std::printf(
                "{\"t\":0.000,\"event\":\"digest\",\"md5\":\"\",\"events\":0,\"result\":\"no stage\"}\n");
            return 2;
        }
    }

    engine::SdlBackend* sdl = nullptr;
    bool wantWindow = !opt.headless && engine::DisplayAvailable();
    if (wantWindow || !opt.screenshot.empty()) {
        engine::SdlBackend::Config window;
        window.canvasWidth = engine::Settings::Get().GetInt("app.canvasWidth", 540);
        window.canvasHeight = engine::Settings::Get().GetInt("app.canvasHeight", 960);
        // No size set: the largest that fits the display.
        window.windowWidth = engine::Settings::Get().GetInt("app.windowWidth", 0);
        window.windowHeight = engine::Settings::Get().GetInt("app.windowHeight", 0);
        window.offscreen = !wantWindow;
        auto backend = engine::SdlBackend::Create(window);
        if (backend) {
            sdl = backend.get();
            rt->SetBackend(std::move(backend));
            // Only a real window is heard; offscreen and headless runs keep the silent device.
            if (wantWindow) {
                auto device = engine::CreateSdlAudioBackend(engine::Application::streamingAssetsPath() +
                                                            "/sc_resources/Sounds");
                if (device) engine::AudioManager::Get().SetBackend(std::move(device));
            }
        } else if (wantWindow) {
            engine::Log::Warning("No window could be opened; running headless");
        }
    }
    bool headless = engine::Application::isHeadless();
    engine::Log::Infof("satchelier {} ({}), data folder {}", engine::Application::version(),
                       headless ? (sdl ? "offscreen" : "headless") : "window",
                       engine::Application::persistentDataPath());

    RegisterGameScenes();
    app::RegisterDemoScenes();
    const char* demoScene = opt.demo.empty() ? nullptr : app::DemoScene(opt.demo);
    engine::Scenes().LoadSceneNow(demoScene ? demoScene : "FirstScene");
    engine::Log::Infof("Scene {} loaded", engine::Scenes().GetActiveScene().name);
    if (opt.demoRoute) StartDemoRoute();
    engine::Ref<PlayStageDriver> stageRun;
    engine::Ref<PlayTourDriver> tourRun;
    if (opt.playTour) {
        tourRun = engine::Ref<PlayTourDriver>(StartPlayTour(opt.playTourTown));
        tourRun->tourWorld = opt.tourWorld;
    } else if (!opt.playStage.empty()) {
        if (!DeveloperModeEnabled())
            return StartupFailed(
                "--play-stage is a developer option: turn on developer.enabled in the settings");
        stageRun = engine::Ref<PlayStageDriver>(StartPlayStage(opt.playStage, opt.seconds));
    } else if (opt.playRoad) {
        stageRun = engine::Ref<PlayStageDriver>(opt.playDelivery ? StartPlayDelivery(opt.seconds)
                                                                 : StartPlayRoad(opt.seconds));
    }

    // A headless run with no limit plays ten seconds, so `make run` without a display ends.
    int maxFrames = opt.frames;
    if (stageRun) maxFrames = opt.frames > 0 ? opt.frames : 60 * 3600;     // the watchdog ends it sooner
    if (tourRun) maxFrames = opt.frames > 0 ? opt.frames : 60 * 3600 * 8;  // each step's wait ends it sooner
    if (maxFrames <= 0 && opt.seconds > 0.0) maxFrames = static_cast<int>(opt.seconds * 60.0 + 0.5);
    if (maxFrames <= 0 && headless) maxFrames = opt.demoRoute ? 3600 : 600;

    const double frame = 1.0 / 60.0;
    engine::FramePacer pacer(60);
    if (sdl) pacer.SetVsync(sdl->vsync());
    auto last = std::chrono::steady_clock::now();
    int done = 0;
    while (!rt->quitRequested() && (maxFrames <= 0 || done < maxFrames)) {
        if (sdl && !opt.screenshot.empty() && done + 1 == (maxFrames > 0 ? maxFrames : 1))
            sdl->RequestScreenshot(opt.screenshot);
        if (headless) {
            rt->Step(frame);
        } else {
            // Real time, with a long frame's catch-up capped at a quarter second.
            auto now = std::chrono::steady_clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            rt->Step(dt > 0.25 ? 0.25 : dt);
            std::this_thread::sleep_until(pacer.FrameDone(std::chrono::steady_clock::now()));
        }
        ++done;
    }
    if (!rt->quitRequested()) engine::Application::Quit();
    if (!opt.playStage.empty() || opt.playRoad || opt.playTour) LogSoundsPlayed();
    engine::PlayerPrefs::Save();
    engine::Log::Infof("Stopped after {} frames ({:.2f} s of game time)", done, engine::Time::time());
    app::WriteObservableStateIfAsked();
    int rc = 0;
    if (!opt.playStage.empty() || opt.playRoad) {
        PlayStageDriver* run = stageRun.get();
        rc = run && run->finished() ? run->exitCode() : 3;
    }
    if (opt.playTour) {
        PlayTourDriver* tour = tourRun.get();
        rc = tour && tour->finished() ? tour->exitCode() : 3;
    }
    if (!opt.screenshot.empty()) {
        if (sdl && sdl->screenshotWritten()) {
            engine::Log::Infof("Screenshot written to {}", opt.screenshot);
        } else {
            engine::Log::Errorf("Screenshot {} was not written", opt.screenshot);
            rc = 1;
        }
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options opt;
    std::string error;
    app::TakeStateOutOption(argc, argv);
    if (!app::ParseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "satchelier: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("satchelier %s\n", engine::Application::version().c_str());
        return 0;
    }
    return Run(opt);
}
