#include "game/battle/RandAnimManager.h"

#include <algorithm>

#include "engine/core/Random.h"

void RandAnimManager::Init(std::vector<std::string> names) {
    anims = std::move(names);
    randAnims.clear();
    lastAnim.clear();
}

std::string RandAnimManager::anim() {
    if (anims.empty()) return {};
    if (anims.size() < 2) return anims.front();
    if (randAnims.empty()) {
        randAnims = anims;
        // Only the one copy: a list that names it twice still offers it once more this round.
        if (!lastAnim.empty())
            if (auto it = std::find(randAnims.begin(), randAnims.end(), lastAnim); it != randAnims.end())
                randAnims.erase(it);
    }
    const int pick = randAnims.size() == 1 ? 0 : engine::Random::Range(0, static_cast<int>(randAnims.size()));
    lastAnim = randAnims[static_cast<std::size_t>(pick)];
    randAnims.erase(randAnims.begin() + pick);
    return lastAnim;
}
