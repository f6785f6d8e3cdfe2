/*
 * Checks the sizes, then has OpenSSL's PBKDF2 fill a buffer of the requested length.
 */
#include "engine/crypto/KeyDerivation.h"

#include <openssl/evp.h>

#include <climits>

#include "engine/core/Log.h"

namespace engine::crypto {

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, ByteView salt, int iterations,
                                    std::size_t keyBytes) {
    // OpenSSL takes these lengths as int, so they must be checked before the casts below could
    // change them.
    if (iterations < 1 || keyBytes == 0 || keyBytes > INT_MAX || password.size() > INT_MAX ||
        salt.size() > INT_MAX) {
        Log::Warningf("PBKDF2: refused {} iterations for a key of {} bytes", iterations, keyBytes);
        return std::nullopt;
    }
    // Sized up front because OpenSSL writes through the raw pointer; it is returned only after the
    // call reports success.
    Bytes key(keyBytes);
    // An empty password is legal for PBKDF2; OpenSSL wants a non-null pointer for it.
    const char* pass = password.empty() ? "" : password.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(keyBytes),
                               key.data()) != 1) {
        Log::Error("PBKDF2: failed inside OpenSSL");
        return std::nullopt;
    }
    return key;
}

}  // namespace engine::crypto
