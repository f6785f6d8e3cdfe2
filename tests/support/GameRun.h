#pragma once
// One headless run of the built game in a fresh data folder whose settings keep it on loopback:
// the event lines it prints (stdout) and its log (stderr), kept in separate files so a log line
// can never land inside an event line.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace testing_support {

struct GameRun {
    int code = -1;                       // the exit code; -1 when it did not exit normally
    std::vector<nlohmann::json> events;  // the printed event lines, in order
    std::vector<std::string> log;        // the log's lines
    std::string dir;                     // out.txt and log.txt stay here for a failing test to name
};

/// Runs `exe --headless <args> --data-dir <fresh folder>`, with `settings` merged over the loopback
/// settings; `prepare`, when given, fills the folder first (a save, for example).
inline GameRun RunHeadlessGame(const std::string& exe, const std::string& args,
                               const nlohmann::ordered_json& settings, const std::string& folderPrefix,
                               const std::function<void(const std::string& dir)>& prepare = {}) {
    GameRun run;
    run.dir = MakeTempDir(folderPrefix);
    WriteLoopbackSettings(run.dir, settings);
    if (prepare) prepare(run.dir);
    const std::string cmd = "\"" + exe + "\" --headless " + args + " --data-dir \"" + run.dir + "\" > \"" +
                            run.dir + "/out.txt\" 2> \"" + run.dir + "/log.txt\"";
    const int status = std::system(cmd.c_str());
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(run.dir + "/out.txt");
    for (std::string line; std::getline(out, line);)
        if (line.rfind("{\"t\":", 0) == 0)
            if (nlohmann::json e = nlohmann::json::parse(line, nullptr, false); e.is_object())
                run.events.push_back(std::move(e));
    std::ifstream log(run.dir + "/log.txt");
    for (std::string line; std::getline(log, line);) run.log.push_back(std::move(line));
    return run;
}

/// The developer setting on or off, as a run's settings.
inline nlohmann::ordered_json DeveloperSettings(bool enabled) {
    return {{"developer", {{"enabled", enabled}}}};
}

}  // namespace testing_support
