#include "game/services/PlayerDebuggerActivator.h"

#include "engine/core/Runtime.h"

std::string& PlayerDebuggerActivator::advertisingIdInHex() {
    static std::string value;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { value.clear(); });
        return true;
    }();
    (void)registered;
    return value;
}
