// The shipped localization files are generated from content-src; this fails when someone edits a
// source without rebuilding (or edits a generated file by hand).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include "support/BuildPaths.h"

namespace {

TEST(ContentBuildTest, ShippedFilesMatchTheirSources) {
    // The repository root is the content folder's parent, so this also runs from a clean clone.
    std::filesystem::path root = std::filesystem::path(testing_support::SourceContentDir()).parent_path();
    std::filesystem::path script = root / "tools" / "build_content.py";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    std::string cmd = "python3 '" + script.string() + "' --check --root '" + root.string() + "'";
    int status = std::system(cmd.c_str());
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "shipped content is stale; run `make content` (see the lines above)";
}

}  // namespace
