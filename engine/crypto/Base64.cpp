/*
 * Turns three bytes into four characters and back by packing each group into a 24-bit number and
 * cutting it into 6-bit digits. The decode table is built from the encoder's alphabet at compile
 * time, so the two directions cannot disagree. The decoder settles length and fill first, then
 * reads group by group and returns nullopt at the first fault, dropping what it had gathered.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = kInvalid;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}
constexpr auto kDecode = MakeDecodeTable();

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::string Base64Encode(ByteView data) {
    // Sized once and written through a pointer: a large save is encoded at memory speed.
    std::string out((data.size() + 2) / 3 * 4, '\0');
    char* p = out.data();
    const std::uint8_t* in = data.data();
    const std::size_t whole = data.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3, p += 4) {
        // The bytes 4D 61 6E make 0x4D616E, whose digits 19, 22, 5 and 46 are written as "TWFu".
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        p[0] = kAlphabet[(v >> 18) & 63];
        p[1] = kAlphabet[(v >> 12) & 63];
        p[2] = kAlphabet[(v >> 6) & 63];
        p[3] = kAlphabet[v & 63];
    }
    // One leftover byte needs two digits and two bytes need three; the unused low bits stay zero,
    // as the decoder demands.
    const std::size_t rest = data.size() - whole;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{in[whole]} << 16;
        if (rest == 2) v |= std::uint32_t{in[whole + 1]} << 8;
        p[0] = kAlphabet[(v >> 18) & 63];
        p[1] = kAlphabet[(v >> 12) & 63];
        p[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        p[3] = '=';
    }
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // An empty text passes and gives an empty buffer, not nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most the last two characters count as fill. Any other '=' lies inside the body and fails
    // the table lookup.
    std::size_t fill = 0;
    if (!text.empty() && text.back() == '=')
        fill = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t body = text.size() - fill;  // characters that must be in the alphabet
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int digits = 0;
        for (std::size_t k = i; k < i + 4; ++k) {
            if (k >= body) break;
            std::int8_t d = kDecode[static_cast<unsigned char>(text[k])];
            if (d == kInvalid) return std::nullopt;
            v |= static_cast<std::uint32_t>(d) << (18 - 6 * (k - i));
            ++digits;
        }
        if (digits == 4) {
            out.push_back(static_cast<std::uint8_t>(v >> 16));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        } else if (digits == 3) {
            if (v & 0xff) return std::nullopt;  // bits past the last byte must be zero
            out.push_back(static_cast<std::uint8_t>(v >> 16));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        } else {  // two digits: one byte
            // "QQ==" gives 0x410000 and so the byte 0x41; "QR==" gives 0x411000 and is refused, so
            // two spellings cannot decode to the same byte.
            if (v & 0xffff) return std::nullopt;
            out.push_back(static_cast<std::uint8_t>(v >> 16));
        }
    }
    return out;
}

}  // namespace engine::crypto
