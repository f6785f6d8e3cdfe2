/*
 * Runs AES-CBC through one routine, Run, for both directions; the two public functions differ only
 * in the flag they pass. Run checks the sizes, sets up an OpenSSL context, then sends the whole
 * input through one update and a final call that settles the last block. Failures leave through
 * Fail, which hands over the reason and gives the empty result.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::nullopt_t Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    else
        Log::Warningf("AES-CBC: {}", why);
    return std::nullopt;
}

const EVP_CIPHER* CipherFor(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

std::optional<Bytes> Run(bool encrypt, ByteView key, ByteView iv, ByteView in, std::string* error) {
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (!cipher) return Fail(error, fmt::format("key must be 16, 24 or 32 bytes, not {}", key.size()));
    if (iv.size() != kAesBlockBytes)
        return Fail(error, fmt::format("IV must be 16 bytes, not {}", iv.size()));
    if (!encrypt && in.size() % kAesBlockBytes != 0)
        return Fail(error, fmt::format("ciphertext of {} bytes is not whole blocks", in.size()));
    // OpenSSL counts in int, so the input and the block it may grow by must both fit.
    if (in.size() > static_cast<std::size_t>(INT32_MAX) - kAesBlockBytes)
        return Fail(error, "input too large");

    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return Fail(error, "cannot set up the cipher");
    // Leaves room for the fill when enciphering: 5 bytes become 16, and 16 become 32.
    Bytes out(in.size() + kAesBlockBytes);
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1)
        return Fail(error, "cipher update failed");
    // Writes behind the n bytes already produced. When deciphering, this is where the fill is
    // checked and dropped, so the output counts only once this succeeds.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        return Fail(error, encrypt ? "cipher final failed" : "bad block fill (wrong key or damaged data)");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::string* error) {
    return Run(true, key, iv, plain, error);
}

std::optional<Bytes> AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, std::string* error) {
    return Run(false, key, iv, cipher, error);
}

}  // namespace engine::crypto
