// The developer tools' demos, run headless with the developer setting on: the option page with
// its pins, the filtered console and the dialogue stepper draw their texts and panels in place.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/DemoShot.h"
#include "support/GameRun.h"
#include "support/LoopbackSettings.h"

namespace {

/// One rectangle or text of the developer layers' last frame.
struct DevDrawn {
    // Position and size in pixels counted from the bottom left, the origin PixelNear takes, so a
    // greater y is higher on the screen.
    float x = 0, y = 0, w = 0, h = 0;
    float r = 0, g = 0, b = 0, a = 0;
    // Stays empty when the state line ends after the colour, as for a rectangle that carries no
    // text.
    std::string text;
};

struct DemoRun {
    std::string dir;
    std::vector<DevDrawn> drawn;
    // Gives the first entry whose whole text matches, or null. The pointer leads into drawn, so it
    // holds only while this DemoRun lives and drawn does not grow.
    const DevDrawn* Text(const std::string& text) const {
        for (const DevDrawn& d : drawn)
            if (d.text == text) return &d;
        return nullptr;
    }
};

// Runs the game as its own process and reads back the state file it wrote. After a non-zero exit
// drawn stays empty but dir is set, so a test fails at its null checks and can still name the
// directory to look into.
DemoRun RunDemo(const std::string& demo, int frames) {
    DemoRun run;
    run.dir = testing_support::MakeTempDir("satchelier-" + demo);
    // The settings must lie in the directory handed over as --data-dir before the process starts,
    // or the demo would run without the developer setting.
    testing_support::WriteLoopbackSettings(run.dir, testing_support::DeveloperSettings(true));
    const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo +
                            " --frames " + std::to_string(frames) + " --data-dir \"" + run.dir +
                            "\" --screenshot \"" + run.dir + "/shot.png\" --state-out \"" + run.dir +
                            "/state.txt\" > \"" + run.dir + "/log.txt\" 2>&1";
    if (std::system(cmd.c_str()) != 0) return run;
    std::ifstream in(run.dir + "/state.txt");
    for (std::string line; std::getline(in, line);) {
        // Only lines with this prefix describe the developer layers; its five characters are cut
        // off before the numbers are read.
        if (line.rfind("dev: ", 0) != 0) continue;
        std::istringstream fields(line.substr(5));
        DevDrawn d;
        fields >> d.x >> d.y >> d.w >> d.h;
        // One separator stands between the height and the red value and is taken unread, so that
        // the next extraction starts at a number.
        fields.get();
        fields >> d.r >> d.g >> d.b >> d.a;
        // The text follows a tab and is read to the end of the line, because >> would keep only
        // the first word of "Only show player from now on."
        if (fields.get() == '\t') std::getline(fields, d.text);
        run.drawn.push_back(d);
    }
    return run;
}

/// The picture's colour at (x, y) counted from the bottom left.
bool PixelNear(const std::string& png, float x, float y, float r, float g, float b) {
    SDL_Surface* s = testing_support::LoadRgba(png);
    if (!s) return false;
    // Surface rows run from the top, so y is turned over: in a picture 100 rows high, y = 0 reads
    // row 99. The point must lie inside the picture, as neither value is clamped.
    const int px = static_cast<int>(x), py = s->h - 1 - static_cast<int>(y);
    // Rows are stepped by pitch, which is in bytes and may be larger than the width times four.
    const auto* p = static_cast<const Uint8*>(s->pixels) + py * s->pitch + px * 4;
    // Each channel may be off by less than 12 of 255 steps: an expected 0.36 is 91.8, so 80 to 103
    // pass.
    const bool near =
        std::abs(p[0] - r * 255) < 12 && std::abs(p[1] - g * 255) < 12 && std::abs(p[2] - b * 255) < 12;
    // Freed only after the comparison, because p points into the surface's pixels.
    SDL_FreeSurface(s);
    return near;
}

TEST(DeveloperDemos, TheOptionPageListsItsOptionsAndPinsTwoCategories) {
    const DemoRun run = RunDemo("debug-options", 20);
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << "see " << run.dir;
    for (const char* text : {"Life", "RestartGame", "Cheats", "UseCoin", "Localization"})
        EXPECT_NE(run.Text(text), nullptr) << text << ", see " << run.dir;
    const DevDrawn* field = nullptr;
    // A prefix match, so whatever the field draws after its value does not matter.
    for (const DevDrawn& d : run.drawn)
        if (d.text.rfind("LocalizedTextId: Test String Value", 0) == 0) field = &d;
    EXPECT_NE(field, nullptr) << "the editable field with its value";
    // Pinned: a second "GodMode" and "UploadSaveSlot" at the right edge, over the pinned colour.
    const DevDrawn* pin = nullptr;
    // The same text is drawn in the option's own category too, so the entry with the greatest x is
    // taken as the pinned one.
    for (const DevDrawn& d : run.drawn)
        if (d.text == "UploadSaveSlot" && (!pin || d.x > pin->x)) pin = &d;
    ASSERT_NE(pin, nullptr);
    EXPECT_GT(pin->x, 300.0f) << "pinned at the right edge";
    EXPECT_TRUE(
        PixelNear(run.dir + "/shot.png", pin->x + pin->w - 6, pin->y + pin->h / 2, 0.36f, 0.22f, 0.5f))
        << "the pinned button's colour, see " << run.dir;
}

TEST(DeveloperDemos, TheConsoleShowsFilteredGreenLinesUnderYellowStatusLines) {
    const DemoRun run = RunDemo("console", 10);
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << "see " << run.dir;
    const DevDrawn* status = run.Text("Only show player from now on.");
    const DevDrawn* green = run.Text("player hit 32 damage to wolf");
    const DevDrawn* done = run.Text("Testing done");
    ASSERT_NE(status, nullptr) << "see " << run.dir;
    ASSERT_NE(green, nullptr);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(run.Text("player acquired potion from blacksmith") != nullptr, true);
    // The colours are compared exactly, so the state file must print them in a form that reads
    // back to the same float.
    EXPECT_EQ(status->g, 0.92f);
    EXPECT_EQ(green->r, 0.0f);
    EXPECT_EQ(green->g, 1.0f);
    EXPECT_GT(status->y, green->y) << "the status line above the lines it filters";
    EXPECT_GT(green->y, done->y);
    // The console's panel band at the top of the screen.
    EXPECT_TRUE(PixelNear(run.dir + "/shot.png", 4, status->y + status->h / 2, 0.05f, 0.06f, 0.08f))
        << "see " << run.dir;
}

TEST(DeveloperDemos, TheDialogueStepperDrawsTheBoxAndOneButtonPerChoice) {
    const DemoRun run = RunDemo("dialogue-test", 10);
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << "see " << run.dir;
    const DevDrawn* first = run.Text("Of course!");
    const DevDrawn* second = run.Text("Not today.");
    const DevDrawn* subject = run.Text("Magnolia:");
    ASSERT_NE(first, nullptr) << "see " << run.dir;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(subject, nullptr);
    // The first choice has the greater y and so stands above the second.
    EXPECT_NEAR(first->y - second->y, 70.0f, 0.5f) << "choices 70 pixels apart";
    EXPECT_GT(subject->y, first->y) << "the box above the choices";
    EXPECT_TRUE(PixelNear(run.dir + "/shot.png", 14, first->y + 4, 0.3f, 0.32f, 0.38f))
        << "the button's face";
}

}  // namespace
