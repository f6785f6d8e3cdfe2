// The executable's start-up as a user meets it: folders it cannot use stop it at once with one
// message and a failing exit code, and its console, version and print-outs read cleanly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/BuildPaths.h"
#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace {
namespace fs = std::filesystem;

// What one launch left behind. An exitCode of -1 marks a run that did not end in a normal exit;
// WEXITSTATUS yields 0 to 255, so the two cannot be confused.
struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened yields an empty string rather than an error, so missing output
// reads as no output.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the executable with `args` in `cwd`; stdout and stderr kept apart.
RunResult RunGame(const std::string& cwd, const std::string& args) {
    // The redirections belong to the second command, so the shell opens them after the cd: cwd
    // must be absolute, or its second use would be resolved below itself. cwd is quoted here,
    // while args goes in as it is, so callers quote their own paths.
    std::string cmd = "cd \"" + cwd + "\" && \"" + SATCHELIER_EXE + "\" " + args + " > \"" + cwd +
                      "/out.txt\" 2> \"" + cwd + "/err.txt\"";
    int status = std::system(cmd.c_str());
    RunResult r;
    // The status is in wait form, where exit code 1 is usually stored as 256, so it has to be
    // unpacked before a test compares it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(fs::path(cwd) / "out.txt");
    r.err = ReadAll(fs::path(cwd) / "err.txt");
    return r;
}

// Counts matching lines, not matches: a line holding the needle twice adds 1. Empty text gives 0,
// and a last line without a newline still counts.
int CountLines(const std::string& text, const std::string& needle) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

/// A copy of the shipped content that a case may damage.
fs::path CopyContent(const fs::path& dir) {
    fs::path content = dir / "content";
    fs::copy(testing_support::SourceContentDir(), content, fs::copy_options::recursive);
    return content;
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so a launch
// that follows reads the new text. The parent folder must exist, as ofstream creates just the
// file.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

/// An object whose one member nests `depth` arrays.
std::string NestedObject(int depth) {
    // Depth 2 gives {"saveCipher": [[]]}; the outer object adds one more level.
    return "{\"saveCipher\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

/// A craft whose price pays the player out: a fault the content check stops on.
void PlantPayingCraft(const fs::path& content) {
    const fs::path items = content / "sc_resources/Data/ItemDataJSON.json";
    // ordered_json keeps the keys in their file order when the catalogue is written back. Text
    // that does not parse throws, which fails the test.
    auto doc = nlohmann::ordered_json::parse(ReadAll(items));
    // A price is an amount the player gives up, so -100 would hand out 100 instead.
    doc["itemCrafts"][0]["craftReqs"][0]["quantity"] = -100;
    WriteText(items, doc.dump(1));
}

/// Turns the developer switches on or off in a content copy's settings.
void SetDeveloper(const fs::path& content, bool on) {
    auto doc = nlohmann::ordered_json::parse(ReadAll(content / "settings.json"));
    doc["developer"]["enabled"] = on;
    WriteText(content / "settings.json", doc.dump(1));
}

// One way to spoil a launch. make receives content and data already set to usable defaults and
// overwrites just the path its case breaks; the string it returns is what a line of stderr must
// contain.
struct BadFolderCase {
    const char* name;
    // Makes the content and data folders in `dir`; returns the folder the message must name.
    std::function<std::string(const fs::path& dir, fs::path& content, fs::path& data)> make;
};

class BadFolderTest : public ::testing::TestWithParam<BadFolderCase> {};

TEST_P(BadFolderTest, StopsAtOnceWithOneMessageAndAFailingExitCode) {
    fs::path dir = testing_support::MakeTempDir("satchelier-start");
    // data is a path here, not yet a folder; a case that leaves it alone also leaves its creation
    // to the executable.
    fs::path content = testing_support::SourceContentDir(), data = dir / "data";
    // Must run before the command line is put together, since make changes content and data
    // through references.
    std::string named = GetParam().make(dir, content, data);
    // Enough frames that a run which does not stop would reach the town and write its save.
    RunResult r = RunGame(dir.string(), "--headless --frames 600 --content-dir \"" + content.string() +
                                            "\" --data-dir \"" + data.string() + "\"");
    EXPECT_NE(r.exitCode, 0) << r.err;
    // One message naming the folder; a reader may add one line with its reason.
    EXPECT_GE(CountLines(r.err, "error: "), 1) << r.err;
    EXPECT_LE(CountLines(r.err, "error: ") + CountLines(r.err, "warning: "), 2) << r.err;
    // Exactly one line may carry the name, so a second line with the reason must not repeat it.
    EXPECT_EQ(CountLines(r.err, named), 1) << r.err;
    EXPECT_EQ(CountLines(r.err, "Start-up:"), 0) << "the game started: " << r.err;
    // Nothing written to the data folder: no save, no preferences, no platform state.
    std::error_code ec;
    // A run that stops early may not have made the folder, and one case puts a file in its place;
    // both skip the check. The error_code form returns false there instead of throwing, also for a
    // path below a regular file.
    if (fs::is_directory(data, ec)) {
        EXPECT_TRUE(fs::is_empty(data, ec)) << "files were written to " << data;
    }
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Folders, BadFolderTest,
                         ::testing::Values(
                             BadFolderCase{"MissingContentFolder",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = dir / "no-such-content";
                                               return content.string();
                                           }},
                             BadFolderCase{"ContentFolderIsAFile",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = dir / "content-file";
                                               WriteText(content, "x");
                                               return content.string();
                                           }},
                             BadFolderCase{"BrokenShippedSettings",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = CopyContent(dir);
                                               // The text ends where the password's value should
                                               // begin, so the file opens but cannot be parsed.
                                               WriteText(content / "settings.json",
                                                         "{\"saveCipher\": {\"password\": ");
                                               return (content / "settings.json").string();
                                           }},
                             // Past the readers' depth limit: shallow enough for a recursive parser to
                             // take, and deep enough to overflow its stack.
                             BadFolderCase{"ShippedSettingsNested300Deep",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = CopyContent(dir);
                                               WriteText(content / "settings.json", NestedObject(300));
                                               return (content / "settings.json").string();
                                           }},
                             BadFolderCase{"ShippedSettingsNested100000Deep",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = CopyContent(dir);
                                               WriteText(content / "settings.json", NestedObject(100000));
                                               return (content / "settings.json").string();
                                           }},
                             BadFolderCase{
                                 "DamagedMainSceneTemplate",
                                 [](const fs::path& dir, fs::path& content, fs::path&) {
                                     content = CopyContent(dir);
                                     WriteText(content / "sc_resources/MainSceneRoot/MainSceneRoot.template",
                                               "{\"name\": [");
                                     // The resource folder is what has to be named; a message
                                     // giving the template's full path contains it too.
                                     return (content / "sc_resources").string();
                                 }},
                             BadFolderCase{"DamagedCatalogue",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = CopyContent(dir);
                                               WriteText(content / "sc_resources/Data/ItemDataJSON.json",
                                                         "[1, 2");
                                               return (content / "sc_resources/Data").string();
                                           }},
                             // Faults are looked for in developer runs only.
                             BadFolderCase{"CraftPriceThatPaysOut",
                                           [](const fs::path& dir, fs::path& content, fs::path&) {
                                               content = CopyContent(dir);
                                               PlantPayingCraft(content);
                                               // Both edits are needed: the price is the fault, and
                                               // the switch makes the launch look for it. They
                                               // touch different files, so their order is free.
                                               SetDeveloper(content, true);
                                               // Folder and file are asked for in one phrase, so a
                                               // message about some other fault in the folder does
                                               // not count.
                                               return (content / "sc_resources").string() +
                                                      " is faulty: Data/ItemDataJSON.json";
                                           }},
                             BadFolderCase{"DataFolderCannotBeCreated",
                                           [](const fs::path& dir, fs::path&, fs::path& data) {
                                               // No folder can be made below a regular file,
                                               // whatever the permissions, so creating data has to
                                               // fail.
                                               WriteText(dir / "blocker", "a file where a folder should be");
                                               data = dir / "blocker" / "data";
                                               return data.string();
                                           }},
                             BadFolderCase{"DataFolderIsAFile",
                                           [](const fs::path& dir, fs::path&, fs::path& data) {
                                               data = dir / "data-file";
                                               WriteText(data, "x");
                                               return data.string();
                                           }}),
                         [](const ::testing::TestParamInfo<BadFolderCase>& info) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, so a new case needs a name of that form.
                             return std::string(info.param.name);
                         });

// The fault check costs every launch its catalogue walk: a player's start leaves it to developer
// runs and the suite.
TEST(AppStartupTest, APlayersStartLeavesTheContentFaultCheckToDevelopers) {
    fs::path dir = testing_support::MakeTempDir("satchelier-start");
    fs::path content = CopyContent(dir);
    PlantPayingCraft(content);
    // Set explicitly, so the result does not hang on what the shipped settings say.
    SetDeveloper(content, false);
    // Settings are written into the data folder before the launch, so it must exist by now.
    fs::create_directories(dir / "data");
    testing_support::WriteLoopbackSettings((dir / "data").string());
    RunResult r = RunGame(dir.string(), "--headless --frames 2 --content-dir \"" + content.string() +
                                            "\" --data-dir \"" + (dir / "data").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The same wording CraftPriceThatPaysOut waits for, with the same price planted: here the
    // fault must go unreported.
    EXPECT_EQ(CountLines(r.err, "is faulty"), 0) << r.err;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(AppStartupTest, ARelativeDataFolderIsUsedAsGivenOnce) {
    fs::path dir = testing_support::MakeTempDir("satchelier-rel");
    // The executable starts in dir, so hl/dd1 means dir/hl/dd1, and neither level exists
    // beforehand.
    RunResult r = RunGame(dir.string(), "--headless --frames 240 --data-dir hl/dd1");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(dir / "hl/dd1"));
    // A second join would give hl/dd1/hl/dd1, which shows as an hl folder inside the first.
    EXPECT_FALSE(fs::exists(dir / "hl/dd1/hl")) << "the relative folder was joined twice";
    EXPECT_NE(r.err.find("data folder " + (dir / "hl/dd1").string()), std::string::npos) << r.err;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(AppStartupTest, ConsoleLinesCarryFrameAndTimeAndVersionPrints) {
    fs::path dir = testing_support::MakeTempDir("satchelier-log");
    RunResult r = RunGame(dir.string(), "--headless --frames 30 --data-dir data");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.err);
    // A line such as "[30 0.500s] text" gives the groups 30, 0 and 500; at least one character
    // must follow the stamp.
    const std::regex stamped(R"(^\[(\d+) (\d+)\.(\d{3})s\] .+)");
    int lines = 0, lastFrame = -1;
    bool sawLaterFrame = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::smatch m;
        // Fatal, because the groups read below hold nothing without a match.
        ASSERT_TRUE(std::regex_match(line, m, stamped)) << "unstamped line: " << line;
        int frame = std::stoi(m[1]);
        EXPECT_GE(frame, lastFrame) << line;
        // Headless frames are 1/60 s: the time follows the frame number.
        double t = std::stod(m[2].str() + "." + m[3].str());
        // Frame 1 is at 0.016667 s and shows as 0.016 or 0.017. Three decimals lose less than
        // 0.001 either way, so 0.002 allows both cutting and rounding.
        EXPECT_NEAR(t, frame / 60.0, 0.002) << line;
        // Without this, a frame counter stuck at 0 would satisfy the checks on each line.
        if (frame > 0) sawLaterFrame = true;
        lastFrame = frame;
        ++lines;
    }
    // The loop passes on empty output, so a least number of lines is asked for.
    EXPECT_GE(lines, 4);
    EXPECT_TRUE(sawLaterFrame);
    EXPECT_NE(r.err.find("] Stopped after 30 frames"), std::string::npos) << r.err;

    // This run overwrites out.txt and err.txt in dir; r is unaffected because it holds the text
    // itself.
    RunResult v = RunGame(dir.string(), "--version");
    EXPECT_EQ(v.exitCode, 0);
    // regex_match has to cover the whole text, so stdout may hold this one line and nothing else.
    EXPECT_TRUE(std::regex_match(v.out, std::regex(R"(satchelier \d+\.\d+\.\d+\n)"))) << v.out;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(AppStartupTest, PrintStatsWritesFiguresInTheirShortestForm) {
    fs::path dir = testing_support::MakeTempDir("satchelier-stats");
    RunResult r = RunGame(dir.string(), "--print-stats --data-dir data");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::regex number(R"(\d+\.\d+)");
    int decimals = 0;
    // The iterator refers to number and r.out without copying them, so both must outlive the loop.
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), number); it != std::sregex_iterator();
         ++it) {
        std::string n = it->str();
        std::string digits;
        // Dropping the point joins both sides: 5.0999994 becomes 50999994, eight digits and over
        // the limit.
        for (char c : n)
            if (c != '.') digits += c;
        // Leading zeros do not count as precision: 0.05 becomes 005 and then 5. For 0.0 no other
        // digit is found, so npos makes the erase empty the string, and length 0 passes.
        digits.erase(0, digits.find_first_not_of('0'));
        // A float holds six decimal digits exactly; more are the noise of its binary form.
        EXPECT_LE(digits.size(), 6u) << n << " in\n" << r.out;
        ++decimals;
    }
    // Whole numbers do not match the pattern, so this makes sure that enough decimals were really
    // examined.
    EXPECT_GT(decimals, 3) << r.out;
    EXPECT_EQ(r.out.find("5.0999994"), std::string::npos) << r.out;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
