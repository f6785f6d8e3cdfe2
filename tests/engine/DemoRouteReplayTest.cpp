// A seeded headless run replays exactly: the route demo, run twice in fresh data folders against
// the same loopback web API, leaves the same observable state (log messages, save slot, object
// tree), compared by digest and, when they differ, at the first differing line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/crypto/Digest.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackSettings.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

TEST(DemoRouteReplay, TwoSeededRunsLeaveTheSameObservableState) {
    testing_support::LoopbackServer server;
    server.server().Post(
        "/quillora/live/satchelier/getversion.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"success":1,"result":{"force":"false"}})", "application/json");
        });

    std::vector<std::vector<std::string>> states;
    std::vector<std::string> dirs;
    for (int run = 0; run < 2; ++run) {
        const std::string dir = testing_support::MakeTempDir("satchelier-replay");
        dirs.push_back(dir);
        testing_support::WriteLoopbackSettings(dir, {{"webApi", {{"host", server.Url("/")}}}});
        const std::string cmd =
            std::string("\"") + SATCHELIER_EXE +
            "\" --headless --seed 7 --demo-route --start-date 1768478400000 --data-dir \"" + dir +
            "\" --state-out \"" + dir + "/state.txt\" > \"" + dir + "/log.txt\" 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << dir << "/log.txt";
        std::vector<std::string> lines = Lines(dir + "/state.txt");
        // The player's id and the game-service account's id come from the system's secure
        // generator, by design new ones per install; they only have to be there.
        for (std::string& line : lines)
            if (line.find("\"playerID\": \"") != std::string::npos &&
                line.find("\"playerID\": \"\"") == std::string::npos)
                line = "save: playerID <drawn>";
            else if (line.find("Player Id:g") != std::string::npos)
                line = "log: Player Id:<drawn>";
        states.push_back(std::move(lines));
    }
    const auto& a = states[0];
    const auto& b = states[1];
    // The digest is worth comparing only when it holds the whole route.
    EXPECT_TRUE(Has(a, "Demo route: back in the town")) << "see " << dirs[0] << "/log.txt";
    // The route is the first stage of the first route, left the player's way.
    EXPECT_TRUE(Has(a, "Demo route: the fight runs")) << "the fight started";
    EXPECT_TRUE(Has(a, "Demo route: leaving the route from the settings"));
    EXPECT_TRUE(Has(a, "save: playerID <drawn>")) << "the save slot is part of the state";
    EXPECT_TRUE(Has(a, "tree: ")) << "the object tree is part of the state";
    EXPECT_FALSE(Has(a, "Version check failed")) << "the version check reached the loopback API";

    const std::string digestA = engine::crypto::Md5Hex(Joined(a));
    const std::string digestB = engine::crypto::Md5Hex(Joined(b));
    if (digestA != digestB) {
        std::size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        ADD_FAILURE() << "the runs differ first at line " << i + 1
                      << ":\n  first:  " << (i < a.size() ? a[i] : "<end>")
                      << "\n  second: " << (i < b.size() ? b[i] : "<end>");
    } else {
        for (const auto& dir : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
}

}  // namespace
