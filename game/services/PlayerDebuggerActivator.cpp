#include "game/services/PlayerDebuggerActivator.h"

#include "engine/core/Runtime.h"
#include "game/frame/Misc.h"

namespace {
struct ActivatorStatics {
    std::string advertisingIdInHex;
    bool errorReporterArmed = false;
};

ActivatorStatics& Statics() {
    static ActivatorStatics statics;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { statics = ActivatorStatics{}; });
        return true;
    }();
    (void)registered;
    return statics;
}
}  // namespace

std::string& PlayerDebuggerActivator::advertisingIdInHex() {
    return Statics().advertisingIdInHex;
}

void PlayerDebuggerActivator::ToggleErrorReporter(const engine::OrderedJson& gameSettings) {
    const char* key = "enable_auto_error_reporting";
    if (!gameSettings.is_object() || !gameSettings.contains(key)) return;
    const engine::OrderedJson& v = gameSettings[key];
    const std::string text = v.is_string() ? v.get<std::string>() : v.dump();
    if (Misc::ParseBoolean(text)) Statics().errorReporterArmed = true;
}

bool PlayerDebuggerActivator::errorReporterArmed() {
    return Statics().errorReporterArmed;
}
