// The services' developer scenes as the executable draws them: the expected texts in the drawn UI
// tree and each screen's panel colour at its place in the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {

// Starts the built game as a headless process for each developer scene, then checks what it left
// behind: the UI entries in a state dump and the colour of one pixel in a screenshot. RunDemo
// launches the process and reads both files into a DemoRun, and Find looks up an entry by name and
// by a predicate on its text. The test walks a table of scenes, checks the exit status before the
// results, and frees the screenshot that each run hands over.
struct Drawn {
    float x = 0, y = 0, w = 0, h = 0;
    std::string name, text;
};

struct DemoRun {
    bool ok = false;
    std::vector<Drawn> ui;
    SDL_Surface* shot = nullptr;  // RGBA, freed by the caller
};

DemoRun RunDemo(const std::string& demo, int frames, const std::string& dir) {
    DemoRun run;
    testing_support::WriteLoopbackSettings(dir);
    // The paths are quoted so that a directory with spaces stays one argument. The order "> file
    // 2>&1" matters: the error stream is pointed at the log after output already goes there, so
    // both end up in log.txt.
    const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo +
                            " --frames " + std::to_string(frames) + " --data-dir \"" + dir +
                            "\" --screenshot \"" + dir + "/shot.png\" --state-out \"" + dir +
                            "/state.txt\" > \"" + dir + "/log.txt\" 2>&1";
    // A failed run still falls through to the reading below, so ui can be empty and shot null;
    // callers test ok first.
    run.ok = std::system(cmd.c_str()) == 0;
    std::ifstream state(dir + "/state.txt");
    for (std::string line; std::getline(state, line);) {
        // Searching backwards from position 0 can match at the start of the line alone, which
        // makes this a prefix test.
        if (line.rfind("ui: ", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        Drawn d;
        fields >> d.x >> d.y >> d.w >> d.h;
        // Reading h stops at the separator after it. Dropping that one character lets the name
        // begin at its first letter; the name then runs to the tab, and the rest of the line,
        // spaces included, is the text.
        fields.get();
        std::getline(fields, d.name, '\t');
        std::getline(fields, d.text);
        run.ui.push_back(d);
    }
    if (SDL_Surface* raw = IMG_Load((dir + "/shot.png").c_str())) {
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every byte order, which
        // the p[0] to p[2] checks rely on.
        run.shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    return run;
}

// The result points into run.ui, so it is valid as long as that run lives and its vector is
// unchanged. With several matches the first in dump order wins.
const Drawn* Find(const DemoRun& run, const std::string& name,
                  const std::function<bool(const std::string&)>& text) {
    for (const Drawn& d : run.ui)
        if (d.name == name && text(d.text)) return &d;
    return nullptr;
}

std::function<bool(const std::string&)> Is(std::string expected) {
    return [expected](const std::string& t) { return t == expected; };
}

struct Case {
    const char* demo;
    std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> texts;
    std::string panel;  // a drawn graphic whose colour is checked
    float fx;           // where across it, as a fraction of its width
    int r, g, b;        // its colour
};

TEST(ServicesDemo, EachScreenDrawsItsTextsAndItsPanel) {
    auto hexCode = [](const std::string& t) {
        // Eight lower-case hex digits pass, such as "0a1b2c3d"; "0A1B2C3D" fails on its first
        // capital. The casts matter because the character tests are undefined for negative char
        // values.
        if (t.size() != 8) return false;
        for (char c : t)
            if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    auto withVersion = [](const std::string& t) {
        return !t.empty() && t.find_first_of("0123456789") != std::string::npos;
    };
    const Case cases[] = {
        {"redeem",
         {{"Text", Is("SPRING-LANTERN-26")}, {"Label", Is("Confirm")}},
         "Redeem",
         0.04f,
         219,
         204,
         173},
        {"bug-report",
         {{"Text", hexCode}, {"Label", Is("Send")}, {"Label", Is("Cancel")}},
         "Panel",
         0.02f,
         219,
         204,
         173},
        {"update-available",
         {{"Description", withVersion}, {"Caption", Is("Update")}, {"Caption", Is("Later")}},
         "GoToStoreButton",
         0.05f,
         51,
         153,
         77},
        {"social-popup",
         {{"Description", Is("Follow us for news of new routes and towns!")},
          {"Label", Is("Facebook")},
          {"Label", Is("Twitter")}},
         "Panel",
         0.02f,
         219,
         204,
         173},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.demo);
        const std::string dir = testing_support::MakeTempDir(std::string("satchelier-") + c.demo);
        DemoRun run = RunDemo(c.demo, 240, dir);
        ASSERT_TRUE(run.ok) << "see " << dir << "/log.txt";
        for (const auto& [name, text] : c.texts)
            EXPECT_NE(Find(run, name, text), nullptr) << name << "; see " << dir;
        // Any text is accepted here, so this is the first entry with the panel's name.
        const Drawn* panel = Find(run, c.panel, [](const std::string&) { return true; });
        ASSERT_NE(panel, nullptr) << c.panel;
        ASSERT_NE(run.shot, nullptr);
        const int x = static_cast<int>(panel->x + panel->w * c.fx);
        // UI positions count upwards from the bottom while picture rows count down from the top,
        // hence the flip. In a 720-row picture, a panel at y 100 with height 40 has its middle at
        // 120 and is read in row 599.
        const int y = run.shot->h - 1 - static_cast<int>(panel->y + panel->h / 2);
        ASSERT_TRUE(x >= 0 && x < run.shot->w && y >= 0 && y < run.shot->h);
        // Rows are stepped by pitch, the row length in bytes, because a surface may pad its rows
        // beyond width times 4.
        const auto* p = static_cast<const Uint8*>(run.shot->pixels) + y * run.shot->pitch + x * 4;
        EXPECT_NEAR(p[0], c.r, 6) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], c.g, 6);
        EXPECT_NEAR(p[2], c.b, 6);
        SDL_FreeSurface(run.shot);
        std::error_code ec;
        // HasFailure covers the whole test, so once one scene has failed, the directories of later
        // scenes are kept too.
        if (!testing::Test::HasFailure()) std::filesystem::remove_all(dir, ec);
    }
}

}  // namespace
