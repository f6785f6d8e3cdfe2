#pragma once
// Bytes from the system's cryptographic random source (OpenSSL's RAND_bytes), for IVs and salts.
// Never the game's seeded generator: an IV must not repeat across runs.
#include <optional>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// `count` random bytes; nullopt (one log line) when the source fails.
std::optional<Bytes> SecureRandomBytes(std::size_t count);

}  // namespace engine::crypto
