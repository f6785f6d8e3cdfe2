#pragma once
// Deciphers a save file with the openssl command-line tool alone, as an outside check of the file
// format. The save password reaches the tool through its environment, never its command line, so
// it does not show in the process list. The tool's own key derivation takes salts of 8 bytes only,
// so a caller sets an 8-byte "saveCipher.salt" before the file is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/playerdata/Crypto.h"

namespace openssl_tool {

inline std::string Run(const std::string& cmd) {
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
    return out;
}

inline bool Available() {
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

/// The plain text of the enciphered file at path; scratch files go to dir.
inline std::string Decipher(const std::string& path, const std::string& dir) {
    const std::string salt = Crypto::Salt();
    EXPECT_EQ(salt.size(), 8u) << "the tool derives keys with 8-byte salts only";
    std::string saltHex;
    for (unsigned char c : salt) saltHex += fmt::format("{:02x}", c);
    const std::string frame = dir + "/frame.bin", body = dir + "/body.bin";
    Run("base64 -d '" + path + "' > '" + frame + "'");
    EXPECT_EQ(Run("head -c 4 '" + frame + "' | od -An -tx1 | tr -d ' \\n'"), "10000000")
        << "the frame starts with the IV length 16, little-endian";
    const std::string iv = Run("head -c 20 '" + frame + "' | tail -c 16 | od -An -tx1 | tr -d ' \\n'");
    EXPECT_EQ(iv.size(), 32u);
    Run("tail -c +21 '" + frame + "' > '" + body + "'");
    ::setenv("SATCHELIER_TEST_SAVE_PASSWORD", Crypto::SavePassword().c_str(), 1);
    const std::string plain =
        Run("openssl enc -d -aes-256-cbc -pbkdf2 -iter 1000 -md sha1 -S " + saltHex + " -iv " + iv +
            " -pass env:SATCHELIER_TEST_SAVE_PASSWORD -in '" + body + "'");
    ::unsetenv("SATCHELIER_TEST_SAVE_PASSWORD");
    return plain;
}

}  // namespace openssl_tool
