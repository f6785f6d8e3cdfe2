#pragma once
// One headless engine per fuzz process: the shipped content, a temp data folder of its own, the
// game's components registered, the log quiet (lines are still formatted, so a bad format shows).
// Targets that need scene objects make them for one input and destroy them before returning, so
// inputs do not see each other's objects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"

namespace fuzz_support {

/// Boots the engine on first use; the same runtime afterwards.
engine::Runtime& Runtime();
/// The data folder of this process.
const std::string& DataDir();
/// Writes bytes to a file below the data folder (replacing it); false when it cannot.
bool WriteDataFile(std::string_view name, std::string_view bytes);
/// Steps one short frame, so deferred destruction and queued work run.
void StepFrame();
/// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
/// Splits a selector byte off the front: the selector modulo `choices`, and the rest.
inline unsigned Select(std::string_view& text, unsigned choices) {
    if (text.empty()) return 0;
    const unsigned pick = static_cast<unsigned char>(text.front()) % choices;
    text.remove_prefix(1);
    return pick;
}

}  // namespace fuzz_support
