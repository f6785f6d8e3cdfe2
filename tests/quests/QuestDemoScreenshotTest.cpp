// The quest screens' developer scenes, drawn offscreen by the executable: each builds without a
// warning and draws its screen's main element in its rectangle, over the scene's backdrop.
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
    // Where the screen's main element is drawn, as fractions of the picture.
    float x0, y0, x1, y1;
};

class QuestDemoScreenshot : public ::testing::TestWithParam<DemoCase> {};

TEST_P(QuestDemoScreenshot, TheScreenIsDrawnInItsPlace) {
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
    for (int y = static_cast<int>(c.y0 * s->h); y < static_cast<int>(c.y1 * s->h); ++y)
        for (int x = static_cast<int>(c.x0 * s->w); x < static_cast<int>(c.x1 * s->w); ++x) {
            const Uint32 p = px[y * stride + x];
            middle.insert(p);
            covered += p != corner ? 1 : 0;
            ++total;
        }
    SDL_FreeSurface(s);
    EXPECT_GT(middle.size(), 8u) << "the element's pictures and texts";
    EXPECT_GT(covered, total * 3 / 5) << "the element covers its rectangle";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(QuestScreens, QuestDemoScreenshot,
                         // The boards and the achievements fill the middle; the progress panel
                         // hangs from the top; the hand-over's line sits below the parcel.
                         ::testing::Values(DemoCase{"notice-board", 60, 0.25f, 0.25f, 0.75f, 0.75f},
                                           DemoCase{"quest-progress", 60, 0.15f, 0.15f, 0.85f, 0.45f},
                                           DemoCase{"delivery-detail", 90, 0.25f, 0.25f, 0.75f, 0.75f},
                                           DemoCase{"handover-scroll", 90, 0.2f, 0.635f, 0.8f, 0.675f},
                                           DemoCase{"achievements", 60, 0.25f, 0.25f, 0.75f, 0.75f}),
                         [](const testing::TestParamInfo<DemoCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
