#pragma once
// Command-line options of the satchelier executable.
#include <cstdint>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    int frames = 0;        // 0: no limit (headless: ten seconds)
    double seconds = 0.0;  // game seconds to run, when frames is not given
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::string demo;        // developer demo scene ("ui", "world", "popups"), instead of the game
    std::string report;      // developer print-out ("catalogue", "stats", "dialogues"), instead of the game
    bool demoRoute = false;  // the town -> first stage -> town route, then quit
    bool playRoad = false;   // developer: from start-up through the next stage back to the town's save
    bool playDelivery = false;  // the road with a delivery taken from the board
    bool playTour = false;      // developer: a fresh game toured screen by screen and route by route by taps
    bool playTourTown = false;  // the tour's name entry and town only
    int tourWorld = -1;         // the tour's routes of this world alone (-1: the whole tour)
    std::string playStage;      // developer: play this stage alone and print its events (--seconds bounds it)
    std::uint32_t seed = 0;
    bool seedGiven = false;
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
std::string Usage();

}  // namespace app
