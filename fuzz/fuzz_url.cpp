// The URL helpers over any text a setting, a reply or a player name may hold: encoding, joining,
// the request check and the log form. A checked URL must pass the check again.
#include <cstddef>
#include <cstdint>

#include "engine/net/Url.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz_support::AsText(data, size);
    const std::size_t cut = text.empty() ? 0 : static_cast<unsigned char>(text.front()) % (text.size() + 1);
    const std::string_view base = text.substr(0, cut);
    const std::string_view path = text.substr(cut);
    (void)engine::net::UrlEncode(text);
    (void)engine::net::FormEncode({{std::string(base), std::string(path)}});
    const std::string joined = engine::net::JoinUrl(base, path);
    std::string error;
    if (auto ok = engine::net::CheckRequestUrl(joined, &error)) {
        if (!engine::net::CheckRequestUrl(*ok, &error)) __builtin_trap();
    }
    (void)engine::net::UrlForLog(joined);
    return 0;
}
