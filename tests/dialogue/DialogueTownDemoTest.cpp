// The dialogue town demo as the executable draws it: the pet's town line, then the dateable NPC's
// reaction with her hearts and her two buttons, each drawn where the box's layout puts it.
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

struct Rgba {
    int r, g, b;
};

Rgba At(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

TEST(DialogueTownDemo, ThePetsTownLineThenTheNpcsReactionWithHeartsAndButtons) {
    const std::string dir = testing_support::MakeTempDir("satchelier-dialogue-town");
    const std::string png = dir + "/shot.png";
    testing_support::WriteLoopbackSettings(dir);
    const std::string cmd = std::string("\"") + SATCHELIER_EXE +
                            "\" --headless --demo dialogue-town --frames 720 --data-dir \"" + dir +
                            "\" --screenshot \"" + png + "\" > \"" + dir + "/log.txt\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";

    std::string petLine, reactionLine;
    std::ifstream log(dir + "/log.txt");
    for (std::string line; std::getline(log, line);) {
        // The version check and the server time have no server to reach in a test; everything
        // else must build cleanly.
        if (line.find("Version check failed") != std::string::npos) continue;
        if (line.find("Server time failed") != std::string::npos) continue;
        EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
        EXPECT_EQ(line.find("error: "), std::string::npos) << line;
        if (line.find("Dialogue town demo: Biscuit") != std::string::npos) petLine = line;
        if (line.find("Dialogue town demo: Mira Dawnpetal") != std::string::npos) reactionLine = line;
    }
    EXPECT_NE(petLine.find("(BISCUIT_TAP); hearts 0, gift off, receive off"), std::string::npos) << petLine;
    EXPECT_NE(reactionLine.find("hearts 2.5, gift on, receive on"), std::string::npos) << reactionLine;
    EXPECT_EQ(reactionLine.find("<hero>"), std::string::npos) << "no markup reaches the text";

    SDL_Surface* raw = IMG_Load(png.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    // The 1080 x 1920 canvas at half size: the box's dark panel, the two buttons above its right
    // half inside the screen, and the first two hearts full beside the third one's dimmed part.
    const Rgba panel = At(s, 450, 840);
    EXPECT_LT(panel.r + panel.g + panel.b, 150) << "the box's panel";
    for (int x : {312, 398, 422, 508}) {
        const Rgba button = At(s, x, 705);
        EXPECT_GT(button.r, 180) << "button edge at x " << x;
        EXPECT_GT(button.r, button.g + 40) << "button edge at x " << x;
    }
    // The two NPCs the demo taps stand on the lawn above the box, where a player can tap them.
    for (int x : {123, 353}) {  // the backdrop of each round portrait, beside the face
        const Rgba figure = At(s, x, 565);
        EXPECT_GT(figure.b, 150) << "the portrait at x " << x << ", not the lawn";
    }
    const Rgba heart0 = At(s, 370, 670), heart2 = At(s, 420, 670);
    EXPECT_GT(heart0.r, 200);
    EXPECT_LT(heart2.r, heart0.r - 30) << "the part heart is dimmed";
    SDL_FreeSurface(s);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
