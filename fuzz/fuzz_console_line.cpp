// A developer's typed console line, whatever it holds: the console splits it and the knockback
// tuning reads its numbers without throwing; what it accepts is three finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Settings.h"
#include "engine/platform/DevConsole.h"
#include "game/devtools/DeveloperCommands.h"
#include "game/devtools/DeveloperMode.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static const bool registered = [] {
        engine::Settings::Get().Set(kDeveloperEnabledKey, true);
        RegisterDeveloperCommands();
        return true;
    }();
    (void)registered;
    const std::string_view text = fuzz_support::AsText(data, size);
    if (auto t = ParseKnockbackTuning(text))
        if (!std::isfinite(t->mtpTimer) || !std::isfinite(t->modTimer) || !std::isfinite(t->mtpKnockback))
            __builtin_trap();
    (void)engine::platform::DevConsole::Get().Run(text);
    return 0;
}
