// The developer print-out of the shipped dialogue content, run as a user would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PrintDialogues, DumpsEveryRecordCategoryAndVariableWithoutAWarning) {
    fs::path dir = testing_support::MakeTempDir("satchelier-dialogues");
    // The cd comes first, so the relative data folder and both output files belong to the
    // temporary directory; if it fails, && keeps the executable from running at all.
    const std::string cmd = "cd \"" + dir.string() + "\" && \"" + SATCHELIER_EXE +
                            "\" --headless --print-dialogues --data-dir data > out.txt 2> err.txt";
    const int status = std::system(cmd.c_str());
    const std::string out = ReadAll(dir / "out.txt"), err = ReadAll(dir / "err.txt");
    // std::system returns a wait status, so WEXITSTATUS means something only once WIFEXITED holds.
    // A failure here leaves the test at once, and the directory stays on disk.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    EXPECT_EQ(err.find("warning:"), std::string::npos) << err;
    EXPECT_EQ(err.find("error:"), std::string::npos) << err;
    for (const char* part :
         {"DialogueDB: ", "VarDB: 3 rows", "dialogue 0 ", "categories: ", "  LOCATION: [", "  POST-BATTLE: [",
          "variables: ", "  rank = 0", "_hp_percent = 0 (resets to 999)", "result 0: "})
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    // The error_code overload reports a failed removal instead of throwing.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
