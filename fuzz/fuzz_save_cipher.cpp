// The save file's cipher frame: Base64 text holding the salt, IV and AES blocks, deciphered with
// the save password. Any bytes may come from a damaged or hostile file; the reader gives none or
// a text, and a text it gives must encipher and decipher back to itself.
#include <cstddef>
#include <cstdint>

#include "game/playerdata/Crypto.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    const std::string_view text = fuzz_support::AsText(data, size);
    const std::string password = Crypto::SavePassword();
    if (auto plain = Crypto::DecryptStringAES(text, password)) {
        auto again = Crypto::EncryptStringAES(*plain, password);
        if (!again) __builtin_trap();
        auto back = Crypto::DecryptStringAES(*again, password);
        if (!back || *back != *plain) __builtin_trap();
    }
    return 0;
}
