#include "game/playerdata/Spawn.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"

namespace {
// This NPC comes to checkpoints only once the player has met her.
constexpr std::string_view kMetOnlyNPC = "dahlia";

bool Unlocked(const SaveSlot& slot, const std::string& id) {
    auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    return has(slot.unlockedDateables) || has(slot.unlockedNPCs);
}

/// The dateable NPC's own appearance roll: the chance of its love level, as a whole percentage.
bool LoveIsInTheAir(const NPC::Save& save, const CharData* chars, const SaveSlot& slot) {
    CharData::NPCPtr data = chars ? chars->GetNPCData(save.displayName) : nullptr;
    if (!data && chars) data = chars->GetNPCData(save.prefabID);
    if (!data || !data->dateable.isDateable) return false;
    if (data->prefabID == kMetOnlyNPC && !Unlocked(slot, data->prefabID)) return false;
    const int level = static_cast<int>(std::floor(save.Love()));
    const auto index = static_cast<std::size_t>(std::max(level - 1, 0));
    const std::vector<float>& chances = data->dateable.appearancePerc;
    if (index >= chances.size()) {
        engine::Log::Warningf("NPC {} has no checkpoint chance for love level {}; it does not come",
                              data->prefabID, level);
        return false;
    }
    const int p = static_cast<int>(std::floor(chances[index] * 100.0f));
    return p >= 100 || engine::Random::Range(1, 101) <= p;
}
}  // namespace

bool Spawn::HasCheckpoint(const std::string& npcName) const {
    return std::any_of(checkpoints.begin(), checkpoints.end(),
                       [&](const Checkpoint& c) { return c.npc == npcName; });
}

std::string Spawn::GetCheckpointToAppear(const SaveSlot* saveSlot, const CharData* chars) const {
    for (const Checkpoint& c : checkpoints) {
        const bool passes = c.appearanceRate >= 1.0f || c.appearanceRate >= engine::Random::Range(0.0f, 1.0f);
        if (!passes) continue;
        if (!saveSlot) return c.npc;
        std::shared_ptr<NPC::Save> save = saveSlot->GetNPCSave(chars, c.npc);
        if (save && LoveIsInTheAir(*save, chars, *saveSlot)) return c.npc;
    }
    return kFallbackCheckpointNPC;
}
