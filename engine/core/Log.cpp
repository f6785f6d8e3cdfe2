#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool capture = false;
    bool echo = true;
    std::vector<LogLine> lines;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.capture) s.lines.push_back({level, std::string(text)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::StartCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.capture = true;
    s.lines.clear();
}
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
bool Log::Contains(std::string_view text) { return Count(text) > 0; }
int Log::Count(std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (auto& l : s.lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}
void Log::ClearCaptured() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}
void Log::SetEcho(bool echo) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
