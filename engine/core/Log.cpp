/*
 * Writes log lines to stderr and the capture buffer, then passes them to subscribers. Every public
 * write goes through WriteLine first and Notify second, so a line is recorded before a subscriber
 * reacts to it. One mutex guards the shared LogState; Notify copies the subscriber list under it
 * and calls the copies after letting go.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
    bool stamps = false;
    std::thread::id clockThread;
    // The last frame the clock thread saw, for lines from other threads.
    std::atomic<int> frame{0};
    // Together with frame, this is the stamp printed for threads that may not read the runtime's
    // clock.
    std::atomic<std::int64_t> unscaledMicros{0};
    std::vector<std::pair<std::uint64_t, LogSubscriber>> subscribers;
    std::uint64_t nextSubscriber = 1;
    std::thread::id subscriberThread;
};
// Set while this thread hands a line to subscribers: what they log is not handed on again.
thread_local bool t_notifying = false;
LogState& state() {
    // Built on first use, so logging works even during static initialization of other code.
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return LogType::Log;
        case LogLevel::Warning:
            return LogType::Warning;
        case LogLevel::Error:
            return LogType::Error;
    }
    return LogType::Log;
}

void WriteLine(LogLevel level, std::string_view text);

void Notify(std::string_view text, LogType type) {
    // The flag is per thread and stays set for the whole round, so a line logged by a subscriber
    // is still written but goes no further.
    if (t_notifying) return;
    std::vector<LogSubscriber> snapshot;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.subscribers.empty() || std::this_thread::get_id() != s.subscriberThread) return;
        // Copies let a subscriber log, subscribe or unsubscribe without deadlocking on the mutex
        // or breaking this loop. One removed during the round still gets the current line.
        for (const auto& [id, fn] : s.subscribers) snapshot.push_back(fn);
    }
    t_notifying = true;
    const std::string message(text);
    const std::string stack;
    for (const LogSubscriber& fn : snapshot) {
        // An exception is caught per subscriber, so the rest still get the line and t_notifying is
        // cleared at the end.
        try {
            fn(message, stack, type);
        } catch (const std::exception& e) {
            WriteLine(LogLevel::Error, std::string("A log subscriber failed: ") + e.what());
        } catch (...) {
            WriteLine(LogLevel::Error, "A log subscriber failed");
        }
    }
    t_notifying = false;
}

bool g_resetRegistered = false;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    WriteLine(level, text);
    Notify(text, TypeOf(level));
}

void Log::Exception(std::string_view text) {
    WriteLine(LogLevel::Error, text);
    Notify(text, LogType::Exception);
}

std::uint64_t Log::Subscribe(LogSubscriber subscriber) {
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        Runtime::RegisterStaticReset([] {
            auto& s = state();
            std::lock_guard lock(s.mutex);
            s.subscribers.clear();
        });
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // There is one thread for all subscribers: the latest Subscribe call decides whose lines are
    // handed on.
    s.subscriberThread = std::this_thread::get_id();
    const std::uint64_t id = s.nextSubscriber++;
    // An empty function still gets an id but is not stored, as calling it would throw.
    if (subscriber) s.subscribers.emplace_back(id, std::move(subscriber));
    return id;
}

void Log::Unsubscribe(std::uint64_t id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [id](const auto& entry) { return entry.first == id; });
}

namespace {
void WriteLine(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Capture comes before the echo check, so lines are kept even with stderr silenced.
    if (s.capture) s.lines.push_back({level, std::string(text)});
    if (!s.echo) return;
    if (!s.stamps) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
        return;
    }
    // Only the clock's own thread reads the runtime; the loop writes it on that thread.
    if (std::this_thread::get_id() == s.clockThread && Runtime::Exists()) {
        // The mutex is held here and is not recursive, so nothing called at this point may log.
        s.frame = Time::frameCount();
        s.unscaledMicros = Time::unscaledTimeMicros();
    }
    std::int64_t micros = s.unscaledMicros;
    // For example, 12345678 microseconds print as 12.345s: the division gives 12, and the
    // remainder 345678 is cut to 345 milliseconds.
    std::fprintf(stderr, "[%d %lld.%03llds] %s%.*s\n", s.frame.load(),
                 static_cast<long long>(micros / 1000000), static_cast<long long>(micros % 1000000 / 1000),
                 prefix(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log::StartCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capture = true;
    s.lines.clear();
}
// Kept lines survive the stop and can still be read until ClearCaptured or the next StartCapture.
void Log::StopCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capture = false;
}
std::vector<LogLine> Log::Captured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.lines;
}
bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}
int Log::Count(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (auto& l : s.lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}
void Log::ClearCaptured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}
void Log::SetFrameStamps(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stamps = on;
    s.clockThread = std::this_thread::get_id();
    // Zeroes the stamp, so other threads print frame 0 until the clock thread echoes its first
    // stamped line.
    s.frame = 0;
    s.unscaledMicros = 0;
}
void Log::SetEcho(bool echo) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
