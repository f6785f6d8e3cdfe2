#pragma once
// The checks start-up makes before the game runs. A folder the game cannot use stops it at once
// with one message naming the folder, instead of a run that hangs or overwrites a save.
#include <string>

namespace app {

/// The folder as an absolute path, made once so that nothing joins a relative path twice.
std::string AbsoluteFolder(const std::string& dir);

/// The shipped content folder is a readable folder with a settings file that is a JSON object.
bool CheckContentFolder(const std::string& dir, std::string& error);

/// Makes the data folder (and its parents) and proves it writable. `created` tells whether the
/// folder was made here, so a later failure can take it away again.
bool PrepareDataFolder(const std::string& dir, bool& created, std::string& error);

/// After boot: the main scene's template and the three catalogues read (kept for the game's own
/// start-up), and, when `lookForFaults`, the content holds none of the faults that break play
/// (game/frame/ShippedContentCheck.h). Each loader logs its own reason; the error names what is
/// damaged, or the file and the first fault.
bool CheckShippedContent(std::string& error, bool lookForFaults = true);

}  // namespace app
