// The soft-fail check: a failed condition writes its message once, verbatim, at the level asked
// for, and hands back the fallback; a passing one writes nothing and changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SoftFail.h"

namespace {

class SoftFailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::StartCapture();
    }
    void TearDown() override {
        engine::Log::StopCapture();
        engine::Log::SetEcho(true);
    }
};

TEST_F(SoftFailTest, AFailedCheckLogsItsLineVerbatimOnceAndGivesTheFallback) {
    int value = 7;
    EXPECT_FALSE(engine::SoftFail(false, "never written", value, 0));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(engine::Log::Captured().empty());

    EXPECT_TRUE(engine::SoftFail(true, "Bad count {x}: 100%", value, 0));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(engine::SoftFail(true, "No town in the scene", engine::LogLevel::Error));
    const auto lines = engine::Log::Captured();
    ASSERT_EQ(lines.size(), 2u);
    // Braces and percent signs are text, not a format.
    EXPECT_EQ(lines[0].text, "Bad count {x}: 100%");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "No town in the scene");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
}

}  // namespace
