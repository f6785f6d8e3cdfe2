#pragma once
// Message digests on OpenSSL. MD5 and SHA-1 are only used as checksums and codes, never to
// protect a secret.
#include <array>
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha1Digest = std::array<std::uint8_t, 20>;

/// MD5 of the bytes.
Md5Digest Md5(ByteView data);
/// MD5 of the text's bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);
/// MD5 of the text's bytes as 32 upper-case hexadecimal digits.
std::string Md5HexUpper(std::string_view text);
/// SHA-1 of the bytes.
Sha1Digest Sha1(ByteView data);
/// SHA-1 of the text's bytes as 40 lower-case hexadecimal digits.
std::string Sha1Hex(std::string_view text);

}  // namespace engine::crypto
