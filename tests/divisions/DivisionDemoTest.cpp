// The division screens' developer scenes run headless against their fake server: the selection
// joins by itself and saves the new ids, and both screens draw their texts and colours in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/DemoShot.h"

namespace {

// Starts the built game as a child process and judges it by the files it leaves behind: a state
// dump, a log and a screenshot. RunDemo builds the command line, waits for the process, turns the
// dump's "ui: " lines into Drawn records and loads the picture into the DemoRun. A test then looks
// an element up by name or text, takes its rectangle from the dump and samples the picture at a
// fraction of that rectangle, so positions follow the layout instead of being fixed in pixels.
struct Drawn {
    float x = 0, y = 0, w = 0, h = 0;
    std::string name, text;
};

struct DemoRun {
    std::string dir;
    std::vector<Drawn> drawn;
    std::vector<std::string> state;
    SDL_Surface* shot = nullptr;
    // The run owns the surface, so it is handed on by reference: a copy would free the same
    // surface a second time.
    ~DemoRun() {
        if (shot) SDL_FreeSurface(shot);
    }
    // Gives the first element of that name, or null when there is none, so callers assert before
    // reading it. The pointer goes into `drawn` and is good only while that vector is left
    // unchanged.
    const Drawn* Find(const std::string& name) const {
        for (const Drawn& d : drawn)
            if (d.name == name) return &d;
        return nullptr;
    }
    // The whole text has to match: "RANK 1" is not found in an element that reads "RANK 10".
    bool HasText(const std::string& text) const {
        return std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.text == text; });
    }
    /// The picture's colour at a point of the screen, measured from the bottom left as the state is.
    SDL_Color At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, shot->w - 1);
        // Surface rows count down from the top while the state's y counts up. In a picture 720
        // high, y = 0 reads row 719, and y = 720 would give row -1, which the clamp turns into 0.
        const int py = std::clamp(shot->h - 1 - static_cast<int>(y), 0, shot->h - 1);
        // Rows are stepped by pitch, which is in bytes and may be larger than four times the
        // width.
        const auto* p = static_cast<const Uint8*>(shot->pixels) + py * shot->pitch + px * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

/// Runs the demo headless for `frames` frames with its state and last picture.
bool RunDemo(const std::string& demo, int frames, DemoRun& run) {
    run.dir = testing_support::MakeTempDir("satchelier-" + demo);
    testing_support::WriteLoopbackSettings(run.dir);
    const std::string cmd = std::string("\"") + SATCHELIER_EXE + "\" --headless --demo " + demo +
                            " --frames " + std::to_string(frames) + " --data-dir \"" + run.dir +
                            "\" --state-out \"" + run.dir + "/state.txt\" --screenshot \"" + run.dir +
                            "/shot.png\" > \"" + run.dir + "/log.txt\" 2>&1";
    // The call returns when the child has ended, so the files below are complete. A failed run
    // leaves `state` empty and `shot` null.
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream in(run.dir + "/state.txt");
    for (std::string line; std::getline(in, line);) {
        // Each line is kept, not just the "ui: " ones, because the saved ids are looked up in the
        // "save: " lines.
        run.state.push_back(line);
        if (line.rfind("ui: ", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        Drawn d;
        fields >> d.x >> d.y >> d.w >> d.h;
        // Reading the last number stops in front of the separator. Without this step the name
        // would begin with it and Find would miss the element. The name then runs to the tab, so
        // it may hold spaces, as "Leaderboard 0" does.
        fields.get();
        std::getline(fields, d.name, '\t');
        std::getline(fields, d.text);
        run.drawn.push_back(d);
    }
    run.shot = testing_support::LoadRgba(run.dir + "/shot.png");
    return run.shot != nullptr;
}

// Compares channel by channel: with the default tolerance a wanted 38 accepts 24 to 52.
bool Near(SDL_Color c, int r, int g, int b, int tolerance = 14) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(DivisionDemo, TheSelectionJoinsOnceAndSavesTheNewIds) {
    DemoRun run;
    ASSERT_TRUE(RunDemo("division-selection", 300, run)) << "see " << run.dir;
    std::ifstream log(run.dir + "/log.txt");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Count(text, "fake division server: register"), 1u);
    // The message is evaluated only when the check fails, so the [0] is not reached while the list
    // is empty.
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << testing_support::LogProblems(run.dir)[0];
    auto saved = [&](const std::string& key) {
        // The search for the colon starts at 6, behind the one in "save: ", and so finds the one
        // after the key. The value keeps its space and comma: a line ending in "divisionID": 2,
        // gives " 2,".
        for (const std::string& line : run.state)
            if (line.find("\"" + key + "\":") != std::string::npos && line.rfind("save: ", 0) == 0)
                return line.substr(line.find(':', 6) + 1);
        return std::string();
    };
    EXPECT_EQ(saved("divisionPlayerID"), " 4100,");
    const std::string division = saved("divisionID");
    EXPECT_TRUE(division == " 1," || division == " 2," || division == " 3,") << division;
}

TEST(DivisionDemo, TheSelectionShowsTheChosenNameTaglineAndRibbon) {
    DemoRun run;
    ASSERT_TRUE(RunDemo("division-selection", 60, run)) << "see " << run.dir;
    // name, tagline, ribbon colour
    const std::map<std::string, std::pair<std::string, SDL_Color>> divisions = {
        {"PYRODASH", {"FIRST ON THE ROAD", {214, 84, 44, 255}}},
        {"NEVERWHISK", {"NEVER A PARCEL LOST", {38, 140, 150, 255}}},
        {"ETHERDAWN", {"UP BEFORE THE SUN", {136, 92, 200, 255}}},
    };
    const Drawn* name = run.Find("Name");
    ASSERT_NE(name, nullptr) << "see " << run.dir;
    ASSERT_TRUE(divisions.count(name->text)) << "\"" << name->text << "\"";
    // The check above has shown that the name is a key, so at() cannot throw here.
    const auto& [tagline, colour] = divisions.at(name->text);
    const Drawn* shown = run.Find("Tagline");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, tagline);
    const int index = name->text == "PYRODASH" ? 1 : name->text == "NEVERWHISK" ? 2 : 3;
    const Drawn* ribbon = run.Find("Ribbon" + std::to_string(index));
    ASSERT_NE(ribbon, nullptr);
    const SDL_Color c = run.At(ribbon->x + ribbon->w * 0.06f, ribbon->y + ribbon->h * 0.5f);
    EXPECT_TRUE(Near(c, colour.r, colour.g, colour.b))
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << " at the ribbon's left end; see " << run.dir;
}

TEST(DivisionDemo, TheLeaderboardShowsTheFakePlayersOnTheirRowPanels) {
    DemoRun run;
    ASSERT_TRUE(RunDemo("division-leaderboard", 120, run)) << "see " << run.dir;
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << testing_support::LogProblems(run.dir)[0];
    // The player's division (2) of the fake's sample players, in rank order.
    for (const char* text : {"Odo Brackwater", "Wren Talby", "Sable Wick", "7710", "4480", "990"})
        EXPECT_TRUE(run.HasText(text)) << text << " is not drawn; see " << run.dir;
    EXPECT_FALSE(run.HasText("Marrow Finch")) << "another division's player";
    const Drawn* row = run.Find("Leaderboard 0");
    ASSERT_NE(row, nullptr);
    const SDL_Color c = run.At(row->x + row->w * 0.02f, row->y + row->h * 0.94f);
    EXPECT_TRUE(Near(c, 247, 237, 217))
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << "; see " << run.dir;
    const Drawn* second = run.Find("Leaderboard 1");
    ASSERT_NE(second, nullptr);
    // y grows upwards from the bottom of the screen, so a lower row has the smaller y.
    EXPECT_LT(second->y, row->y) << "the second row lies under the first";
}

}  // namespace

namespace {

TEST(DivisionDemo, TheDonationScreenShowsTheTiersTotalsSeasonAndTheDivisionsColour) {
    DemoRun run;
    ASSERT_TRUE(RunDemo("division-donation", 120, run)) << "see " << run.dir;
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << testing_support::LogProblems(run.dir)[0];
    for (const char* text : {"NEVERWHISK", "RED HERB", "16,900", "18,250", "21,475", "12,480", "SEASON 7"})
        EXPECT_TRUE(run.HasText(text)) << text << " is not drawn; see " << run.dir;
    const Drawn* back = run.Find("Back");
    ASSERT_NE(back, nullptr);
    const SDL_Color c = run.At(back->x + back->w * 0.9f, back->y + back->h * 0.5f);
    // The tolerance still tells this dark shade from the 38, 140, 150 of the division's ribbon,
    // whose green is 91 away.
    EXPECT_TRUE(Near(c, 13, 49, 52)) << int(c.r) << "," << int(c.g) << "," << int(c.b) << "; see " << run.dir;
}

TEST(DivisionDemo, TheSeasonRewardShowsTheEndedSeasonAndTheDivisionsBar) {
    DemoRun run;
    ASSERT_TRUE(RunDemo("division-reward", 120, run)) << "see " << run.dir;
    EXPECT_TRUE(testing_support::LogProblems(run.dir).empty()) << testing_support::LogProblems(run.dir)[0];
    // The donation scene shows season 7 as the running one; the reward belongs to season 6.
    for (const char* text : {"NEVERWHISK", "SEASON 6"})
        EXPECT_TRUE(run.HasText(text)) << text << " is not drawn; see " << run.dir;
    const Drawn* bar = run.Find("Bar1");
    ASSERT_NE(bar, nullptr);
    const SDL_Color c = run.At(bar->x + bar->w * 0.5f, bar->y + bar->h * 0.88f);
    // The same colour as NEVERWHISK's ribbon in the selection test.
    EXPECT_TRUE(Near(c, 38, 140, 150))
        << int(c.r) << "," << int(c.g) << "," << int(c.b) << "; see " << run.dir;
}

TEST(DivisionDemo, TheRewardTableAndTheQuestBoardShowTheirRows) {
    {
        // Each run has a block of its own, so the first picture is freed before the second process
        // starts.
        DemoRun run;
        ASSERT_TRUE(RunDemo("division-reward-list", 60, run)) << "see " << run.dir;
        EXPECT_TRUE(run.HasText("RANK 201 AND BELOW")) << "see " << run.dir;
        EXPECT_TRUE(run.HasText("RANK 1")) << "see " << run.dir;
    }
    {
        DemoRun run;
        ASSERT_TRUE(RunDemo("division-quest", 60, run)) << "see " << run.dir;
        EXPECT_TRUE(testing_support::LogProblems(run.dir).empty())
            << testing_support::LogProblems(run.dir)[0];
        for (const char* text : {"PARCEL FOR TAMSIN", "POST FOR THE GUARD"})
            EXPECT_TRUE(run.HasText(text)) << text << " is not drawn; see " << run.dir;
    }
}

}  // namespace
