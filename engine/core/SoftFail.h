#pragma once
// Bad input is never a crash: a check that fails writes one log line and the caller goes on with
// the fallback it names. The line is written exactly as given, so a replaced hand-written check
// keeps its line.
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

/// True when `failed`, after writing `message` as one line at `level`. The fallback is the
/// caller's: `if (SoftFail(!town, "No town in the scene")) return;`
inline bool SoftFail(bool failed, std::string_view message, LogLevel level = LogLevel::Warning) {
    if (failed) Log::Write(level, message);
    return failed;
}

/// As above, and on failure `target` takes `fallback`.
template <class T, class U>
bool SoftFail(bool failed, std::string_view message, T& target, U&& fallback,
              LogLevel level = LogLevel::Warning) {
    if (!failed) return false;
    Log::Write(level, message);
    target = std::forward<U>(fallback);
    return true;
}

}  // namespace engine
