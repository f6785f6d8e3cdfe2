/*
 * Gives a test an engine booted on its own temp folder: SetUp makes the folder and calls Restart,
 * which a test may call again to boot anew on the same data, and TearDown undoes both.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Random.h"
#ifndef SATCHELIER_SAVE_FLOORS_ONLY
#include "game/GameRegistration.h"
#endif
#include "game/frame/SeededRun.h"
#include "support/LoopbackSettings.h"

namespace testing_support {

std::string MakeTempDir(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so it needs this writable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = ::mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("cannot make a temp folder");
    return made;
}

void EngineFixture::SetUp() {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    dataDir_ = MakeTempDir();
    Restart();
}

void EngineFixture::Restart() {
    // The old runtime must be gone before another boots on the same folder.
    runtime_.reset();
    engine::RuntimeConfig config;
    config.dataDir = dataDir_;
    config.seed = 12345;
    config.headless = true;
    runtime_ = engine::Boot(config);
    PointWebHostsAtLoopback();
#ifndef SATCHELIER_SAVE_FLOORS_ONLY
    RegisterGameComponents();
#endif
    // Saves land on the frame that asks for them; a test that steps overlapping writes holds
    // the writer (HoldSaveWriter).
    SeededRun::Set(true);
    engine::Clock::SetFixed(kFixedDateMs, 0);
}

void EngineFixture::TearDown() {
    runtime_.reset();
    engine::Clock::SetReal();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    engine::Log::StopCapture();
    engine::Log::SetEcho(true);
}

}  // namespace testing_support
