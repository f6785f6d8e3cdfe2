#include "game/playerdata/Spawn.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"

bool Spawn::HasCheckpoint(const std::string& npcName) const {
    return std::any_of(checkpoints.begin(), checkpoints.end(),
                       [&](const Checkpoint& c) { return c.npc == npcName; });
}

std::string Spawn::GetCheckpointToAppear(const SaveSlot* saveSlot, const CharData* chars) const {
    for (const Checkpoint& c : checkpoints) {
        const bool passes = c.appearanceRate >= 1.0f || c.appearanceRate >= engine::Random::Range(0.0f, 1.0f);
        if (!passes) continue;
        if (!saveSlot) return c.npc;
        if (saveSlot->GetNPCSave(chars, c.npc)) return c.npc;
    }
    return kFallbackCheckpointNPC;
}
