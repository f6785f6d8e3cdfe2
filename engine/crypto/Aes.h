#pragma once
// AES in CBC mode with the standard block fill (PKCS#7) on OpenSSL. The caller chooses the IV
// (a fresh random one per message, see SecureRandom.h). Keys of 16, 24 or 32 bytes pick AES-128,
// -192 or -256. Failures (a wrong key or IV size, a fill that does not check) return nullopt with
// the reason in `error` when given, else in one log line; key bytes never appear in either.
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

constexpr std::size_t kAesBlockBytes = 16;

/// Enciphers `plain` (any length, also empty) and adds 1 to 16 fill bytes.
std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::string* error = nullptr);
/// Deciphers whole blocks and removes the fill.
std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, std::string* error = nullptr);

}  // namespace engine::crypto
