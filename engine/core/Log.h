#pragma once
// Log lines go to stderr and, while a capture is on, into a buffer that tests read line by line.
// Safe to call from any thread. With frame stamps on, each stderr line starts with the frame
// number and the unscaled time; the captured line is the message alone.
//
// Subscribers (the game's error notice, the developer console's echo) get every line as
// (message, stack trace, type). They run outside the log's lock, and only for lines written on
// the thread that subscribed (the main thread): the transfer threads' lines never reach game code; a line
// written by a subscriber while it runs is not handed to subscribers again, so a subscriber that logs cannot
// loop. Subscriptions end when the runtime is torn down.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The kind of a line as subscribers see it: an exception is an error-level line written where
/// the engine caught an exception that escaped a hook, routine, tween, event handler or command.
enum class LogType { Log, Warning, Error, Exception };

using LogSubscriber =
    std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

class Log {
  public:
    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    /// Writes an error-level line for an exception the engine caught; subscribers see it as
    /// LogType::Exception. There is no stack trace to give: subscribers get an empty one.
    static void Exception(std::string_view text);
    template <class... A>
    static void Exceptionf(fmt::format_string<A...> f, A&&... a) {
        Exception(fmt::format(f, std::forward<A>(a)...));
    }

    /// Adds a subscriber; the id removes it.
    static std::uint64_t Subscribe(LogSubscriber subscriber);
    /// Removes a subscriber; an unknown id does nothing.
    static void Unsubscribe(std::uint64_t id);

    /// Starts keeping lines for tests (and clears what was kept).
    static void StartCapture();
    static void StopCapture();
    /// The kept lines, oldest first.
    static std::vector<LogLine> Captured();
    /// True when a kept line contains the text.
    static bool Contains(std::string_view text);
    /// How many kept lines contain the text.
    static int Count(std::string_view text);
    static void ClearCaptured();
    /// Silences stderr output (tests keep only the buffer).
    static void SetEcho(bool echo);
    /// Starts each stderr line with "[frame time]"; the calling thread is the one that reads the
    /// clock, other threads show the last frame it saw.
    static void SetFrameStamps(bool on);
};

}  // namespace engine
