// Base64 decoder on arbitrary text: never crashes, and whatever it accepts is canonical, so
// encoding the result gives back the input without its trailing white space.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = engine::crypto::Base64Decode(text);
    if (!decoded) return 0;
    std::string again = engine::crypto::Base64Encode(*decoded);
    std::string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t' || trimmed.back() == '\r' ||
                                trimmed.back() == '\n' || trimmed.back() == '\f' || trimmed.back() == '\v'))
        trimmed.remove_suffix(1);
    if (again != trimmed) std::abort();
    return 0;
}
