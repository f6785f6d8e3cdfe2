// The rewarded-ad demo run headless: while its video plays, the placeholder's background covers
// the whole screen, and its title, close button and test buttons are not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/DemoShot.h"

namespace {

// Runs the game executable headless for 200 frames of the rewarded-ad demo, with settings and
// output in a temporary folder, and then judges the files it leaves. The screenshot is sampled on
// a grid to prove that the background covers the picture, and the state dump tells which interface
// elements were drawn.
TEST(RewardedAdDemoTest, ThePlaceholderCoversTheScreenWithOnlyItsBackground) {
    const std::string dir = testing_support::MakeTempDir("satchelier-rewarded-ad");
    testing_support::WriteLoopbackSettings(dir);
    const std::string cmd = std::string("\"") + SATCHELIER_EXE +
                            "\" --headless --demo rewarded-ad --frames 200 --data-dir \"" + dir +
                            "\" --screenshot \"" + dir + "/shot.png\" --state-out \"" + dir + "/state.txt\" > \"" +
                            dir + "/log.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
    SDL_Surface* shot = testing_support::LoadRgba(dir + "/shot.png");
    ASSERT_NE(shot, nullptr);
    // The panel's colour (0.08, 0.1, 0.16) on a grid over the whole picture.
    int samples = 0, covered = 0;
    const auto* px = static_cast<const Uint8*>(shot->pixels);
    for (int y = 4; y < shot->h; y += shot->h / 24)
        for (int x = 4; x < shot->w; x += shot->w / 24) {
            const Uint8* p = px + y * shot->pitch + x * 4;
            ++samples;
            // The colour converts to 0.08 * 255 = 20.4, 0.1 * 255 = 25.5 and 0.16 * 255 = 40.8, so
            // 20, 26 and 41 are expected, with 3 to spare for rounding.
            if (std::abs(p[0] - 20) <= 3 && std::abs(p[1] - 26) <= 3 && std::abs(p[2] - 41) <= 3) ++covered;
        }
    SDL_FreeSurface(shot);
    EXPECT_EQ(covered, samples) << "the town shows through; see " << dir;

    std::set<std::string> drawn;
    std::ifstream state(dir + "/state.txt");
    for (std::string line; std::getline(state, line);) {
        if (line.rfind("ui: ", 0) != 0) continue;
        const auto name = line.find('\t');
        const auto end = line.find('\t', name + 1);
        // The name lies between the first two tabs. Without a second tab, end is npos and substr
        // takes the rest of the line.
        if (name != std::string::npos) drawn.insert(line.substr(name + 1, end - name - 1));
        EXPECT_EQ(line.find("Rewarded video"), std::string::npos) << "the title is drawn";
    }
    EXPECT_TRUE(drawn.count("AdsPanel")) << "see " << dir;
    for (const char* hidden : {"CloseButton", "LoadedButton", "RewardedButton", "CompleteFlowButton"})
        EXPECT_FALSE(drawn.count(hidden)) << hidden;
    std::error_code ec;
    // Kept after a failure, because the messages point there. The error code keeps a failed
    // removal from throwing.
    if (!HasFailure()) std::filesystem::remove_all(dir, ec);
}

}  // namespace
