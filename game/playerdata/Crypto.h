#pragma once
// The save file's cipher. The text is the record's compact UTF-8 JSON; the key is PBKDF2 with
// HMAC-SHA1 over the save password and the cipher salt, 1000 iterations, 32 bytes (AES-256); every
// enciphering draws a fresh 16-byte IV from the system's secure source. The frame is the IV length
// as a 32-bit little-endian integer (16), the IV, then the AES-CBC ciphertext with the standard
// block fill; the file text is standard Base64 of the frame, one line.
//
// The password and salt are secret settings ("saveCipher.password", "saveCipher.salt"): they are
// read on the main thread and handed to the writer with the text, and they never appear in a log
// line or an error text. Nothing is cached between calls, so the functions are safe on any thread.
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

class Crypto {
  public:
    static constexpr int kIterations = 1000;
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kIvBytes = 16;

    /// The save password from the settings (main thread).
    static std::string SavePassword();
    /// The cipher salt's ASCII bytes from the settings (main thread).
    static std::string Salt();

    /// The framed Base64 text; nullopt with an error naming "plainText" or "sharedSecret".
    static std::optional<std::string> EncryptStringAES(std::string_view plainText,
                                                       std::string_view sharedSecret, std::string_view salt,
                                                       std::string* error = nullptr);
    /// As above with the salt from the settings (main thread).
    static std::optional<std::string> EncryptStringAES(std::string_view plainText,
                                                       std::string_view sharedSecret,
                                                       std::string* error = nullptr);
    /// The plain text of a framed Base64 text; nullopt with the error of the step that refused it.
    static std::optional<std::string> DecryptStringAES(std::string_view cipherText,
                                                       std::string_view sharedSecret, std::string_view salt,
                                                       std::string* error = nullptr);
    static std::optional<std::string> DecryptStringAES(std::string_view cipherText,
                                                       std::string_view sharedSecret,
                                                       std::string* error = nullptr);
    /// Reads a 4-byte little-endian length and that many bytes from `data` at `pos` (advanced).
    static std::optional<engine::crypto::Bytes> ReadByteArray(engine::crypto::ByteView data, std::size_t& pos,
                                                              std::string* error = nullptr);
};
