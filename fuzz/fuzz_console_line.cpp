// A developer's typed console line, whatever it holds: the console splits it and the seven
// commands read their arguments without throwing; the knockback tuning accepts three finite
// numbers, the item request a name and an integer quantity.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Settings.h"
#include "engine/platform/DevConsole.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/SatchelierCommands.h"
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
    if (auto request = ParseItemRequest(text))
        if (request->name.size() > text.size()) __builtin_trap();
    for (const char* command : {"ONLY_SHOW ", "GET ", "GET_ITEM ", "EQUIP_SET ", "setkb "})
        (void)engine::platform::DevConsole::Get().Run(std::string(command) + std::string(text));
    (void)engine::platform::DevConsole::Get().Run(text);
    return 0;
}
