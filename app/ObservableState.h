#pragma once
// "--state-out FILE": at the end of a run, writes what a player could observe of it, one fact a
// line, so two seeded headless runs can be compared line by line: the log's messages (the data
// folder's path written as <data>), the save slot's fields and the final object tree.
// "--start-date UNIX_MS" starts the engine's date there instead of the wall clock's, so the dates
// a replay stores are the same in every run.
#include <string>

namespace app {

/// Takes "--state-out FILE" and "--start-date UNIX_MS" out of the arguments (the other options
/// parse as before); starts keeping the log's lines when a state file is asked for.
void TakeStateOutOption(int& argc, char** argv);

/// Writes the file asked for by --state-out, if any; the runtime must still be up.
void WriteObservableStateIfAsked();

}  // namespace app
