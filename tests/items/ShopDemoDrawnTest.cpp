// The town shop's developer scene, drawn offscreen by the executable: it builds without a warning,
// its stock rows fill the list and its two buttons (the refresh countdown and close) stand in their
// places at the bottom, each in its own colour of the sample art.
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

struct Rect {
    float x0, y0, x1, y1;  // fractions of the picture from the top left
    bool Holds(float fx, float fy) const { return fx > x0 && fx < x1 && fy > y0 && fy < y1; }
};

TEST(ShopDemoDrawn, TheStockAndTheButtonsAreDrawnInTheirPlaces) {
    std::string dir;
    SDL_Surface* s = testing_support::ShootDemo(SATCHELIER_EXE, "shop", 60, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    for (const std::string& line : testing_support::LogProblems(dir)) ADD_FAILURE() << line;
    const int w = s->w, h = s->h;
    auto at = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    const Uint8* panel = at(w / 2, h * 7 / 10);  // the panel's empty lower half

    // The buttons' fills (the refresh green, the close blue), only inside their rectangles.
    struct Button {
        const char* name;
        Uint8 r, g, b;
        Rect rect;
    };
    for (const Button& c : {Button{"refresh", 77, 166, 89, {0.14f, 0.81f, 0.49f, 0.875f}},
                            Button{"close", 66, 128, 199, {0.53f, 0.81f, 0.84f, 0.875f}}}) {
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint8* p = at(x, y);
                if (p[0] != c.r || p[1] != c.g || p[2] != c.b) continue;
                const float fx = static_cast<float>(x) / static_cast<float>(w);
                const float fy = static_cast<float>(y) / static_cast<float>(h);
                ++(c.rect.Holds(fx, fy) ? inside : outside);
            }
        const float area = (c.rect.x1 - c.rect.x0) * (c.rect.y1 - c.rect.y0) * static_cast<float>(w * h);
        EXPECT_GT(static_cast<float>(inside), area * 0.6f) << c.name << " is drawn";
        EXPECT_LT(outside, inside / 20) << c.name << " only there";
    }

    // The stock: three rows, each covering its band with its pictures and texts.
    for (int row = 0; row < 3; ++row) {
        const Rect band{0.12f, 0.2f + 0.101f * static_cast<float>(row), 0.88f,
                        0.28f + 0.101f * static_cast<float>(row)};
        std::set<Uint32> colours;
        int covered = 0, total = 0;
        for (int y = static_cast<int>(band.y0 * h); y < static_cast<int>(band.y1 * h); ++y)
            for (int x = static_cast<int>(band.x0 * w); x < static_cast<int>(band.x1 * w); ++x) {
                const Uint8* p = at(x, y);
                colours.insert(static_cast<Uint32>(p[0]) << 16 | static_cast<Uint32>(p[1]) << 8 | p[2]);
                covered += p[0] != panel[0] || p[1] != panel[1] || p[2] != panel[2] ? 1 : 0;
                ++total;
            }
        EXPECT_GT(colours.size(), 8u) << "row " << row << ": its cell, title and price";
        EXPECT_GT(covered, total * 3 / 5) << "row " << row << " covers its band";
    }
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
