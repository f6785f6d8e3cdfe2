#pragma once
// Rijndael, the cipher AES was chosen from, with blocks of 16, 24 or 32 bytes and keys of 16, 24
// or 32 bytes. OpenSSL's AES only has 16-byte blocks, and the text cipher uses 32-byte blocks,
// so this is our own; at 16-byte blocks it is AES and the tests hold it to OpenSSL.
// It is a plain byte-wise implementation for short texts, not a hardened one for bulk data:
// use AesCbc* (OpenSSL) wherever 16-byte blocks will do.
#include <array>
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// How CBC fills the last block. Zeros adds nothing to a text of whole blocks, and deciphering
/// keeps the zeros (they cannot be told from text); Pkcs7 always adds 1 to a block's length of
/// bytes, each holding the count, and deciphering checks and removes them.
enum class BlockPadding { Pkcs7, Zeros };

class Rijndael {
  public:
    /// A cipher for the key and block size (16, 24 or 32 bytes each); nullopt (with `error` or a
    /// log line) for other sizes.
    static std::optional<Rijndael> Create(ByteView key, std::size_t blockBytes, std::string* error = nullptr);

    std::size_t blockBytes() const { return nb_ * 4; }
    /// Enciphers one block in place; `block` holds blockBytes() bytes.
    void EncryptBlock(std::uint8_t* block) const;
    /// Deciphers one block in place.
    void DecryptBlock(std::uint8_t* block) const;

  private:
    Rijndael() = default;
    void AddRoundKey(std::uint8_t* s, int round) const;

    std::size_t nb_ = 4;  // block length in 32-bit columns
    int rounds_ = 10;
    std::array<std::uint8_t, 4 * 8 * 15> roundKeys_{};  // at most 8 columns x 15 round keys
};

/// CBC encipher with a key, an IV of one block and the chosen fill; nullopt for wrong sizes.
std::optional<Bytes> RijndaelCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::size_t blockBytes,
                                        BlockPadding padding, std::string* error = nullptr);
/// CBC decipher of whole blocks; with Pkcs7 a fill that does not check gives nullopt.
std::optional<Bytes> RijndaelCbcDecrypt(ByteView key, ByteView iv, ByteView cipher, std::size_t blockBytes,
                                        BlockPadding padding, std::string* error = nullptr);

}  // namespace engine::crypto
