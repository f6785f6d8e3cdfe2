#pragma once
// Where the game keeps its files, and the application-level events. Quitting (and minimising
// the window) sends the pause event first so the pause save runs.
#include <string>
#include <string_view>

namespace engine {

class Application {
  public:
    /// The persistent data folder (saves, preferences, settings overrides).
    static std::string persistentDataPath();
    /// The shipped streaming-assets folder (content/).
    static std::string streamingAssetsPath();
    /// The platform's cache folder.
    static std::string temporaryCachePath();
    /// The default data folder: $XDG_DATA_HOME/satchelier or ~/.local/share/satchelier.
    static std::string DefaultDataPath();
    /// The content folder next to the executable, else the one the build was made from.
    static std::string DefaultContentPath();

    /// Sends pause then quit to every behaviour and asks the loop to stop.
    static void Quit();
    /// The window lost or regained the foreground.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    static bool isPaused();
    static bool isHeadless();
    static std::string version() { return "1.0.0"; }
    static std::string platform() { return "Linux"; }
};

/// Writes text to path through a temporary file in the same folder, flushed and renamed over the
/// target, so a crash leaves either the old file or the new one. Returns false (and logs) on failure.
bool WriteFileAtomic(const std::string& path, const std::string& text);
/// True for the name WriteFileAtomic gives its temporary files: the target's name, ".tmp." and
/// six letters or digits.
bool IsAtomicWriteTemporary(std::string_view fileName);
/// Removes every temporary file of WriteFileAtomic in `folder` and the folders under it (symbolic
/// links not followed). Each is a write cut off before its rename; call it only while nothing
/// writes there. Returns how many went.
int RemoveAtomicWriteLeftovers(const std::string& folder);
/// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

}  // namespace engine
