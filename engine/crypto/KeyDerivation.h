#pragma once
// Password-based key derivation (PBKDF2 with HMAC-SHA1) on OpenSSL, as the save cipher keys
// itself. The password is taken as its bytes; it is never logged.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// `keyBytes` bytes of key from the password and salt; nullopt (one log line) for fewer than one
/// iteration, a zero length or a failure inside OpenSSL.
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations,
                                    std::size_t keyBytes);

}  // namespace engine::crypto
