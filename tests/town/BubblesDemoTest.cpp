// The bubbles demo, drawn offscreen by the executable: without a warning, each bubble's icon is
// drawn in its place: the smith's at the left edge, the road sign's at the right edge, the
// dateable's over her head at the right, and the idle reward's below the resource bar. The
// colours are the icons' own (tools/make_town_bubbles.py).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/DemoShot.h"
#include "support/EngineFixture.h"

namespace {

struct Icon {
    const char* what;
    int r, g, b;
    float x0, y0, x1, y1;  // fractions of the picture, from the top left
};

TEST(BubblesDemoTest, EachBubbleIsDrawnInItsPlace) {
    std::string dir;
    SDL_Surface* s = testing_support::ShootDemo(SATCHELIER_EXE, "bubbles", 90, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    for (const std::string& line : testing_support::LogProblems(dir)) ADD_FAILURE() << line;
    const int w = s->w, h = s->h;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (const Icon& icon : {Icon{"armour, left edge", 150, 160, 175, 0.15f, 0.18f, 0.45f, 0.36f},
                             Icon{"road sign, right edge", 210, 160, 90, 0.78f, 0.18f, 1.0f, 0.34f},
                             Icon{"heart, over the dateable", 220, 70, 100, 0.78f, 0.26f, 1.0f, 0.4f},
                             Icon{"idle reward, top right", 240, 190, 60, 0.78f, 0.08f, 1.0f, 0.24f}}) {
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint8* p = px + y * s->pitch + x * 4;
                if (std::abs(p[0] - icon.r) > 3 || std::abs(p[1] - icon.g) > 3 || std::abs(p[2] - icon.b) > 3)
                    continue;
                const float fx = static_cast<float>(x) / static_cast<float>(w);
                const float fy = static_cast<float>(y) / static_cast<float>(h);
                ++(fx >= icon.x0 && fx <= icon.x1 && fy >= icon.y0 && fy <= icon.y1 ? inside : outside);
            }
        EXPECT_GT(inside, w * h / 2000) << icon.what;
        EXPECT_LT(outside, inside / 4) << icon.what;
    }
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
