#pragma once
// A fresh headless engine per test: its own data folder in a temp dir, the shipped content,
// a fixed seed and a fixed date, and the log captured. Tests step frames; nothing sleeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace testing_support {

/// 2026-01-15 12:00:00 UTC, the date every test starts on.
constexpr std::int64_t kFixedDateMs = 1768478400000;

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Steps `frames` frames of `seconds` each.
    void StepFrames(int frames, double seconds = 1.0 / 60.0) { rt().StepFrames(frames, seconds); }
    void Step(double seconds) { rt().Step(seconds); }
    engine::Runtime& rt() { return *runtime_; }
    const std::string& dataDir() const { return dataDir_; }
    /// Tears the runtime down and boots a new one on the same data folder (a restart).
    void Restart();

    std::unique_ptr<engine::Runtime> runtime_;
    std::string dataDir_;
};

/// A unique empty temp folder.
std::string MakeTempDir(const std::string& prefix = "satchelier-test");

}  // namespace testing_support
