/*
 * Turns a save text into one printable line and back. Both directions derive the key from the
 * secret and the salt, so reading needs the same pair that was used for writing, while the IV
 * travels inside the frame. Decryption walks the frame with a cursor: ReadByteArray moves it past
 * the IV, and whatever remains is the ciphertext. The overloads without a salt fetch it from the
 * settings and forward.
 */
#include "game/playerdata/Crypto.h"

#include <cstdint>

#include "engine/core/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/KeyDerivation.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/json/Json.h"

namespace {

// A null error pointer simply drops the text. Callers returning an optional pair the call with
// nullopt through the comma operator, which discards the bool.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

std::string Crypto::SavePassword() {
    return engine::Settings::Get().GetString("saveCipher.password");
}

std::string Crypto::Salt() {
    return engine::Settings::Get().GetString("saveCipher.salt");
}

std::optional<std::string> Crypto::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret,
                                                    std::string* error) {
    return EncryptStringAES(plainText, sharedSecret, Salt(), error);
}

std::optional<std::string> Crypto::DecryptStringAES(std::string_view cipherText,
                                                    std::string_view sharedSecret, std::string* error) {
    return DecryptStringAES(cipherText, sharedSecret, Salt(), error);
}

std::optional<std::string> Crypto::EncryptStringAES(std::string_view plainText, std::string_view sharedSecret,
                                                    std::string_view salt, std::string* error) {
    using namespace engine::crypto;
    if (plainText.empty())
        return Fail(error, "Value cannot be null or empty. (Parameter 'plainText')"), std::nullopt;
    if (sharedSecret.empty())
        return Fail(error, "Value cannot be null or empty. (Parameter 'sharedSecret')"), std::nullopt;
    // Derived anew on each call, so every encryption or decryption pays for all kIterations
    // rounds.
    auto key = Pbkdf2HmacSha1(sharedSecret, AsBytes(salt), kIterations, kKeyBytes);
    if (!key) return Fail(error, "The key could not be derived"), std::nullopt;
    auto iv = SecureRandomBytes(kIvBytes);
    if (!iv) return Fail(error, "The secure random source failed"), std::nullopt;
    std::string why;
    auto cipher = AesCbcEncrypt(*key, *iv, AsBytes(plainText), &why);
    if (!cipher) return Fail(error, why), std::nullopt;
    Bytes frame;
    frame.reserve(4 + iv->size() + cipher->size());
    auto len = static_cast<std::uint32_t>(iv->size());
    // Shifting writes the low byte first whatever the host's byte order: a length of 16 becomes
    // the hex bytes 10 00 00 00.
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(len >> (8 * i)));
    frame.insert(frame.end(), iv->begin(), iv->end());
    frame.insert(frame.end(), cipher->begin(), cipher->end());
    return Base64Encode(frame);
}

std::optional<engine::crypto::Bytes> Crypto::ReadByteArray(engine::crypto::ByteView data, std::size_t& pos,
                                                           std::string* error) {
    // Both operands of the subtraction are unsigned, so pos is compared with the size first; a
    // cursor past the end would otherwise wrap to a huge remainder and pass.
    if (pos > data.size() || data.size() - pos < 4) {
        Fail(error, "Stream did not contain properly formatted byte array");
        return std::nullopt;
    }
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(data[pos + static_cast<std::size_t>(i)]) << (8 * i);
    pos += 4;
    // Taken as signed, so a stored length of 0x80000000 or more turns negative and is refused
    // before it is cast to a size. The cursor has already moved past the four length bytes, even
    // when this check fails.
    auto len = static_cast<std::int32_t>(u);
    if (len < 0 || data.size() - pos < static_cast<std::size_t>(len)) {
        Fail(error, "Did not read byte array properly");
        return std::nullopt;
    }
    engine::crypto::Bytes out(data.begin() + static_cast<std::ptrdiff_t>(pos),
                              data.begin() + static_cast<std::ptrdiff_t>(pos) + len);
    pos += static_cast<std::size_t>(len);
    return out;
}

std::optional<std::string> Crypto::DecryptStringAES(std::string_view cipherText,
                                                    std::string_view sharedSecret, std::string_view salt,
                                                    std::string* error) {
    using namespace engine::crypto;
    if (cipherText.empty())
        return Fail(error, "Value cannot be null or empty. (Parameter 'cipherText')"), std::nullopt;
    if (sharedSecret.empty())
        return Fail(error, "Value cannot be null or empty. (Parameter 'sharedSecret')"), std::nullopt;
    auto key = Pbkdf2HmacSha1(sharedSecret, AsBytes(salt), kIterations, kKeyBytes);
    if (!key) return Fail(error, "The key could not be derived"), std::nullopt;
    auto frame = Base64Decode(cipherText);
    if (!frame) return Fail(error, "The input is not a valid Base-64 string"), std::nullopt;
    std::size_t pos = 0;
    auto iv = ReadByteArray(*frame, pos, error);
    if (!iv) return std::nullopt;
    // The length comes from the input, so a well-formed frame may carry an IV of, say, 8 bytes; it
    // is refused before reaching the cipher.
    if (iv->size() != kIvBytes)
        return Fail(error, "Specified initialization vector (IV) does not match the block size"),
               std::nullopt;
    std::string why;
    // The ciphertext has no length field of its own. After a 16-byte IV pos is 20, and everything
    // from there on is deciphered.
    auto plain = AesCbcDecrypt(*key, *iv, ByteView(*frame).subspan(pos), &why);
    // Any decryption failure gives this one text, whatever the cipher reported in why. A wrong
    // password or salt normally shows up here.
    if (!plain) return Fail(error, "Padding is invalid and cannot be removed"), std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
    // Drops a leading UTF-8 byte order mark, which would otherwise stand in front of the returned
    // text.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string out;
    engine::SanitizeUtf8(text, out);
    return out;
}
