#pragma once
// Byte buffers as the cipher and digest helpers take and give them. Texts go in as their raw
// bytes (UTF-8 for std::string); nothing here guesses an encoding.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text, unchanged.
inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
/// A view of a text's bytes, without copying.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
/// The bytes as a text, unchanged.
inline std::string ToText(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}
/// Two hexadecimal digits per byte, lower case unless `upper`.
std::string ToHex(ByteView bytes, bool upper = false);

}  // namespace engine::crypto
