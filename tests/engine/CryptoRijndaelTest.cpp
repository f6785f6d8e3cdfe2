// Our Rijndael: AES at 16-byte blocks (checked against OpenSSL), and 24/32-byte blocks checked
// against vectors made with an independent Rijndael implementation (libmcrypt's rijndael-192 and
// rijndael-256): key bytes 00 01 02 ..., IV bytes f0 f1 f2 ..., plain byte i = (17 i + 3) mod 256.
#include <gtest/gtest.h>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Rijndael.h"

using namespace engine::crypto;

namespace {

// Compares the Rijndael CBC functions with known answers at 16-, 24- and 32-byte blocks, then
// checks how each padding mode treats short, whole and empty texts. Counting supplies keys and IVs
// and Plain the texts, so the inputs are the same on each run and the stored vectors depend on
// both formulas. Zero padding is never stripped on decipher, so exact round trips in that mode
// need texts of whole blocks. Refused calls give an empty result and put the reason in a string
// the caller passes.
Bytes Counting(std::size_t n, std::uint8_t start = 0) {
    Bytes b(n);
    // The cast wraps at 256: a 32-byte IV starting at 0xf0 reaches 0xff at index 15 and goes on
    // from 0x00.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(start + i);
    return b;
}

Bytes Plain(std::size_t n) {
    Bytes b(n);
    // The cast does the mod 256: index 15 gives 258, stored as 2.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 17 + 3);
    return b;
}

TEST(CryptoRijndaelTest, SixteenByteBlocksAreAesForEveryKeySize) {
    for (std::size_t keyBytes : {16u, 24u, 32u})
        for (std::size_t n : {0u, 5u, 16u, 33u, 100u}) {
            Bytes key = Counting(keyBytes), iv = Counting(16, 0xf0), plain = Plain(n);
            auto ours = RijndaelCbcEncrypt(key, iv, plain, 16, BlockPadding::Pkcs7);
            auto theirs = AesCbcEncrypt(key, iv, plain);
            ASSERT_TRUE(ours && theirs);
            EXPECT_EQ(*ours, *theirs) << keyBytes << " " << n;
            // Deciphers the AES function's output rather than our own, so a mistake shared by our
            // two directions cannot cancel out. An empty result does not equal plain, so a refusal
            // fails here too.
            EXPECT_EQ(RijndaelCbcDecrypt(key, iv, *theirs, 16, BlockPadding::Pkcs7), plain);
        }
}

TEST(CryptoRijndaelTest, WideBlocksMatchIndependentVectors) {
    struct Case {
        std::size_t keyBytes, blockBytes, blocks;
        const char* cbcHex;  // with a zero IV this is also the ECB answer of one block
        bool zeroIv;
    };
    const Case cases[] = {
        {16, 32, 1, "0da3ed67b77d7ebf23c1032eb2a62480ac9f0cbd6eeeb152178b176ee60d97cb", true},
        {24, 32, 1, "3982fdc0eb0b596aca0ec8d1e34e204160319b6a2895e5f689392a02c2fe268a", true},
        {32, 32, 1, "b21ce115fca0667b6c10733e1f70bbf87891126a521fd7cb03549c0dff72438f", true},
        {32, 24, 1, "882a516821df3858888c93ca56556867358bc83cdfdb4c73", true},
        {32, 32, 3,
         "7f4e9e303c5a7ccf9f8580b2c8c952c712662826012b49c5baba0cba080242368cec83e0660c60cb4c49a4de00a1c9ba"
         "17b8b783dda48a4ef3a4b65becf11351475f3dd293449d67ff86c2f77e27195daf4f71a425da737739ed872a410215cc",
         false},
        {24, 24, 2,
         "0f71e43073dbde438014092d7948f4cc8c2df837d68494568a3f2d3800b38e4a1cc5b7e4d4e5a7b70dde46c42be0cd83",
         false},
    };
    for (const Case& c : cases) {
        Bytes key = Counting(c.keyBytes);
        // The IV is as long as the block, not a fixed 16 bytes.
        Bytes iv = c.zeroIv ? Bytes(c.blockBytes, 0) : Counting(c.blockBytes, 0xf0);
        // Whole blocks only, so zero padding adds nothing: the cipher text has the length of the
        // vector, and deciphering gives back exactly this text.
        Bytes plain = Plain(c.blockBytes * c.blocks);
        auto cipher = RijndaelCbcEncrypt(key, iv, plain, c.blockBytes, BlockPadding::Zeros);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(ToHex(*cipher), c.cbcHex) << c.keyBytes << "/" << c.blockBytes;
        EXPECT_EQ(RijndaelCbcDecrypt(key, iv, *cipher, c.blockBytes, BlockPadding::Zeros), plain);
    }
}

TEST(CryptoRijndaelTest, ZeroFillPadsShortTextsAndStaysOnDecipher) {
    Bytes key = Counting(32), iv = Counting(32, 0xf0);
    auto one = RijndaelCbcEncrypt(key, iv, AsBytes("hello"), 32, BlockPadding::Zeros);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->size(), 32u);
    auto back = RijndaelCbcDecrypt(key, iv, *one, 32, BlockPadding::Zeros);
    ASSERT_TRUE(back);
    // 5 letters and 27 zeros make the 32-byte block. The zeros stay because they cannot be told
    // from zeros that belong to the text.
    EXPECT_EQ(ToText(*back), std::string("hello") + std::string(27, '\0'));
    // A text of whole blocks gets no extra block, and nothing enciphers to nothing.
    EXPECT_EQ(RijndaelCbcEncrypt(key, iv, Plain(64), 32, BlockPadding::Zeros)->size(), 64u);
    EXPECT_EQ(RijndaelCbcEncrypt(key, iv, Bytes{}, 32, BlockPadding::Zeros)->size(), 0u);
}

TEST(CryptoRijndaelTest, Pkcs7AtWideBlocksRoundTripsAndChecksItsFill) {
    Bytes key = Counting(32), iv = Counting(32, 0xf0);
    for (std::size_t n : {0u, 1u, 31u, 32u, 65u}) {
        auto cipher = RijndaelCbcEncrypt(key, iv, Plain(n), 32, BlockPadding::Pkcs7);
        ASSERT_TRUE(cipher);
        // There is always at least one byte of fill: 31 bytes give 32, 32 give 64 and 65 give 96.
        EXPECT_EQ(cipher->size(), 32 * (n / 32 + 1));
        EXPECT_EQ(RijndaelCbcDecrypt(key, iv, *cipher, 32, BlockPadding::Pkcs7), Plain(n));
    }
    // A 32-byte fill is legal at 32-byte blocks but would be refused at 16.
    auto full = RijndaelCbcEncrypt(key, iv, Plain(32), 32, BlockPadding::Pkcs7);
    Bytes tampered = *full;
    // The last block is all fill, 32 bytes of value 32, and this turns its byte 8 into 33. The
    // final byte still says 32, so the refusal comes only if every fill byte is checked, not just
    // the last.
    tampered[8] ^= 0x01;  // through the chain, flips one fill byte of the last block
    std::string why;
    EXPECT_FALSE(RijndaelCbcDecrypt(key, iv, tampered, 32, BlockPadding::Pkcs7, &why));
    EXPECT_NE(why.find("fill"), std::string::npos);
}

TEST(CryptoRijndaelTest, RefusesWrongSizes) {
    std::string why;
    EXPECT_FALSE(Rijndael::Create(Counting(20), 32, &why));
    EXPECT_NE(why.find("key"), std::string::npos);
    EXPECT_FALSE(Rijndael::Create(Counting(32), 20, &why));
    EXPECT_NE(why.find("block"), std::string::npos);
    EXPECT_FALSE(RijndaelCbcEncrypt(Counting(32), Counting(16), Plain(3), 32, BlockPadding::Zeros, &why));
    EXPECT_NE(why.find("IV"), std::string::npos);
    EXPECT_FALSE(RijndaelCbcDecrypt(Counting(32), Counting(32), Plain(40), 32, BlockPadding::Zeros, &why));
    // Pkcs7 output is never empty, so an empty cipher text is refused, whereas with zero padding
    // an empty text enciphers to nothing.
    EXPECT_FALSE(RijndaelCbcDecrypt(Counting(32), Counting(32), Bytes{}, 32, BlockPadding::Pkcs7, &why));
}

}  // namespace
