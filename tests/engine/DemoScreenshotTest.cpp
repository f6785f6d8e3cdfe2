// The executable draws each developer demo offscreen and writes a PNG that shows it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/DemoShot.h"
#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

/// The picture as 8-bit RGBA; null when it cannot be read (IMG_GetError says why).
using testing_support::LoadRgba;

SDL_Surface* ShootDemo(const std::string& demo, int frames, std::string& dir) {
    return testing_support::ShootDemo(SATCHELIER_EXE, demo, frames, dir);
}

class DemoScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoScreenshotTest, ScreenshotIsNotBlank) {
    std::string dir = testing_support::MakeTempDir("satchelier-shot");
    std::string png = dir + "/shot.png";
    testing_support::WriteLoopbackSettings(dir);
    std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + std::string(GetParam()) +
                      " --frames 30 --data-dir \"" + dir + "\" --screenshot \"" + png + "\" > \"" + dir +
                      "/log.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
    // A demo builds what it shows correctly: no warning or error on the way (a figure woken
    // before its data was named used to warn of a missing skeleton).
    {
        std::ifstream log(dir + "/log.txt");
        for (std::string line; std::getline(log, line);) {
            EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
            EXPECT_EQ(line.find("error: "), std::string::npos) << line;
        }
    }
    SDL_Surface* s = LoadRgba(png);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    const int w = s->w, h = s->h;
    EXPECT_GT(w, 0);
    std::set<Uint32> colours;
    int changed = 0;
    const auto* px = static_cast<const Uint32*>(s->pixels);
    Uint32 first = px[0];
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = px[y * (s->pitch / 4) + x];
            colours.insert(p);
            if (p != first) ++changed;
        }
    SDL_FreeSurface(s);
    // Pictures, figures, dots and anti-aliased text give many colours. Pictures with clear
    // backgrounds cover less than a placeholder's box, so a twentieth of the screen is not asked.
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(changed, w * h / 40);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// ui: a picture, a text in two scripts and a button; world: a sprite, a running skeleton, particles;
// popups: an open popup over the button looks.
// settings: the settings screen after its tour; pause: the battle pause over a stopped knight.
// title: the splash fading off the title; credits: the scrolling credits; profile: a knight's figures.
// effects: the parallax meadow behind a running knight, damage numbers on arcs and hit particles.
// knight-layers: three knights in armour sets, posing over their walking legs.
// town: the sample street with the knight walking in; level-selection: the route selection over it.
// premium-shop, bag, item-panel: the item screens over sample stacks.
// item-detail, blacksmith, alchemy: the detail panel, the set rows and the alchemy screen.
// result-levelup, result-stats: the result screens.
// shop: the town shop's stock.
// bundle-offer, statistics, bonds: the merchant's offer, the statistics page and the bonds page.
// idle-reward: the idle popup with a sample reward; ranking: the rank screen mid-ladder.
// checkpoint-upgrade: the checkpoint offer with its prices; boss-panel: the warden's health panel.
// bubbles: the town's indicator bubbles at both edges and over an NPC.
// inn, inn-upgraded: the inn on a fresh and on an upgraded save.
// battle-hud: a final run's stopwatch, a shot's warning, buff icons and the enemies' health bars.
// recovery: the go button's recovery popup over the street at low health.
// native-messages: the quit prompt's in-game panel over the street.
INSTANTIATE_TEST_SUITE_P(Demos, DemoScreenshotTest,
                         ::testing::Values("ui", "world", "popups", "settings", "pause", "title", "credits",
                                           "profile", "effects", "knight-layers", "town", "level-selection",
                                           "premium-shop", "bag", "item-panel", "item-detail", "blacksmith",
                                           "alchemy", "result-levelup", "result-stats", "shop", "skills",
                                           "bundle-offer", "statistics", "bonds", "idle-reward", "ranking",
                                           "checkpoint-upgrade", "boss-panel", "bubbles", "inn",
                                           "inn-upgraded", "battle-hud", "recovery", "native-messages"));

// The ranking demo's licence card sits in its rectangle: the B ranks' frame colour (the card's
// frames at the B-7 step of tools/make_rank_ui.py) fills the card's place in the upper middle
// (600 x 380 of the 1080 x 1920 reference, centred 540 from the top); the bar of the same
// colour below it is the only other place it shows.
TEST(RankingDemoTest, TheLicenceCardIsDrawnInItsRectangle) {
    std::string dir;
    SDL_Surface* s = ShootDemo("ranking", 40, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    const int w = s->w, h = s->h;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            if (std::abs(p[0] - 150) > 2 || std::abs(p[1] - 160) > 2 || std::abs(p[2] - 175) > 2) continue;
            const float fx = static_cast<float>(x) / static_cast<float>(w);
            const float fy = static_cast<float>(y) / static_cast<float>(h);
            const bool in = fx > 0.2f && fx < 0.8f && fy > 0.16f && fy < 0.40f;
            ++(in ? inside : outside);
        }
    SDL_FreeSurface(s);
    EXPECT_GT(inside, w * h / 400) << "the card's frames";
    EXPECT_LT(outside, inside / 2) << "the colour belongs to the card (and the bar)";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Each knight of the knight-layers demo is drawn in his place: his set's chest colour fills his
// rectangle (the camera centres the middle one; they stand 180 units apart on a 576-unit-wide
// view) and shows nowhere else. The colours are the sets' chest colours of tools/make_knight_art.py.
TEST(KnightLayersDemoTest, EachKnightIsDrawnInHisRectangle) {
    std::string dir;
    SDL_Surface* s = ShootDemo("knight-layers", 50, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    const int w = s->w, h = s->h;
    const float ppu = static_cast<float>(w) / 576.0f;
    const Uint8 chests[3][3] = {{132, 146, 168}, {92, 132, 104}, {196, 198, 210}};
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const float centre = static_cast<float>(w) / 2.0f + static_cast<float>(k - 1) * 180.0f * ppu;
        const float half = 60.0f * ppu;
        int inside = 0, outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint8* p = px + y * s->pitch + x * 4;
                if (p[0] != chests[k][0] || p[1] != chests[k][1] || p[2] != chests[k][2]) continue;
                const bool in = std::abs(static_cast<float>(x) - centre) <= half && y > h * 2 / 5;
                ++(in ? inside : outside);
            }
        // A chest is 56 x 68 units; its trim, emblem and the arm over it cover part of it.
        EXPECT_GT(inside, static_cast<int>(1000.0f * ppu * ppu));
        EXPECT_LT(outside, inside / 20);
    }
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The equip animation's figure stands in the middle of the dimmed screen, and still does once its
// first run is over (the demo shows it again): the middle holds the figure's many colours, the
// corners only the dimmed backdrop.
TEST(EquipAnimDemoTest, TheFigureIsDrawnInTheMiddle) {
    for (int frames : {40, 240}) {
        SCOPED_TRACE(frames);
        std::string dir;
        SDL_Surface* s = ShootDemo("equip-anim", frames, dir);
        ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
        const auto* px = static_cast<const Uint32*>(s->pixels);
        const int stride = s->pitch / 4;
        const Uint32 corner = px[0];
        std::set<Uint32> middle;
        int figure = 0, cornerOff = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint32 p = px[y * stride + x];
                const bool inMiddle = x > s->w / 4 && x < s->w * 3 / 4 && y > s->h / 5 && y < s->h * 4 / 5;
                const bool inCorner =
                    (x < s->w / 8 || x > s->w * 7 / 8) && (y < s->h / 8 || y > s->h * 7 / 8);
                if (inMiddle) {
                    middle.insert(p);
                    figure += p != corner;
                }
                if (inCorner) cornerOff += p != corner;
            }
        const int area = (s->w / 2) * (s->h * 3 / 5);
        SDL_FreeSurface(s);
        EXPECT_GT(middle.size(), 10u);
        EXPECT_GT(figure, area / 50);
        EXPECT_EQ(cornerOff, 0);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

// The skills screen draws its category icons in the row under the knight's backdrop, and nothing
// but paper below its close button (the row sits at 0.45..0.6 of the height, the close button
// ends at 0.85 and the panel at 0.96).
TEST(SkillsDemoTest, TheCategoryRowIsDrawnInItsBand) {
    std::string dir;
    SDL_Surface* s = ShootDemo("skills", 40, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    const auto* px = static_cast<const Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    auto colours = [&](double from, double to) {
        std::set<Uint32> seen;
        for (int y = static_cast<int>(s->h * from); y < static_cast<int>(s->h * to); ++y)
            for (int x = s->w / 8; x < s->w * 7 / 8; ++x) seen.insert(px[y * stride + x]);
        return seen.size();
    };
    EXPECT_GT(colours(0.47, 0.59), 30u) << "icons, rings and the lock in the row";
    EXPECT_LT(colours(0.87, 0.94), 4u) << "plain paper below the close button";
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

// The two battle screens are drawn where they belong: the checkpoint's cream panel covers the
// middle of the screen, and the boss panel's red health bar sits at the top, filled about two
// thirds (208 of 320) from its left end. Colours are those of tools/make_route_loot.py.
TEST(BattleScreensDemoTest, TheCheckpointPanelAndTheBossBarAreInPlace) {
    auto near = [](const Uint8* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
    };
    {
        std::string dir;
        SDL_Surface* s = ShootDemo("checkpoint-upgrade", 30, dir);
        ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
        const auto* px = static_cast<const Uint8*>(s->pixels);
        int cream = 0, creamOutside = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                if (!near(px + y * s->pitch + x * 4, 242, 230, 199)) continue;
                const bool middle =
                    std::abs(x - s->w / 2) < s->w * 2 / 5 && std::abs(y - s->h / 2) < s->h * 2 / 5;
                ++(middle ? cream : creamOutside);
            }
        EXPECT_GT(cream, s->w * s->h / 10) << "the panel fills the middle";
        EXPECT_EQ(creamOutside, 0);
        SDL_FreeSurface(s);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    {
        std::string dir;
        SDL_Surface* s = ShootDemo("boss-panel", 30, dir);
        ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
        const auto* px = static_cast<const Uint8*>(s->pixels);
        // The filled part (red) and the empty part (dark red) of the bar, across its width.
        int fillMin = s->w, fillMax = -1, barMax = -1, lowest = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Uint8* p = px + y * s->pitch + x * 4;
                if (near(p, 217, 38, 38)) {
                    fillMin = std::min(fillMin, x);
                    fillMax = std::max(fillMax, x);
                    lowest = std::max(lowest, y);
                } else if (near(p, 77, 20, 20)) {
                    barMax = std::max(barMax, x);
                }
            }
        ASSERT_GE(fillMax, 0) << "no health bar drawn";
        EXPECT_LT(lowest, s->h / 4) << "the panel hangs from the top";
        ASSERT_GT(barMax, fillMax) << "the empty rest of the bar follows the fill";
        const float ratio =
            static_cast<float>(fillMax - fillMin + 1) / static_cast<float>(barMax - fillMin + 1);
        EXPECT_NEAR(ratio, 208.0f / 320.0f, 0.04f);
        SDL_FreeSurface(s);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

// Figures kept under a screen's canvas show on screen in their place: the reveal's chest (the
// wood of its front) and the hand-over's scroll (its paper), colours of the sample art.
struct FigureCase {
    const char* demo;
    int frames;
    Uint8 r, g, b;
    float x0, y0, x1, y1;  // where the figure stands, as fractions of the picture from the top left
};

class DemoFigureTest : public ::testing::TestWithParam<FigureCase> {};

TEST_P(DemoFigureTest, TheFigureIsDrawnInItsRectangle) {
    const FigureCase c = GetParam();
    std::string dir;
    SDL_Surface* s = ShootDemo(c.demo, c.frames, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    const int w = s->w, h = s->h;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            if (p[0] != c.r || p[1] != c.g || p[2] != c.b) continue;
            const float fx = static_cast<float>(x) / static_cast<float>(w);
            const float fy = static_cast<float>(y) / static_cast<float>(h);
            ++(fx > c.x0 && fx < c.x1 && fy > c.y0 && fy < c.y1 ? inside : outside);
        }
    SDL_FreeSurface(s);
    EXPECT_GT(inside, w * h / 400) << "the figure shows";
    EXPECT_LT(outside, inside / 10) << "and only there";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(
    UnderCanvases, DemoFigureTest,
    ::testing::Values(FigureCase{"chest-reveal", 90, 139, 90, 43, 0.38f, 0.53f, 0.62f, 0.66f},
                      FigureCase{"handover-scroll", 90, 240, 228, 196, 0.36f, 0.39f, 0.64f, 0.61f}),
    [](const testing::TestParamInfo<FigureCase>& info) {
        std::string n = info.param.demo;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// The battle HUD demo draws each piece in its place (colours of tools/make_battle_hud_art.py):
// the dangerous warning's red tab at the right edge below the middle, the enemies' red bar fills
// over the lane to the right of the knight, and the sword buff's orange rim at the top left.
TEST(BattleHudDemoTest, TheWarningTheBarsAndTheBuffsAreDrawnInTheirPlaces) {
    std::string dir;
    SDL_Surface* s = ShootDemo("battle-hud", 60, dir);
    ASSERT_NE(s, nullptr) << "see " << dir << "/log.txt";
    struct Piece {
        const char* what;
        int r, g, b;
        float x0, x1, y0, y1;  // its place, as shares of the picture
        int inside = 0, outside = 0;
    };
    Piece pieces[] = {{"the warning", 220, 60, 50, 0.85f, 1.0f, 0.52f, 0.63f},
                      {"the health bars", 214, 52, 44, 0.45f, 0.95f, 0.54f, 0.68f},
                      {"the sword buff", 236, 120, 80, 0.0f, 0.15f, 0.04f, 0.14f}};
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const float fx = static_cast<float>(x) / static_cast<float>(s->w);
            const float fy = static_cast<float>(y) / static_cast<float>(s->h);
            for (Piece& piece : pieces) {
                if (std::abs(p[0] - piece.r) > 2 || std::abs(p[1] - piece.g) > 2 ||
                    std::abs(p[2] - piece.b) > 2)
                    continue;
                const bool in = fx >= piece.x0 && fx <= piece.x1 && fy >= piece.y0 && fy <= piece.y1;
                ++(in ? piece.inside : piece.outside);
            }
        }
    const int area = s->w * s->h;
    SDL_FreeSurface(s);
    for (const Piece& piece : pieces) {
        EXPECT_GT(piece.inside, area / 2000) << piece.what;
        EXPECT_LT(piece.outside, piece.inside / 10 + 1) << piece.what << " shows only in its place";
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Each screen stands on the canvas as soon as it shows (frame 30) and still does once its tour is
// over (frame 240): its panel lies inside the screen's canvas and its title is drawn there with a
// text. The places come from the UI the run drew last (the state file's "canvas:" and "ui:" lines).
struct PlacementCase {
    const char* demo;
    const char* panel;   // an object drawn with the screen's panel
    const char* title;   // a text object that names the screen
    bool upAt30 = true;  // false: the screen comes after a splash or a slide, so only frame 240 holds it
    const char* titleAt240 = nullptr;  // what the title says once the tour is over, when it matters
};

struct DrawnUi {
    float x = 0, y = 0, w = 0, h = 0;
    std::string name, text;
    bool Inside(const DrawnUi& outer) const {
        return x >= outer.x - 1 && y >= outer.y - 1 && x + w <= outer.x + outer.w + 1 &&
               y + h <= outer.y + outer.h + 1;
    }
};

/// The canvases and the drawn graphics of a state file, in drawing order.
void ReadDrawnUi(const std::string& path, std::vector<DrawnUi>& canvases, std::vector<DrawnUi>& drawn) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const bool canvas = line.rfind("canvas: ", 0) == 0;
        if (!canvas && line.rfind("ui: ", 0) != 0) continue;
        std::istringstream fields(line.substr(canvas ? 8 : 4));
        DrawnUi d;
        fields >> d.x >> d.y >> d.w >> d.h;
        fields.get();  // the tab
        std::getline(fields, d.name, '\t');
        std::getline(fields, d.text);
        (canvas ? canvases : drawn).push_back(d);
    }
}

class DemoPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DemoPlacementTest, ThePanelLiesOnTheCanvasAndItsTitleIsDrawn) {
    const PlacementCase c = GetParam();
    for (int frames : {30, 240}) {
        if (frames == 30 && !c.upAt30) continue;
        SCOPED_TRACE(frames);
        const std::string dir = testing_support::MakeTempDir(std::string("satchelier-place-") + c.demo);
        testing_support::WriteLoopbackSettings(dir);
        const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + c.demo +
                                " --frames " + std::to_string(frames) + " --data-dir \"" + dir +
                                "\" --state-out \"" + dir + "/state.txt\" > \"" + dir + "/log.txt\" 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
        std::vector<DrawnUi> canvases, drawn;
        ReadDrawnUi(dir + "/state.txt", canvases, drawn);
        ASSERT_FALSE(canvases.empty()) << "no canvas drawn; see " << dir;
        // The screen's canvas is the largest one (nested canvases sort a part of it).
        const DrawnUi screen =
            *std::max_element(canvases.begin(), canvases.end(),
                              [](const DrawnUi& a, const DrawnUi& b) { return a.w * a.h < b.w * b.h; });
        const auto panel =
            std::find_if(drawn.begin(), drawn.end(), [&](const DrawnUi& d) { return d.name == c.panel; });
        ASSERT_NE(panel, drawn.end()) << c.panel << " is not drawn; see " << dir;
        EXPECT_TRUE(panel->Inside(screen))
            << c.panel << " at " << panel->x << "," << panel->y << " " << panel->w << "x" << panel->h
            << " leaves the " << screen.w << "x" << screen.h << " canvas";
        const auto title = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnUi& d) {
            return d.name == c.title && !d.text.empty();
        });
        ASSERT_NE(title, drawn.end()) << c.title << " draws no text; see " << dir;
        EXPECT_TRUE(title->Inside(screen)) << c.title << " (\"" << title->text << "\") is off the canvas";
        if (frames == 240 && c.titleAt240) {
            EXPECT_EQ(title->text, c.titleAt240);
        }
        std::error_code ec;
        if (!HasFailure()) std::filesystem::remove_all(dir, ec);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DemoPlacementTest,
    ::testing::Values(
        PlacementCase{"settings", "Container", "Title", true, "Settings"},
        PlacementCase{"title", "Panel", "Name", false}, PlacementCase{"profile", "Panel", "Title"},
        PlacementCase{"level-selection", "Panel", "AreaTitle", false},
        PlacementCase{"premium-shop", "Panel", "Title"}, PlacementCase{"bag", "Panel", "Title"},
        PlacementCase{"item-panel", "Panel", "Title"}, PlacementCase{"item-detail", "Panel", "Title"},
        PlacementCase{"blacksmith", "Panel", "Title"}, PlacementCase{"alchemy", "Panel", "Title"},
        PlacementCase{"result-levelup", "Panel", "Level"},
        PlacementCase{"result-stats", "Panel", "Banner", false}, PlacementCase{"shop", "Panel", "Title"},
        PlacementCase{"bundle-offer", "Panel", "Heading"}, PlacementCase{"statistics", "Panel", "Title"},
        PlacementCase{"bonds", "Panel", "Title"}, PlacementCase{"idle-reward", "Panel", "Title"},
        PlacementCase{"ranking", "Panel", "Title"}, PlacementCase{"checkpoint-upgrade", "Panel", "Title"},
        PlacementCase{"inn", "Panel", "Title"}, PlacementCase{"inn-upgraded", "Panel", "Title"},
        PlacementCase{"recovery", "Panel", "Title"}, PlacementCase{"boss-panel", "Frame", "Name"},
        PlacementCase{"quest-progress", "Content", "Header"},
        PlacementCase{"achievements", "Panel", "Title"}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        std::string n = info.param.demo;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

// The quit prompt of the native-messages demo is the game's own panel over the town: its title and
// both choices are drawn with the localized texts, in the order no then yes, and the panel's pale
// blue (the "Native Message Panel" template's box) fills its rectangle around them.
TEST(NativeMessagesDemoTest, TheQuitPanelIsDrawnOverTheTown) {
    const std::string dir = testing_support::MakeTempDir("satchelier-native-messages");
    testing_support::WriteLoopbackSettings(dir);
    const std::string cmd = std::string("\"") + SATCHELIER_EXE +
                            "\" --headless --demo native-messages --frames 60 --data-dir \"" + dir +
                            "\" --screenshot \"" + dir + "/shot.png\" --state-out \"" + dir +
                            "/state.txt\" > \"" + dir + "/log.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
    EXPECT_TRUE(testing_support::LogProblems(dir).empty()) << "see " << dir << "/log.txt";
    std::vector<DrawnUi> canvases, drawn;
    ReadDrawnUi(dir + "/state.txt", canvases, drawn);
    auto find = [&](const std::string& name, const std::string& text) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [&](const DrawnUi& d) { return d.name == name && d.text == text; });
    };
    const auto panel = find("Panel", "");
    ASSERT_NE(panel, drawn.end()) << "see " << dir;
    const auto title = find("Title", "Quit Satchelier?");
    const auto no = find("Label", "No");
    const auto yes = find("Label", "Yes");
    ASSERT_NE(title, drawn.end());
    ASSERT_NE(no, drawn.end());
    ASSERT_NE(yes, drawn.end());
    EXPECT_TRUE(title->Inside(*panel));
    EXPECT_TRUE(no->Inside(*panel));
    EXPECT_TRUE(yes->Inside(*panel));
    EXPECT_LT(no->x, yes->x) << "choice 0 reads no";

    SDL_Surface* s = LoadRgba(dir + "/shot.png");
    ASSERT_NE(s, nullptr) << IMG_GetError();
    const auto* px = static_cast<const Uint8*>(s->pixels);
    int inside = 0, outside = 0, panelArea = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            const float fx = static_cast<float>(x), fy = static_cast<float>(s->h - 1 - y);
            const bool in =
                fx >= panel->x && fx < panel->x + panel->w && fy >= panel->y && fy < panel->y + panel->h;
            panelArea += in ? 1 : 0;
            if (std::abs(p[0] - 209) > 3 || std::abs(p[1] - 230) > 3 || std::abs(p[2] - 247) > 3) continue;
            ++(in ? inside : outside);
        }
    SDL_FreeSurface(s);
    EXPECT_GT(inside, panelArea / 2) << "the panel's box";
    EXPECT_EQ(outside, 0) << "the colour belongs to the panel";
    std::error_code ec;
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
}

// A demo shows the screen in the language the data folder's preferences saved, so a person can
// look at it in Russian or Thai; a fresh folder shows English.
TEST(DemoLanguage, IsTheOneThePreferencesSaved) {
    struct Case {
        const char* demo;
        const char* prefs;  // the data folder's prefs.json, or null for none
        const char* loaded;
    };
    const Case cases[] = {
        {"shop", nullptr, "Load Language English"},
        {"shop", R"({"game_language": 30, "first_time_launch_two_point_two": "false"})",
         "Load Language Russian"},
        {"notice-board", R"({"game_language": 36, "first_time_launch_two_point_two": "false"})",
         "Load Language Thai"},
    };
    for (const Case& c : cases) {
        const std::string dir = testing_support::MakeTempDir("satchelier-demo-language");
        testing_support::WriteLoopbackSettings(dir);
        if (c.prefs) std::ofstream(dir + "/prefs.json") << c.prefs;
        const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + c.demo +
                                " --frames 10 --data-dir \"" + dir + "\" > \"" + dir + "/log.txt\" 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
        std::ifstream log(dir + "/log.txt");
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_NE(text.str().find(c.loaded), std::string::npos) << c.demo << ": " << text.str();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}
