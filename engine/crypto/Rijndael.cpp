/*
 * Implements the Rijndael cipher for blocks of 16, 24 or 32 bytes, with CBC chaining on top.
 * Create checks the sizes and expands the key into round keys; EncryptBlock and DecryptBlock then
 * rewrite one block in place without changing the cipher object. The CBC functions build such a
 * cipher per call, check the IV, and handle the fill and the link between blocks. The substitution
 * tables are computed at compile time and shared by the key schedule and the rounds.
 */
#include "engine/crypto/Rijndael.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

// The S-box is built from its definition (multiplicative inverse in GF(2^8), then the affine
// map) rather than typed in, so there is no table to mistype.
constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    // Multiplies in GF(2^8) by shift and add, with XOR as the addition. A bit pushed out at the
    // top is folded back as 0x1b, so 0x80 times 2 is 0x1b.
    std::uint8_t p = 0;
    while (b) {
        if (b & 1) p ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
        b >>= 1;
    }
    return p;
}

constexpr std::uint8_t Rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

struct Boxes {
    std::array<std::uint8_t, 256> sbox{};
    std::array<std::uint8_t, 256> inv{};
};

constexpr Boxes MakeBoxes() {
    // Inverses through powers of the generator 3: inverse(3^i) = 3^(255-i). Linear in the field
    // size, so every compiler's constant-evaluation budget is enough.
    std::array<std::uint8_t, 256> exp{};
    std::array<std::uint8_t, 256> log{};
    std::uint8_t v = 1;
    for (int i = 0; i < 255; ++i) {
        exp[static_cast<std::size_t>(i)] = v;
        log[v] = static_cast<std::uint8_t>(i);
        // v XOR 2v is 3v in this field, so v steps through the powers of 3.
        v = static_cast<std::uint8_t>(v ^ Mul(v, 2));
    }
    Boxes b;
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and is taken as 0, so the unset log[0] is never read. The modulo
        // serves x = 1: its log is 0, and 255 must wrap to exp[0], because exp[255] is never
        // filled.
        std::uint8_t inverse =
            x == 0 ? 0 : exp[static_cast<std::size_t>((255 - log[static_cast<std::size_t>(x)]) % 255)];
        std::uint8_t s = static_cast<std::uint8_t>(inverse ^ Rotl8(inverse, 1) ^ Rotl8(inverse, 2) ^
                                                   Rotl8(inverse, 3) ^ Rotl8(inverse, 4) ^ 0x63);
        b.sbox[static_cast<std::size_t>(x)] = s;
        b.inv[s] = static_cast<std::uint8_t>(x);
    }
    return b;
}
constexpr Boxes kBoxes = MakeBoxes();
// Stops the build if the construction above goes wrong; 0x00 covers the special case and 0x53 the
// general one.
static_assert(kBoxes.sbox[0x00] == 0x63 && kBoxes.sbox[0x53] == 0xed);

// Row r of the state moves left by kShift[nb][r] columns.
constexpr int ShiftOf(std::size_t nb, int row) {
    if (nb == 8) return row == 1 ? 1 : row == 2 ? 3 : row == 3 ? 4 : 0;
    return row;  // 4 and 6 columns
}

std::nullopt_t Fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    else
        Log::Warningf("Rijndael: {}", why);
    return std::nullopt;
}

void SubBytes(std::uint8_t* s, std::size_t n, const std::array<std::uint8_t, 256>& box) {
    for (std::size_t i = 0; i < n; ++i) s[i] = box[s[i]];
}

// State bytes are column-major: byte r + 4c is row r of column c.
void ShiftRows(std::uint8_t* s, std::size_t nb, bool inverse) {
    // Eight columns is the largest block Create accepts. The row is copied because writing in
    // place would overwrite bytes still to be read.
    std::uint8_t row[8];
    for (int r = 1; r < 4; ++r) {
        std::size_t shift = static_cast<std::size_t>(ShiftOf(nb, r));
        for (std::size_t c = 0; c < nb; ++c) row[c] = s[r + 4 * c];
        for (std::size_t c = 0; c < nb; ++c) {
            // With four columns, row 1 takes column 0 from column 1, and the inverse takes column
            // 1 from column 0. Adding nb first keeps the unsigned subtraction from wrapping below
            // zero.
            std::size_t from = inverse ? (c + nb - shift) % nb : (c + shift) % nb;
            s[r + 4 * c] = row[from];
        }
    }
}

void MixColumns(std::uint8_t* s, std::size_t nb, bool inverse) {
    // The two sets of factors belong to matrices that are each other's inverse. Each further row
    // below uses the same four factors turned by one place.
    const std::uint8_t m0 = inverse ? 0x0e : 0x02, m1 = inverse ? 0x0b : 0x03, m2 = inverse ? 0x0d : 0x01,
                       m3 = inverse ? 0x09 : 0x01;
    for (std::size_t c = 0; c < nb; ++c) {
        std::uint8_t* col = s + 4 * c;
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Mul(a0, m0) ^ Mul(a1, m1) ^ Mul(a2, m2) ^ Mul(a3, m3);
        col[1] = Mul(a0, m3) ^ Mul(a1, m0) ^ Mul(a2, m1) ^ Mul(a3, m2);
        col[2] = Mul(a0, m2) ^ Mul(a1, m3) ^ Mul(a2, m0) ^ Mul(a3, m1);
        col[3] = Mul(a0, m1) ^ Mul(a1, m2) ^ Mul(a2, m3) ^ Mul(a3, m0);
    }
}

bool ValidSize(std::size_t n) {
    return n == 16 || n == 24 || n == 32;
}

}  // namespace

std::optional<Rijndael> Rijndael::Create(ByteView key, std::size_t blockBytes, std::string* error) {
    if (!ValidSize(key.size()))
        return Fail(error, fmt::format("key must be 16, 24 or 32 bytes, not {}", key.size()));
    if (!ValidSize(blockBytes))
        return Fail(error, fmt::format("block must be 16, 24 or 32 bytes, not {}", blockBytes));
    Rijndael r;
    r.nb_ = blockBytes / 4;
    const std::size_t nk = key.size() / 4;
    // The larger of key and block decides: a 16-byte key with a 16-byte block gives 10 rounds,
    // with a 32-byte block 14. One more round key than rounds is needed, since one is mixed in
    // before the first round.
    r.rounds_ = static_cast<int>(std::max(nk, r.nb_)) + 6;
    const std::size_t words = r.nb_ * static_cast<std::size_t>(r.rounds_ + 1);

    // Key schedule, word by word (word i is bytes 4i..4i+3).
    std::uint8_t* w = r.roundKeys_.data();
    std::memcpy(w, key.data(), key.size());
    std::uint8_t rcon = 1;
    for (std::size_t i = nk; i < words; ++i) {
        std::uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        // The first word of each key-length group is rotated by one byte, substituted, and mixed
        // with a round constant that doubles in the field each time.
        if (i % nk == 0) {
            const std::uint8_t first = t[0];
            t[0] = static_cast<std::uint8_t>(kBoxes.sbox[t[1]] ^ rcon);
            t[1] = kBoxes.sbox[t[2]];
            t[2] = kBoxes.sbox[t[3]];
            t[3] = kBoxes.sbox[first];
            rcon = Mul(rcon, 2);
        } else if (nk > 6 && i % nk == 4) {
            // Only 32-byte keys get here: the word halfway through each group, such as 12 or 20,
            // is substituted without rotation or constant.
            for (auto& b : t) b = kBoxes.sbox[b];
        }
        for (int k = 0; k < 4; ++k) w[4 * i + k] = w[4 * (i - nk) + k] ^ t[k];
    }
    return r;
}

void Rijndael::AddRoundKey(std::uint8_t* s, int round) const {
    // Round keys lie back to back, each one block long; with 16-byte blocks, round 2 starts at
    // byte 32.
    const std::uint8_t* k = roundKeys_.data() + static_cast<std::size_t>(round) * blockBytes();
    for (std::size_t i = 0; i < blockBytes(); ++i) s[i] ^= k[i];
}

void Rijndael::EncryptBlock(std::uint8_t* s) const {
    AddRoundKey(s, 0);
    for (int round = 1; round <= rounds_; ++round) {
        SubBytes(s, blockBytes(), kBoxes.sbox);
        ShiftRows(s, nb_, false);
        // The last round leaves out the column mix, and DecryptBlock skips it for the same round.
        if (round != rounds_) MixColumns(s, nb_, false);
        AddRoundKey(s, round);
    }
}

// Undoes EncryptBlock step by step in reverse order, with the round keys taken from last to first.
// AddRoundKey is plain XOR and so is its own inverse. A change to the order in one method needs
// the mirrored change in the other.
void Rijndael::DecryptBlock(std::uint8_t* s) const {
    for (int round = rounds_; round >= 1; --round) {
        AddRoundKey(s, round);
        if (round != rounds_) MixColumns(s, nb_, true);
        ShiftRows(s, nb_, true);
        SubBytes(s, blockBytes(), kBoxes.inv);
    }
    AddRoundKey(s, 0);
}

std::optional<Bytes> RijndaelCbcEncrypt(ByteView key, ByteView iv, ByteView plain, std::size_t blockBytes,
                                        BlockPadding padding, std::string* error) {
    auto cipher = Rijndael::Create(key, blockBytes, error);
    if (!cipher) return std::nullopt;
    if (iv.size() != blockBytes)
        return Fail(error, fmt::format("IV must be {} bytes, not {}", blockBytes, iv.size()));

    Bytes out(plain.begin(), plain.end());
    const std::size_t rest = out.size() % blockBytes;
    if (padding == BlockPadding::Pkcs7) {
        // There is at least one fill byte, so the end can be found again: with 16-byte blocks, 20
        // bytes get twelve bytes of value 12, and 32 bytes get a whole block of 16s.
        const std::size_t fill = blockBytes - rest;
        out.insert(out.end(), fill, static_cast<std::uint8_t>(fill));
    } else if (rest != 0) {
        // Zeros only complete a partial block, and an empty text stays empty. Decryption leaves
        // these zeros in place, so the caller must know the true length.
        out.insert(out.end(), blockBytes - rest, 0);
    }
    Bytes chain(iv.begin(), iv.end());
    for (std::size_t at = 0; at < out.size(); at += blockBytes) {
        std::uint8_t* block = out.data() + at;
        // The block is mixed with the previous ciphertext block, or the IV for the first, before
        // it is enciphered; the chain then takes the new ciphertext.
        for (std::size_t i = 0; i < blockBytes; ++i) block[i] ^= chain[i];
        cipher->EncryptBlock(block);
        std::memcpy(chain.data(), block, blockBytes);
    }
    return out;
}

std::optional<Bytes> RijndaelCbcDecrypt(ByteView key, ByteView iv, ByteView cipherText,
                                        std::size_t blockBytes, BlockPadding padding, std::string* error) {
    auto cipher = Rijndael::Create(key, blockBytes, error);
    if (!cipher) return std::nullopt;
    if (iv.size() != blockBytes)
        return Fail(error, fmt::format("IV must be {} bytes, not {}", blockBytes, iv.size()));
    if (cipherText.size() % blockBytes != 0)
        return Fail(error, fmt::format("ciphertext of {} bytes is not whole {}-byte blocks",
                                       cipherText.size(), blockBytes));
    // Reading the last byte further down needs at least one block. With the other padding, empty
    // input gives empty output.
    if (padding == BlockPadding::Pkcs7 && cipherText.empty())
        return Fail(error, "empty ciphertext has no block fill");

    Bytes out(cipherText.begin(), cipherText.end());
    Bytes chain(iv.begin(), iv.end());
    Bytes saved(blockBytes);
    for (std::size_t at = 0; at < out.size(); at += blockBytes) {
        std::uint8_t* block = out.data() + at;
        // Deciphering overwrites the block, but the next block needs its ciphertext, so it is
        // saved first. The swap then makes it the chain, and the old chain buffer is reused for
        // the next save.
        std::memcpy(saved.data(), block, blockBytes);
        cipher->DecryptBlock(block);
        for (std::size_t i = 0; i < blockBytes; ++i) block[i] ^= chain[i];
        chain.swap(saved);
    }
    if (padding == BlockPadding::Pkcs7) {
        const std::size_t fill = out.back();
        // The range is checked before the loop so that it cannot step back past the start of the
        // buffer. A last byte of 3 requires the last three bytes to be 3, and those three are then
        // cut off.
        bool ok = fill >= 1 && fill <= blockBytes;
        for (std::size_t i = 0; ok && i < fill; ++i) ok = out[out.size() - 1 - i] == fill;
        if (!ok) return Fail(error, "bad block fill (wrong key or damaged data)");
        out.resize(out.size() - fill);
    }
    return out;
}

}  // namespace engine::crypto
