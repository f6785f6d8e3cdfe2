// The level-analytics file as a broken disk or a tampered device leaves it: read, and when it
// reads, written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "game/services/ScAnalyticsListener.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string_view text = fuzz_support::AsText(data, size);
    AnalyticData parsed;
    std::string error;
    if (!ScAnalyticsListener::ParseAnalyticsData(text, parsed, &error)) return 0;
    for (const auto& info : parsed.levelInfos)
        if (info) (void)info->ToEventString();
    AnalyticData again;
    if (!ScAnalyticsListener::ParseAnalyticsData(engine::ToJson(parsed), again, &error)) __builtin_trap();
    return 0;
}
