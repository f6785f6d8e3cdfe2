// The inn and pet-naming demos draw their screens where they belong: each buy button in its row,
// and the pet's name entry in the middle of the screen once the adoption has been paid.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

struct Rgb {
    int r, g, b;
};

/// Shares of the screen's pixels of a colour inside and outside a rectangle (fractions of the
/// screen); the picture is drawn by a headless run of a demo.
struct Counts {
    int inside = 0, outside = 0, total = 0;
};

Counts CountColour(const std::string& demo, int frames, Rgb colour, float x0, float x1, float y0, float y1) {
    Counts c;
    std::string dir = testing_support::MakeTempDir("satchelier-inn");
    std::string png = dir + "/shot.png";
    testing_support::WriteLoopbackSettings(dir);
    std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo + " --frames " +
                      std::to_string(frames) + " --data-dir \"" + dir + "\" --screenshot \"" + png +
                      "\" > \"" + dir + "/log.txt\" 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
    SDL_Surface* raw = IMG_Load(png.c_str());
    EXPECT_NE(raw, nullptr) << IMG_GetError();
    if (!raw) return c;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    c.total = s->w * s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            if (std::abs(p[0] - colour.r) > 3 || std::abs(p[1] - colour.g) > 3 ||
                std::abs(p[2] - colour.b) > 3)
                continue;
            const float fx = static_cast<float>(x) / static_cast<float>(s->w);
            const float fy = static_cast<float>(y) / static_cast<float>(s->h);
            ++(fx > x0 && fx < x1 && fy > y0 && fy < y1 ? c.inside : c.outside);
        }
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return c;
}

// The rows of tools/make_inn_ui.py: a 250 x 100 button 270 right of the middle, 330 above it
// (upgrade) and 230 below it (heal), on the 1080 x 1920 reference.
TEST(InnDemoTest, EachBuyButtonIsDrawnInItsRow) {
    struct Case {
        const char* what;
        Rgb colour;
        float y0, y1;
    };
    const Case cases[] = {{"upgrade", {77, 153, 77}, 0.30f, 0.36f}, {"heal", {191, 89, 77}, 0.59f, 0.65f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Counts n = CountColour("inn-upgraded", 40, c.colour, 0.62f, 0.88f, c.y0, c.y1);
        EXPECT_GT(n.inside, n.total / 200) << "the button's face";
        EXPECT_LT(n.outside, n.inside / 10) << "and nowhere else";
    }
}

// The name entry's panel (colour 0.93, 0.88, 0.78) fills the middle of the screen once the pet is
// paid for and 0.4 s have passed.
TEST(InnDemoTest, ThePetsNameEntryFollowsTheAdoption) {
    const Counts n = CountColour("pet-naming", 200, {237, 224, 199}, 0.08f, 0.92f, 0.2f, 0.8f);
    EXPECT_GT(n.inside, n.total / 4);
    EXPECT_LT(n.outside, n.inside / 20);
}

}  // namespace
