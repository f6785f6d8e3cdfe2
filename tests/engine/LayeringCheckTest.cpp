// game/ is built in floors, and tools/check_floors.py holds them: the game's own includes keep to
// them, and a tree with an include running up a floor or an unlisted crossing between two play
// subsystems fails, naming each offending file and line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

fs::path RepoRoot() {
    return fs::path(testing_support::SourceContentDir()).parent_path();
}

struct CheckRun {
    int code = -1;
    std::string faults;  // what the check printed on stderr
};

CheckRun RunCheck(const fs::path& root, const fs::path& out) {
    const fs::path script = RepoRoot() / "tools" / "check_floors.py";
    const std::string cmd = "python3 '" + script.string() + "' --root '" + root.string() + "' > '" +
                            (out / "table.txt").string() + "' 2> '" + (out / "faults.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    CheckRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out / "faults.txt");
    run.faults.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

void Write(const fs::path& root, const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
}

TEST(LayeringCheckTest, GameIncludesKeepToTheFloors) {
    const fs::path out = testing_support::MakeTempDir("satchelier-floors");
    const CheckRun run = RunCheck(RepoRoot(), out);
    EXPECT_EQ(run.code, 0) << run.faults;
}

TEST(LayeringCheckTest, AnIncludeUpAndAnUnlistedCrossingFailNamingFileAndLine) {
    const fs::path root = testing_support::MakeTempDir("satchelier-floors-tree");
    // A record reaching up into battle, divisions reaching across into the developer tools, and
    // town calling battle, a crossing the game's design lists.
    Write(root, "game/battle/Unit.h", "#pragma once\n");
    Write(root, "game/devtools/Console.h", "#pragma once\n");
    Write(root, "game/records/Plain.h", "#pragma once\n\n#include \"game/battle/Unit.h\"\n");
    Write(root, "game/divisions/Board.cpp", "// a board\n#include \"game/devtools/Console.h\"\n");
    Write(root, "game/town/Gate.cpp", "#include \"game/battle/Unit.h\"\n");
    const CheckRun run = RunCheck(root, root);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.faults.find("game/records/Plain.h:3: includes game/battle/Unit.h"), std::string::npos)
        << run.faults;
    EXPECT_NE(run.faults.find("game/divisions/Board.cpp:2: includes game/devtools/Console.h"), std::string::npos)
        << run.faults;
    EXPECT_EQ(run.faults.find("Gate.cpp"), std::string::npos) << "a listed crossing is no fault\n" << run.faults;
}

}  // namespace
