/*
 * Answers which NPC a battle checkpoint shows, by walking the candidates in list order and rolling
 * for each one until a candidate passes.
 */
#include "game/playerdata/Spawn.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"

namespace {
/// The dateable NPC's own appearance roll, on its catalogue record.
bool LoveIsInTheAir(const NPC::Save& save, const CharData* chars, const SaveSlot& slot) {
    // The display name is tried before the prefab ID. Without a catalogue, or with no record under
    // either, the NPC does not appear.
    CharData::NPCPtr data = chars ? chars->GetNPCData(save.displayName) : nullptr;
    if (!data && chars) data = chars->GetNPCData(save.prefabID);
    return data && save.LoveIsInTheAir(*data, slot.unlockedDateables, slot.unlockedNPCs);
}
}  // namespace

bool Spawn::HasCheckpoint(const std::string& npcName) const {
    return std::any_of(checkpoints.begin(), checkpoints.end(),
                       [&](const Checkpoint& c) { return c.npc == npcName; });
}

std::string Spawn::GetCheckpointToAppear(const SaveSlot* saveSlot, const CharData* chars) const {
    for (const Checkpoint& c : checkpoints) {
        // A rate of 1 or more passes without drawing a random number. Earlier candidates have the
        // advantage: with two at 0.5 and no save slot, the second is shown about a quarter of the
        // time.
        const bool passes = c.appearanceRate >= 1.0f || c.appearanceRate >= engine::Random::Range(0.0f, 1.0f);
        if (!passes) continue;
        if (!saveSlot) return c.npc;
        std::shared_ptr<NPC::Save> save = saveSlot->GetNPCSave(chars, c.npc);
        if (save && LoveIsInTheAir(*save, chars, *saveSlot)) return c.npc;
    }
    // Also reached when the list is empty.
    return kFallbackCheckpointNPC;
}
