#include "support/FuzzRuntime.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Application.h"
#include "game/GameRegistration.h"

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
        RegisterGameComponents();
        // A fixed date keeps every run of one input alike.
        engine::Clock::SetFixed(1768478400000, 0);
    }
    ~Holder() {
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

Holder& Get() {
    static Holder holder;
    return holder;
}

}  // namespace

engine::Runtime& Runtime() { return *Get().runtime; }

const std::string& DataDir() { return Get().dataDir; }

bool WriteDataFile(std::string_view name, std::string_view bytes) {
    const std::filesystem::path path = std::filesystem::path(DataDir()) / std::string(name);
    return engine::WriteFileAtomic(path.string(), std::string(bytes));
}

void StepFrame() { Runtime().StepFrames(1, 1.0 / 60.0); }

}  // namespace fuzz_support
