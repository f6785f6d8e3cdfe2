// The quest screens' developer scenes, drawn offscreen by the executable: each builds without a
// warning and draws its screen in the middle of the picture, over the scene's backdrop.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

struct DemoCase {
    const char* name;
    int frames;
};

class QuestDemoScreenshot : public ::testing::TestWithParam<DemoCase> {};

TEST_P(QuestDemoScreenshot, TheScreenIsDrawnInTheMiddle) {
    const DemoCase c = GetParam();
    std::string dir = testing_support::MakeTempDir("satchelier-quest-shot");
    std::string png = dir + "/shot.png";
    testing_support::WriteLoopbackSettings(dir);
    std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + c.name + " --frames " +
                      std::to_string(c.frames) + " --data-dir \"" + dir + "\" --screenshot \"" + png +
                      "\" > \"" + dir + "/log.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
    {
        std::ifstream log(dir + "/log.txt");
        for (std::string line; std::getline(log, line);) {
            EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
            EXPECT_EQ(line.find("error: "), std::string::npos) << line;
        }
    }
    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    const auto* px = static_cast<const Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    const Uint32 corner = px[0];
    std::set<Uint32> middle;
    int covered = 0, total = 0;
    for (int y = s->h / 4; y < s->h * 3 / 4; ++y)
        for (int x = s->w / 4; x < s->w * 3 / 4; ++x) {
            const Uint32 p = px[y * stride + x];
            middle.insert(p);
            covered += p != corner ? 1 : 0;
            ++total;
        }
    SDL_FreeSurface(s);
    EXPECT_GT(middle.size(), 20u) << "the screen's pictures and texts";
    EXPECT_GT(covered, total / 2) << "the screen covers the middle";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(QuestScreens, QuestDemoScreenshot,
                         ::testing::Values(DemoCase{"notice-board", 60}, DemoCase{"quest-progress", 60},
                                           DemoCase{"delivery-detail", 90}, DemoCase{"handover-scroll", 90},
                                           DemoCase{"achievements", 60}),
                         [](const testing::TestParamInfo<DemoCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
