// Digests, Base64, AES-CBC, PBKDF2 and the secure random source.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/KeyDerivation.h"
#include "engine/crypto/SecureRandom.h"

using namespace engine::crypto;

namespace {

// Holds the digest, Base64, AES-CBC, key derivation and random byte functions to published
// answers, then to round trips and refusals. FromHex turns the AES vectors into bytes, while ToHex
// brings results back to text for comparison. Calls that can refuse return a result that is tested
// before it is used, and the AES calls can also explain the refusal in a string. Tests of that
// string look for one word, so the rest of the message may change.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Reads whole pairs only: an odd last digit is dropped, and an empty text gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoDigestTest, KnownAnswers) {
    // RFC 1321 and FIPS 180 examples.
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5HexUpper("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Texts are hashed as their UTF-8 bytes.
    EXPECT_EQ(Md5Hex("\xc3\xa9"), ToHex(Md5(Bytes{0xc3, 0xa9})));
}

TEST(CryptoBase64Test, EncodesWithFillAndRoundTripsEveryTailLength) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, coded] : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(plain)), coded);
        auto back = Base64Decode(coded);
        ASSERT_TRUE(back) << coded;
        EXPECT_EQ(ToText(*back), plain);
    }
    // Covers each byte value once. As 256 is 85 groups of three and one byte over, the text also
    // ends in a padded group.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(CryptoBase64Test, AcceptsTrailingWhiteSpaceOnly) {
    EXPECT_EQ(Base64Decode("Zm9v\r\n"), ToBytes("foo"));
    EXPECT_EQ(Base64Decode("Zm8= \t\n"), ToBytes("fo"));
    EXPECT_FALSE(Base64Decode(" Zm9v"));
    // Line breaks inside the text are refused, so Base64 wrapped into lines has to be joined
    // before decoding.
    EXPECT_FALSE(Base64Decode("Zm\n9v"));
}

TEST(CryptoBase64Test, RefusesWhatIsNotStrictBase64) {
    // On the unused bits: in "Zh==" the digit h is 33, binary 100001, and only its top two bits
    // reach the byte. The low 0001 would be lost, and "Zg==" already is the text of that byte.
    // "Zm9=" fails likewise, since 9 is 61, binary 111101, and its low two bits are unused.
    const char* bad[] = {
        "Zm9",       // not whole groups
        "Zm9vY",     // not whole groups
        "Zm9v====",  // fill only
        "Z===",      // one digit cannot make a byte
        "Zg=a",      // fill in the middle of a group
        "Zg==Zm9v",  // fill before the end
        "Zm9-",      // URL-safe alphabet is not ours
        "Zm9_",
        "Zh==",  // unused bits set: not the canonical text of any bytes
        "Zm9=",
    };
    for (const char* b : bad) EXPECT_FALSE(Base64Decode(b)) << b;
    // The explicit length keeps the NUL in the view. Built from a plain C string, the view would
    // end before it and hold "Zm9v", which is valid.
    EXPECT_FALSE(Base64Decode(std::string_view("Zm9v\0", 5)));  // NUL is not white space
}

TEST(CryptoAesTest, MatchesTheStandardVectorAndRoundTrips) {
    // NIST SP 800-38A F.2.5, CBC-AES256, first two blocks (our fill adds a third block).
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    auto cipher = AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    // 32 bytes of text and a full 16-byte block of fill, which the published vector does not have;
    // hence only the first 32 bytes are compared.
    ASSERT_EQ(cipher->size(), 48u);
    EXPECT_EQ(ToHex(ByteView(*cipher).first(32)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(AesCbcDecrypt(key, iv, *cipher), plain);
}

TEST(CryptoAesTest, FillIsOneToSixteenBytes) {
    Bytes key(32, 7), iv(16, 9);
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 300u}) {
        Bytes plain(n, 0x41);
        auto cipher = AesCbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher);
        // A text of whole blocks still gains a block: 15 bytes give 16, but 16 give 32.
        EXPECT_EQ(cipher->size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(AesCbcDecrypt(key, iv, *cipher), plain) << n;
    }
}

TEST(CryptoAesTest, RefusesWrongSizesAndBadFillWithAReason) {
    Bytes key(32, 1), iv(16, 2);
    std::string why;
    EXPECT_FALSE(AesCbcEncrypt(Bytes(31, 1), iv, ToBytes("x"), &why));
    EXPECT_NE(why.find("key"), std::string::npos);
    EXPECT_FALSE(AesCbcDecrypt(key, Bytes(8, 2), Bytes(16), &why));  // a frame whose IV length says 8
    EXPECT_NE(why.find("IV"), std::string::npos);
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(20), &why));
    EXPECT_NE(why.find("whole blocks"), std::string::npos);

    // The text is 13 bytes, so it makes a single block with three bytes of fill.
    auto cipher = AesCbcEncrypt(key, iv, ToBytes("{\"profile\":1}"));
    ASSERT_TRUE(cipher);
    int refused = 0;
    for (int k = 0; k < 20; ++k) {  // a wrong key almost always breaks the fill; count, don't assume
        Bytes other(32, static_cast<std::uint8_t>(100 + k));
        if (!AesCbcDecrypt(other, iv, *cipher, &why)) ++refused;
    }
    // A wrong key gives a random-looking last block, which ends in a valid fill about once in 256
    // tries. The keys are fixed, so the count is the same on each run, and the bound leaves room
    // for a few chance passes. CBC alone therefore does not prove that the key was right.
    EXPECT_GE(refused, 15);
    EXPECT_NE(why.find("fill"), std::string::npos);
}

TEST(CryptoKeyDerivationTest, MatchesPublishedVectorsAndRefusesNonsense) {
    // RFC 6070 PBKDF2-HMAC-SHA1.
    auto k1 = Pbkdf2HmacSha1("password", AsBytes("salt"), 1, 20);
    ASSERT_TRUE(k1);
    EXPECT_EQ(ToHex(*k1), "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    auto k2 =
        Pbkdf2HmacSha1("passwordPASSWORDpassword", AsBytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096, 25);
    ASSERT_TRUE(k2);
    // 25 bytes are more than one 20-byte SHA-1 output, so this answer also covers joining a second
    // block and cutting it short.
    EXPECT_EQ(ToHex(*k2), "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    auto k3 = Pbkdf2HmacSha1("password", AsBytes("salt"), 1000, 32);
    ASSERT_TRUE(k3);
    EXPECT_EQ(k3->size(), 32u);

    // Zero iterations and a zero length are both refused instead of yielding a weak or empty key.
    EXPECT_FALSE(Pbkdf2HmacSha1("password", AsBytes("salt"), 0, 32));
    EXPECT_FALSE(Pbkdf2HmacSha1("password", AsBytes("salt"), 1000, 0));
}

TEST(CryptoRandomTest, GivesFreshBytesOfTheAskedLength) {
    auto a = SecureRandomBytes(16);
    auto b = SecureRandomBytes(16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 16u);
    EXPECT_NE(*a, *b);  // equal with probability 2^-128
    // Zero bytes is a valid request: the result is present and holds nothing, unlike the
    // zero-length key above.
    EXPECT_EQ(SecureRandomBytes(0), Bytes{});
}

}  // namespace
