/*
 * Works out which folders the game uses, turns quit, pause and focus changes into runtime
 * broadcasts, and reads and writes files. A folder set in the runtime's config wins over the
 * computed default. The pause flag lives here, outside the runtime, and suppresses repeated pause
 * events. Writes go to a uniquely named temporary that is renamed over the target, and the cleanup
 * pass recognises leftovers by that name.
 */
#include "engine/core/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
bool g_paused = false;
// The flag is a global, so without this reset a pause left over from one runtime would swallow the
// first pause event of the next.
struct PausedReset {
    PausedReset() {
        Runtime::RegisterStaticReset([] { g_paused = false; });
    }
} g_pausedReset;
}  // namespace

std::string Application::DefaultDataPath() {
    // An empty variable counts as unset. Without a usable HOME either, the result is relative:
    // ./.local/share/satchelier.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "satchelier").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / ".local" / "share" / "satchelier").string();
}

std::string Application::DefaultContentPath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops short of the root: /opt/app/bin/game tries
        // /opt/app/bin, /opt/app and /opt.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::exists(dir / "content" / "settings.json", ec)) return (dir / "content").string();
        }
    }
    return SATCHELIER_CONTENT_DIR;
}

std::string Application::persistentDataPath() {
    const auto& c = Runtime::Get().config();
    return c.dataDir.empty() ? DefaultDataPath() : c.dataDir;
}
std::string Application::streamingAssetsPath() {
    const auto& c = Runtime::Get().config();
    return c.contentDir.empty() ? DefaultContentPath() : c.contentDir;
}
std::string Application::temporaryCachePath() {
    const auto& c = Runtime::Get().config();
    // Follows an overridden data folder too: dataDir "/d" with no cacheDir gives "/d/cache".
    return c.cacheDir.empty() ? (fs::path(persistentDataPath()) / "cache").string() : c.cacheDir;
}

void Application::Quit() {
    Runtime& rt = Runtime::Get();
    if (rt.quitRequested()) return;
    // Skipped when already paused, so behaviours do not get a second pause event before the quit.
    if (!g_paused) rt.BroadcastApplicationPause(true);
    g_paused = true;
    rt.BroadcastApplicationQuit();
    rt.RequestQuit();
}

void Application::SetPaused(bool paused) {
    if (paused == g_paused) return;
    g_paused = paused;
    Runtime::Get().BroadcastApplicationPause(paused);
}
void Application::SetFocused(bool focused) {
    Runtime::Get().BroadcastApplicationFocus(focused);
}
bool Application::isPaused() {
    return g_paused;
}
bool Application::isHeadless() {
    Backend* b = Runtime::Get().backend();
    return !b || b->headless();
}

namespace {
// mkostemp replaces the six X's of the name with letters and digits.
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::size_t kTemporarySuffixLength = 6;
}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& text) {
    fs::path target(path);
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, creating the temporary
    // fails and that is logged.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A temporary name of its own per write: two writers of one path must never share (and tear)
    // one temporary file. mkostemp creates it exclusively, mode 0600.
    std::string tmp = path + std::string(kTemporaryInfix) + "XXXXXX";
    // Writes the chosen name back into tmp, which the later rename and unlink use.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Errorf("Cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked: with 10 left and 4 written, p advances by 4 and the
    // next call offers the other 6.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Errorf("Cannot write {}: {}", path, std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Errorf("Cannot write {}: {}", path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Must follow the fsync, or a crash could leave the target's name on contents that never
    // reached the disk.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Errorf("Cannot replace {}: {}", path, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the target is already replaced, so a failure here does not change the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool IsAtomicWriteTemporary(std::string_view name) {
    const std::size_t tail = kTemporaryInfix.size() + kTemporarySuffixLength;
    // The tail is 5 + 6 = 11 characters, so "a.tmp.Ab12Cd" (12) can match while ".tmp.Ab12Cd" (11)
    // cannot.
    if (name.size() <= tail) return false;  // a target has a name of its own
    const std::string_view suffix = name.substr(name.size() - kTemporarySuffixLength);
    if (name.substr(name.size() - tail, kTemporaryInfix.size()) != kTemporaryInfix) return false;
    for (char c : suffix)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

int RemoveAtomicWriteLeftovers(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // A missing folder sets ec at construction, so the loop is skipped and 0 returned; a later
    // walk error ends it with the count so far.
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which steers the loop: trouble with one entry must not end the walk.
        std::error_code st;
        if (!it->is_regular_file(st) || it->is_symlink(st)) continue;
        if (!IsAtomicWriteTemporary(it->path().filename().string())) continue;
        std::error_code rm;
        // False without an error means the file had already gone, which is neither counted nor
        // logged.
        if (fs::remove(it->path(), rm))
            ++removed;
        else if (rm)
            Log::Warningf("Cannot remove the unfinished write {}: {}", it->path().string(), rm.message());
    }
    return removed;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    // Assigned last, so a failed open leaves the caller's string as it was; an empty file succeeds
    // with an empty string.
    out = ss.str();
    return true;
}

}  // namespace engine
