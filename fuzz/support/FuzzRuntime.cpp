#include "support/FuzzRuntime.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#ifndef SATCHELIER_SAVE_FLOORS_ONLY
#include "game/GameRegistration.h"
#endif

namespace fuzz_support {
namespace {

std::string MakeDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "satchelier-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

struct Holder {
    std::string dataDir = MakeDataDir();
    std::unique_ptr<engine::Runtime> runtime;

    Holder() {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig config;
        config.dataDir = dataDir;
        config.seed = 7;
        config.headless = true;
        runtime = engine::Boot(config);
#ifndef SATCHELIER_SAVE_FLOORS_ONLY
        RegisterGameComponents();
#endif
        // A fixed date keeps every run of one input alike.
        engine::Clock::SetFixed(1768478400000, 0);
    }
};

Holder& Get() {
    // Never destroyed: the game's statics that the runtime's resets touch may already be gone at
    // exit. Only the data folder is removed then.
    static Holder* holder = [] {
        auto* made = new Holder;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Get().dataDir, ec);
        });
        return made;
    }();
    return *holder;
}

}  // namespace

engine::Runtime& Runtime() {
    return *Get().runtime;
}

const std::string& DataDir() {
    return Get().dataDir;
}

bool WriteDataFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = std::filesystem::path(DataDir()) / std::string(name);
    return engine::WriteFileAtomic(path.string(), std::string(bytes));
}

void StepFrame() {
    Runtime().StepFrames(1, 1.0 / 60.0);
}

}  // namespace fuzz_support
