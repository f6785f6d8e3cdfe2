/*
 * Builds a runtime that is ready to step and hands it to the caller. The runtime is made first,
 * then the data folder is prepared, the standard services are added, the settings are loaded and a
 * backend is set. A data folder that cannot be made is logged and does not stop the boot.
 */
#include "engine/Engine.h"

#include <filesystem>

#include "engine/assets/Bundle.h"
#include "engine/assets/ObjectPool.h"
#include "engine/audio/AudioManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/camera/WorldRenderer.h"
#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PlatformServices.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/sprite/BundleData.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

std::unique_ptr<Runtime> Boot(RuntimeConfig config) {
    auto rt = std::make_unique<Runtime>(std::move(config));
    std::error_code ec;
    // With the error code form a failure is reported in `ec` instead of thrown, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    if (ec)
        Log::Errorf("Cannot make the data folder {}: {}", Application::persistentDataPath(), ec.message());
    // Before any service reads or writes there: a run killed mid-write left its temporary files.
    if (int n = RemoveAtomicWriteLeftovers(Application::persistentDataPath()))
        Log::Infof("Removed {} unfinished writes from the data folder", n);
    // The frame function orders the phases; each service listens to the phases of its purpose, so
    // the order services are added in does not decide what runs first.
    rt->AddService(std::make_unique<InputState>());
    rt->AddService(std::make_unique<MainThread>());
    rt->AddService(std::make_unique<DrawList>());
    platform::AddPlatformServices(*rt);
    rt->AddService(std::make_unique<BundleDataCache>());
    rt->AddService(std::make_unique<WorldRenderer>());
    rt->AddService(std::make_unique<ScreenService>());
    rt->AddService(std::make_unique<EventSystem>());
    rt->AddService(std::make_unique<UiRenderer>());
    // AddService hands back the registry, so the engine's own component types are registered at
    // once. A game adds its types after Boot returns.
    RegisterEngineComponents(rt->AddService(std::make_unique<ComponentRegistry>()));
    rt->AddService(std::make_unique<Bundle>());
    rt->AddService(std::make_unique<ObjectPool>());
    rt->AddService(std::make_unique<net::HttpService>());
    rt->AddService(std::make_unique<TweenManager>());
    rt->AddService(std::make_unique<RoutineScheduler>());
    rt->AddService(std::make_unique<Physics2D>());
    rt->AddService(std::make_unique<AudioManager>());
    // Loaded after the services are added, so a service's constructor must not count on these
    // settings.
    Settings::Get().Load(Application::streamingAssetsPath(), Application::persistentDataPath());
    // Boot leaves the headless backend in place; a caller that wants another sets it on the
    // returned runtime.
    rt->SetBackend(std::make_unique<HeadlessBackend>());
    return rt;
}

}  // namespace engine
