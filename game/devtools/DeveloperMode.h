#pragma once
// Whether the developer switches (keys, console commands, debug buffs, the sheet import) work.
// Players never have them: the shipped settings turn them off, and a developer turns them on
// with "developer": {"enabled": true} in <data>/settings.json.
#include "engine/core/Settings.h"

inline constexpr const char* kDeveloperEnabledKey = "developer.enabled";

inline bool DeveloperModeEnabled() {
    return engine::Settings::Get().GetBool(kDeveloperEnabledKey, false);
}
