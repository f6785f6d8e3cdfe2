/*
 * Fills a buffer from OpenSSL's generator and returns it only when RAND_bytes reports success.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>

#include "engine/core/Log.h"

namespace engine::crypto {

std::optional<Bytes> SecureRandomBytes(std::size_t count) {
    Bytes out(count);
    if (count == 0) return out;
    // RAND_bytes takes an int, so a larger count is refused before the cast.
    if (count > INT_MAX || RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        Log::Errorf("Secure random source failed for {} bytes", count);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine::crypto
