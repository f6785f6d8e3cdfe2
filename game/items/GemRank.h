#pragma once
// The rank of a rarity gem. It indexes the gem sprites and particles directly, so its order is
// not the item rarity's (1 rare, 2 epic, 3 legendary).
#include <cstdint>
#include <string_view>

enum class GemRank : std::int32_t { common = 0, epic = 1, rare = 2, legendary = 3 };

inline constexpr int kGemRankCount = 4;

/// The rank's name as the particle assets spell it.
inline std::string_view GemRankName(GemRank rank) {
    switch (rank) {
        case GemRank::common:
            return "common";
        case GemRank::epic:
            return "epic";
        case GemRank::rare:
            return "rare";
        case GemRank::legendary:
            return "legendary";
    }
    return "";
}
