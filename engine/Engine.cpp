#include "engine/Engine.h"

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Application.h"
#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpService.h"

namespace engine {

std::unique_ptr<Runtime> Boot(RuntimeConfig config) {
    auto rt = std::make_unique<Runtime>(std::move(config));
    // Phase order inside the frame follows the order services are added.
    rt->AddService(std::make_unique<InputState>());
    rt->AddService(std::make_unique<MainThread>());
    rt->AddService(std::make_unique<DrawList>());
    // Further engine services are added here, in the order their phases must run.
    rt->AddService(std::make_unique<net::HttpService>());
    std::error_code ec;
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    if (ec) Log::Errorf("Cannot make the data folder {}: {}", Application::persistentDataPath(), ec.message());
    Settings::Get().Load(Application::streamingAssetsPath(), Application::persistentDataPath());
    rt->SetBackend(std::make_unique<HeadlessBackend>());
    return rt;
}

}  // namespace engine
