#include "engine/crypto/Digest.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

// EVP_Digest only fails when OpenSSL is out of memory or misbuilt; the digest is then zeros
// and one line says why, so a caller never reads garbage.
template <std::size_t N>
std::array<std::uint8_t, N> RunDigest(const EVP_MD* md, ByteView data) {
    std::array<std::uint8_t, N> out{};
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1 || len != N) {
        Log::Errorf("Digest {} failed inside OpenSSL", EVP_MD_get0_name(md));
        out.fill(0);
    }
    return out;
}

}  // namespace

std::string ToHex(ByteView bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0f]);
    }
    return out;
}

Md5Digest Md5(ByteView data) {
    return RunDigest<16>(EVP_md5(), data);
}
std::string Md5Hex(std::string_view text) {
    return ToHex(Md5(AsBytes(text)));
}
std::string Md5HexUpper(std::string_view text) {
    return ToHex(Md5(AsBytes(text)), true);
}
Sha1Digest Sha1(ByteView data) {
    return RunDigest<20>(EVP_sha1(), data);
}
std::string Sha1Hex(std::string_view text) {
    return ToHex(Sha1(AsBytes(text)));
}

}  // namespace engine::crypto
