/*
 * Joins lists of texts and turns a text into a short hash by mixing its bytes one at a time, then
 * scrambling the result once more.
 */
#include "game/frame/ScHelper.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "game/frame/helpers/InvariantText.h"

namespace ScHelper {

std::string StichStrs(const std::vector<std::string>& texts) {
    std::size_t total = 0;
    for (const auto& t : texts) total += t.size();
    std::string out;
    out.reserve(total);
    for (const auto& t : texts) out += t;
    return out;
}

std::string StichStrsDelimiter(std::string_view delimiter, const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Empty texts keep their place: "a", "" and "b" joined with "," give "a,,b".
        if (i) out += delimiter;
        out += texts[i];
    }
    return out;
}

std::string GetStableHash(std::string_view _s) {
    std::uint32_t h = 0;
    for (char16_t unit : invariant::ToUtf16(_s)) {
        for (std::uint32_t b :
             {static_cast<std::uint32_t>(unit & 0xFF), static_cast<std::uint32_t>(unit >> 8)}) {
            h += b;
            h += h << 10;
            h ^= h >> 6;
        }
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // The remainder is at most 16777214, so the result has one to six hex digits without padding;
    // an empty text gives "0".
    return fmt::format("{:X}", h % static_cast<std::uint32_t>(MUST_BE_LESS_THAN));
}

}  // namespace ScHelper
