/*
 * Turns the command line into an Options record and builds the help text that main prints for
 * --help or after a parse error. ParseOptions walks the arguments once, left to right, and sets
 * plain fields; nothing is started here, and Run later decides which mode the fields add up to.
 * Numeric values go through ParseNumber, and the demo names come from DemoScene and DemoNames, so
 * the check, the error and the help share one source.
 */
#include "app/Options.h"

#include "app/DemoScenes.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {
// Succeeds only when the whole text is one number: "12" passes, while "12x" stops at the x and
// fails, as does an empty text. from_chars skips no leading spaces and takes no plus sign, and for
// an unsigned T it refuses a minus. On "12x" `out` already holds 12, so callers must go by the
// result.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string Usage() {
    return "usage: satchelier [options]\n"
           "  --headless          run without a window\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --data-dir DIR      keep saves, preferences and settings overrides in DIR\n"
           "  --content-dir DIR   read the shipped content from DIR\n"
           "  --seed N            seed the shared random generator\n"
           "  --screenshot FILE   write the last frame as a PNG (offscreen when headless)\n"
           "  --demo NAME         start a developer demo scene instead of the game (" +
           DemoNames() +
           ")\n"
           "  --demo-route        after start-up, play the first stage and leave it back to the town, then "
           "quit\n"
           "  --play-stage NAME   developer: play one stage (\"1-2\", \"route/1-2\", \"Floret Lane FINAL\") "
           "with the knight "
           "alone, "
           "print one JSON line per event and a digest, then quit; --seconds bounds it\n"
           "  --play-road         developer: from start-up press on as a player, leave by Go, play the "
           "stage the town sends the knight to, quit after the town's save; prints --play-stage's lines "
           "and the town's (a run without a display plays it)\n"
           "  --play-delivery     developer: --play-road with a delivery taken from the board, its stage, "
           "the hand-over and the town's reward\n"
           "  --play-tour         developer: play a fresh game by taps only, opening every screen of the "
           "town and every route in turn; one JSON line per step, screen and press, then a digest\n"
           "  --play-tour-town    developer: --play-tour's name entry and town screens only, ending before "
           "Go\n"
           "  --tour-world N      developer: the tour's routes of world N alone, from a save with every "
           "world before it done\n"
           "  --print-catalogue   print a summary of the shipped catalogue and exit\n"
           "  --print-stats       print the knight's figures and the blows against each enemy and exit\n"
           "  --print-dialogues   print every dialogue record, category and variable of the shipped tables "
           "and exit\n"
           "  --state-out FILE    at exit, write the log messages, save slot and object tree to FILE\n"
           "  --start-date MS     start the game's date at MS Unix milliseconds (replays)\n"
           "  --version           print the version and exit\n"
           "  --help              show this text\n";
}

// Stops at the first bad argument with `error` set, leaving in `o` whatever earlier arguments
// wrote. A repeated option overwrites: "--frames 5 --frames 9" gives 9. An option listed in Usage
// but without a branch here, such as --state-out, must be out of argv before this call, or it ends
// as unknown.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves the loop's own `i`, so the value is not read again as an option. The next argument
        // is taken whatever it looks like: "--data-dir --headless" names a folder "--headless".
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--play-road") {
            o.playRoad = true;
        } else if (a == "--play-delivery") {
            // Both flags are needed: Run enters the road branch on playRoad and only there looks
            // at playDelivery.
            o.playRoad = true;
            o.playDelivery = true;
        } else if (a == "--play-tour") {
            o.playTour = true;
        } else if (a == "--play-tour-town") {
            o.playTour = true;
            o.playTourTown = true;
        } else if (a == "--demo-route") {
            o.demoRoute = true;
        } else if (a == "--print-catalogue") {
            o.report = "catalogue";
        } else if (a == "--print-stats") {
            o.report = "stats";
        } else if (a == "--print-dialogues") {
            o.report = "dialogues";
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            // The scan goes on, so a bad argument after --help still gives the error instead of
            // the help.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // The comma expression sets the message and returns false. Zero passes and means no
            // limit.
            if (!ParseNumber(v, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number", false;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0) return error = "--seconds needs a number", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seed)) return error = "--seed needs a whole number", false;
            // Tells "--seed 0" from no seed at all, as both leave seed at 0.
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v)) return false;
            o.contentDir = v;
        } else if (a == "--demo") {
            if (!value(v)) return false;
            if (!DemoScene(std::string(v))) return error = "--demo knows only: " + DemoNames(), false;
            o.demo = v;
        } else if (a == "--tour-world") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.tourWorld) || o.tourWorld < 0)
                return error = "--tour-world needs a world's number", false;
            o.playTour = true;
        } else if (a == "--play-stage") {
            if (!value(v)) return false;
            // Run reads an empty playStage as "not asked for", so an empty name would start
            // another mode.
            if (v.empty()) return error = "--play-stage needs a stage name", false;
            o.playStage = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

}  // namespace app
