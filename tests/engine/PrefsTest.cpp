// The preferences file: a damaged file is kept aside instead of being overwritten, and values the
// file holds out of range read as absent.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Plants preference files by hand, starts the runtime on them and checks what PlayerPrefs reads.
// The runtime is taken down before each file is written, so the file is in place when Restart
// loads it. The fixture adds nothing to the shared one.
class PrefsTest : public testing_support::EngineFixture {};

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndSurvivesTheNextSave) {
    const std::string path = PlayerPrefs::store().path();
    const std::string aside = PrefsStore::AsidePath(path);
    EXPECT_EQ(std::filesystem::path(aside).filename(), "prefs_unreadable.json");
    // The three cases are text that is not JSON, valid JSON that is not an object, and arrays
    // nested 100,000 deep.
    for (const std::string& damaged : {std::string("{not json"), std::string("[1,2]"),
                                       std::string(100000, '[') + std::string(100000, ']')}) {
        runtime_.reset();
        // Removing the previous pass's copy ensures that the file compared at the end was made by
        // this pass.
        std::filesystem::remove(aside);
        ASSERT_TRUE(WriteFileAtomic(path, damaged));
        Log::ClearCaptured();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
        int lines = 0;
        for (const auto& line : Log::Captured())
            lines += line.text.find("prefs_unreadable") != std::string::npos;
        EXPECT_EQ(lines, 1) << "one line names where the file went";
        PlayerPrefs::SetInt("volume", 2);
        PlayerPrefs::Save();
        std::string kept;
        ASSERT_TRUE(ReadFile(aside, kept));
        EXPECT_EQ(kept, damaged);
    }
}

TEST_F(PrefsTest, NumbersOutOfRangeReadAsTheFallback) {
    const std::string path = PlayerPrefs::store().path();
    runtime_.reset();
    ASSERT_TRUE(
        WriteFileAtomic(path, R"({"big":4294967296,"huge":18446744073709551615,"ok":-7,"far":1e300})"));
    Restart();
    // 4294967296 is 2^32, beyond a 32-bit int. Cutting it to its low 32 bits would give 0, so -1
    // shows that the fallback was used. Likewise 1e300 exceeds the largest float, about 3.4e38.
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("huge", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("ok", -1), -7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("far", 0.5f), 0.5f);
}

}  // namespace
