// The battle's flat screens drawn by the executable: the skill bar's three buttons and its hint,
// and the result's loot cells below the experience panel. They have too few colours for a
// blank-picture check, so each element is looked for in its own rectangle (fractions of the
// picture; the layout is the 1080 x 1920 reference of the result and skill bar generators).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

struct Rgb {
    int r, g, b;
};

struct Rect {
    float x0, y0, x1, y1;  // fractions of the picture
};

class Shot {
  public:
    explicit Shot(const std::string& demo) {
        dir_ = testing_support::MakeTempDir("satchelier-" + demo);
        const std::string png = dir_ + "/shot.png";
        testing_support::WriteLoopbackSettings(dir_);
        const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo +
                                " --frames 60 --data-dir \"" + dir_ + "\" --screenshot \"" + png + "\" > \"" +
                                dir_ + "/log.txt\" 2>&1";
        if (std::system(cmd.c_str()) != 0) return;
        if (SDL_Surface* raw = IMG_Load(png.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Shot() {
        if (surface_) SDL_FreeSurface(surface_);
        if (!::testing::Test::HasFailure()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    bool ok() const { return surface_ != nullptr; }
    const std::string& dir() const { return dir_; }

    /// Pixels within `tol` of `c` in the rectangle.
    int Count(Rect r, Rgb c, int tol = 12) const {
        const int w = surface_->w, h = surface_->h;
        int n = 0;
        for (int y = static_cast<int>(r.y0 * h); y < static_cast<int>(r.y1 * h); ++y)
            for (int x = static_cast<int>(r.x0 * w); x < static_cast<int>(r.x1 * w); ++x) {
                const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
                if (std::abs(p[0] - c.r) <= tol && std::abs(p[1] - c.g) <= tol && std::abs(p[2] - c.b) <= tol)
                    ++n;
            }
        return n;
    }
    /// Pixels of the rectangle, for "a share of it".
    int Area(Rect r) const {
        return static_cast<int>((r.x1 - r.x0) * surface_->w) * static_cast<int>((r.y1 - r.y0) * surface_->h);
    }

  private:
    std::string dir_;
    SDL_Surface* surface_ = nullptr;
};

/// The reference layout in pixels of 1080 x 1920, as a fraction rectangle.
Rect Ref(float x0, float y0, float x1, float y1) {
    return {x0 / 1080.0f, y0 / 1920.0f, x1 / 1080.0f, y1 / 1920.0f};
}

// The bar stands 180 above the bottom edge; its buttons are 280 apart around the middle.
Rect Button(int i) {
    const float cx = 540.0f + 280.0f * static_cast<float>(i - 1);
    return Ref(cx - 90.0f, 1650.0f, cx + 90.0f, 1830.0f);
}

TEST(SkillBarDemo, EachButtonShowsItsOwnIconOrCooldownAndTheHintFitsAboveTheCharge) {
    const Shot shot("skill-bar");
    ASSERT_TRUE(shot.ok()) << "see " << shot.dir() << "/log.txt";
    const Rgb chargeRing{244, 197, 107};  // under the blinking ready glow
    const Rgb potionRed{220, 60, 70};
    const Rgb coverDark{9, 9, 9};
    const Rgb white{255, 255, 255};
    // The charge and the potion show their icons, each in its own place only.
    EXPECT_GT(shot.Count(Button(0), chargeRing), 400);
    EXPECT_EQ(shot.Count(Button(1), chargeRing) + shot.Count(Button(2), chargeRing), 0);
    EXPECT_GT(shot.Count(Button(2), potionRed), 400);
    EXPECT_EQ(shot.Count(Button(0), potionRed) + shot.Count(Button(1), potionRed), 0);
    // The shield cools down: its cover darkens it and the seconds left are written over it.
    EXPECT_GT(shot.Count(Button(1), coverDark), shot.Area(Button(1)) / 5);
    EXPECT_GT(shot.Count(Button(1), white, 4), 60) << "the cooldown label";
    EXPECT_EQ(shot.Count(Button(0), coverDark, 4), 0) << "a ready button has no cover";

    // The charge's hint: its bubble just above the bar and sized to its text, the text inside it.
    const Rgb bubble{255, 247, 217};
    const Rgb ink{64, 46, 31};
    const Rect hint = Ref(290.0f, 1486.0f, 622.0f, 1584.0f);
    EXPECT_GT(shot.Count(hint, bubble, 4), shot.Area(hint) * 3 / 4);
    EXPECT_GT(shot.Count(hint, ink, 24), 40) << "the hint's text";
    const Rect inner = Ref(310.0f, 1496.0f, 602.0f, 1574.0f);
    EXPECT_EQ(shot.Count(hint, ink, 24), shot.Count(inner, ink, 24)) << "the text stays clear of the edges";
    EXPECT_EQ(shot.Count(Ref(0, 0, 1080, 1400), ink, 24), 0) << "nothing else is written";
}

TEST(ResultLootDemo, TheLootCellsSitBelowTheExperiencePanelWithIconsAndCounts) {
    const Shot shot("result-loot");
    ASSERT_TRUE(shot.ok()) << "see " << shot.dir() << "/log.txt";
    const Rgb cell{120, 94, 70};
    const Rgb plate{48, 37, 28};
    const Rgb white{255, 255, 255};
    // The experience panel's Add button is still in view: the loot panel comes in below it.
    const Rgb addButton{191, 128, 38};
    EXPECT_GT(shot.Count(Ref(360, 1394, 720, 1524), addButton), shot.Area(Ref(360, 1394, 720, 1524)) / 2);
    // The coin and four stacks, cells of their own size 162 apart in a row, clear of the scroll's left edge.
    const Rgb icons[] = {{230, 180, 50}, {210, 60, 60}, {70, 110, 210}, {230, 180, 50}};
    for (int i = 0; i < 5; ++i) {
        const float cx = 184.0f + 162.0f * static_cast<float>(i);
        const Rect r = Ref(cx - 70.0f, 1710.0f, cx + 70.0f, 1850.0f);
        SCOPED_TRACE(i);
        EXPECT_GT(shot.Count(r, cell, 6), shot.Area(r) / 3) << "the cell's background";
        EXPECT_GT(shot.Count(r, plate, 6), 500) << "the count's plate";
        EXPECT_GT(shot.Count(Ref(cx - 20, 1800, cx + 76, 1852), white, 30), 10) << "the count on its plate";
        if (i < 4) {
            EXPECT_GT(shot.Count(r, icons[i], 16), 150) << "the icon";
        }
    }
    // The cells stay inside the frame: nothing of them below the picture's last rows.
    EXPECT_EQ(shot.Count(Ref(0, 1904, 1080, 1920), plate, 6), 0);
}

}  // namespace
