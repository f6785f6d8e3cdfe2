#pragma once
// The last frame of a developer demo run headless in a fresh data folder on loopback, for the
// tests that check what a screen draws where.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LoopbackSettings.h"

namespace testing_support {

/// A picture file as RGBA pixels; null when it cannot be read. The caller frees it.
inline SDL_Surface* LoadRgba(const std::string& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return s;
}

/// Runs `demo` of `exe` headless for `frames` frames in a fresh data folder (`dir`, with its
/// log.txt) and loads its last frame; null when the run or the picture failed. The caller frees it.
inline SDL_Surface* ShootDemo(const std::string& exe, const std::string& demo, int frames, std::string& dir) {
    dir = MakeTempDir("satchelier-" + demo);
    const std::string png = dir + "/shot.png";
    WriteLoopbackSettings(dir);
    const std::string cmd = "\"" + exe + "\" --headless --demo " + demo + " --frames " +
                            std::to_string(frames) + " --data-dir \"" + dir + "\" --screenshot \"" + png +
                            "\" > \"" + dir + "/log.txt\" 2>&1";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    return LoadRgba(png);
}

/// The lines of a run's log (dir/log.txt) that report a warning or an error.
inline std::vector<std::string> LogProblems(const std::string& dir) {
    std::vector<std::string> lines;
    std::ifstream log(dir + "/log.txt");
    for (std::string line; std::getline(log, line);)
        if (line.find("warning: ") != std::string::npos || line.find("error: ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

}  // namespace testing_support
