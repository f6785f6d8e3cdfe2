/*
 * Builds random ids by mapping secure random bytes onto a 55-character alphabet, with the game's
 * generator as fallback.
 */
#include "game/frame/UniqueID.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/crypto/SecureRandom.h"

const std::array<const char*, 55> UniqueID::characters = {
    "a", "b", "c", "d", "e", "f", "g", "h", "j", "k", "m", "n", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z", "A", "B", "C", "D", "E", "F", "G", "H", "J", "K", "M", "N", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::string UniqueID::getID(int _totalChar) {
    std::string id;
    if (_totalChar <= 0) return id;
    constexpr unsigned kCount = 55;
    // 256 / 55 is 4, so the limit is 220: bytes 0 to 219 reach each character exactly four times,
    // and 220 to 255 are skipped.
    constexpr unsigned kLimit =
        256 / kCount * kCount;  // bytes at or above this would favour the first letters
    while (static_cast<int>(id.size()) < _totalChar) {
        // Asks for two bytes per character because 36 of 256 values are rejected; if a batch still
        // falls short, the outer loop draws another.
        auto bytes = engine::crypto::SecureRandomBytes(static_cast<std::size_t>(_totalChar) * 2);
        if (!bytes) {
            engine::Log::Error("UniqueID: no secure random bytes; drawing from the game's generator");
            // Characters already drawn stay; only the remainder comes from the fallback.
            while (static_cast<int>(id.size()) < _totalChar)
                id +=
                    characters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kCount)))];
            return id;
        }
        for (std::uint8_t b : *bytes) {
            if (b >= kLimit) continue;
            id += characters[b % kCount];
            if (static_cast<int>(id.size()) == _totalChar) break;
        }
    }
    return id;
}
