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

#include "support/DemoShot.h"
#include "support/EngineFixture.h"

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
    std::string dir;
    SDL_Surface* s = testing_support::ShootDemo(SATCHELIER_EXE, c.name, c.frames, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    for (const std::string& line : testing_support::LogProblems(dir)) ADD_FAILURE() << line;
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
