// The memory screens as the executable draws them: the card a gift unlocks in the running game
// (and its record kept for the next run on the same data folder), the collection, and the bonds
// page's locked box, each found in the drawn UI and in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

struct Drawn {
    std::string name, text;
};

struct DemoRun {
    bool ok = false;
    std::vector<std::string> problems, lines;
    std::vector<Drawn> ui;
    SDL_Surface* shot = nullptr;  // RGBA, freed by the caller
};

/// One headless run of the demo in `dir`, with its log, its drawn UI and its last frame.
DemoRun RunDemo(const std::string& demo, int frames, const std::string& dir) {
    DemoRun run;
    const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo +
                            " --frames " + std::to_string(frames) + " --data-dir \"" + dir +
                            "\" --screenshot \"" + dir + "/shot.png\" --state-out \"" + dir +
                            "/state.txt\" > \"" + dir + "/log.txt\" 2>&1";
    run.ok = std::system(cmd.c_str()) == 0;
    std::ifstream log(dir + "/log.txt");
    for (std::string line; std::getline(log, line);) {
        run.lines.push_back(line);
        // The version check and the server time have no server to reach in a test.
        if (line.find("Version check failed") != std::string::npos ||
            line.find("Server time failed") != std::string::npos)
            continue;
        if (line.find("warning: ") != std::string::npos || line.find("error: ") != std::string::npos)
            run.problems.push_back(line);
    }
    std::ifstream state(dir + "/state.txt");
    for (std::string line; std::getline(state, line);) {
        if (line.rfind("ui: ", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        float x, y, w, h;
        fields >> x >> y >> w >> h;
        fields.get();
        Drawn d;
        std::getline(fields, d.name, '\t');
        std::getline(fields, d.text);
        run.ui.push_back(d);
    }
    if (SDL_Surface* raw = IMG_Load((dir + "/shot.png").c_str())) {
        run.shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    return run;
}

bool Shows(const DemoRun& run, const std::string& name, const std::string& textStart) {
    for (const Drawn& d : run.ui)
        if (d.name == name && d.text.rfind(textStart, 0) == 0) return true;
    return false;
}

bool Logged(const DemoRun& run, const std::string& text) {
    for (const std::string& l : run.lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

struct Rgb {
    int r, g, b;
};
Rgb At(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(MemoriesDemo, AGiftUnlocksTheCardAndTheNextRunLoadsTheRecord) {
    const std::string dir = testing_support::MakeTempDir("satchelier-memories-unlocked");
    testing_support::WriteLoopbackSettings(dir);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first run" : "second run");
        DemoRun run = RunDemo("memories-unlocked", 1200, dir);
        ASSERT_TRUE(run.ok) << "see " << dir << "/log.txt";
        EXPECT_TRUE(run.problems.empty()) << run.problems.front();
        if (pass == 0)
            EXPECT_TRUE(Logged(run, "Memories demo: mira_picnic unlocked true"));
        else
            EXPECT_TRUE(Logged(run, "Memories demo: mira_picnic kept (1 records), migration done true"));
        EXPECT_TRUE(Shows(run, "Title", "Cherished by Mira")) << "the card's title names her";
        EXPECT_TRUE(Shows(run, "Date", "Memory attained on ")) << "and its date line";
        ASSERT_NE(run.shot, nullptr);
        ASSERT_EQ(run.shot->w, 540);
        // The 1080 x 1920 canvas at half size: the blocker's dark veil at the foot of the screen,
        // the picture's sky in its upper left part above the card's middle.
        const Rgb veil = At(run.shot, 20, 940);
        EXPECT_LT(veil.r + veil.g + veil.b, 200) << "the blocker";
        const Rgb sky = At(run.shot, 200, 250);
        EXPECT_NEAR(sky.r, 150, 12);
        EXPECT_NEAR(sky.g, 200, 12);
        EXPECT_NEAR(sky.b, 240, 12);
        SDL_FreeSurface(run.shot);
    }
    std::error_code ec;
    if (!testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
}

TEST(MemoriesDemo, TheCollectionShowsItsSlotsAndTheBondsPageItsLockedBox) {
    struct Case {
        const char* demo;
        const char* name;
        const char* text;  // a drawn text that shows the screen
    };
    for (const Case c : {Case{"memories", "Title", "Memories"}, Case{"bonds", "Name", "???"}}) {
        SCOPED_TRACE(c.demo);
        const std::string dir = testing_support::MakeTempDir(std::string("satchelier-") + c.demo);
        testing_support::WriteLoopbackSettings(dir);
        DemoRun run = RunDemo(c.demo, 60, dir);
        ASSERT_TRUE(run.ok) << "see " << dir << "/log.txt";
        EXPECT_TRUE(run.problems.empty()) << run.problems.front();
        EXPECT_TRUE(Shows(run, c.name, c.text));
        if (std::string(c.demo) == "memories") {
            int slots = 0, pictures = 0;
            for (const Drawn& d : run.ui) {
                slots += d.name.rfind("SlotTemplate", 0) == 0;
                pictures += d.name == "Icon";
            }
            EXPECT_EQ(slots, 2) << "one slot per memory";
            EXPECT_EQ(pictures, 2);
        }
        if (run.shot) SDL_FreeSurface(run.shot);
        std::error_code ec;
        if (!testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
    }
}

}  // namespace
