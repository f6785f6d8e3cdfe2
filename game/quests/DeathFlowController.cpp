/*
 * Picks the speaker after a defeat and keeps a cooldown for each target. Load or InitStatus has to
 * run first, because SetCooldownValue only changes a status that exists and a rule without one
 * never rests. CheckDeadFlow then asks the rules in order, records the winner and counts the
 * cooldowns down. Save only puts the statuses into the slot as text; storing the slot is left to
 * others.
 */
#include "game/quests/DeathFlowController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/frame/Global.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/DeathFlowComponent.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {
// The pointer leads into the vector, so it must not be kept across a push_back.
DeadFlowStatus* FindStatus(StatusWrapper& wrapper, std::string_view target) {
    for (auto& s : wrapper.deadFlowStatus)
        if (s.target == target) return &s;
    return nullptr;
}
}  // namespace

std::vector<DeathFlowComponent*> DeathFlowController::Components() const {
    return GetComponents<DeathFlowComponent>();
}

void DeathFlowController::CheckDeadFlow() {
    VillageController* town = VillageController::Instance();
    const int firstHouse = town ? town->firstActiveHouse : -1;
    // The defaults stand when no rule is available. prevDeathFlowTarget is not touched in that
    // case, so the last rule that spoke stays barred after a postbox turn.
    chosenTarget = "postbox";
    startingPos = firstHouse;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::vector<DeathFlowComponent*> rules = Components();
    for (DeathFlowComponent* rule : rules) {
        if (!rule->CheckAvailability()) continue;
        chosenTarget = rule->target;
        if (slot) slot->prevDeathFlowTarget = rule->target;
        int house = -1;
        if (!rule->targetBuilding.empty() && town) house = town->FindBuildingIndex(rule->targetBuilding);
        // Reached with no building named, no town or no match. The same name is then tried as an
        // NPC type, whose room gives the house; the first active house is the last resort.
        if (house < 0) {
            const std::string& type = rule->targetBuilding.empty() ? rule->target : rule->targetBuilding;
            NPCController* npc = NPCController::GetNPCType(type, false);
            house = npc ? npc->roomIndex : firstHouse;
        }
        startingPos = house < 0 ? firstHouse : house;
        SetCooldownValue(rule->target, rule->cooldown);
        break;
    }
    // Runs after the choice and so includes the new cooldown: a rule with 3 is set to 3, drops to
    // 2 in this same call, is barred for the next two defeats and is off cooldown at the third.
    for (DeathFlowComponent* rule : rules) {
        const int left = GetCooldownValue(rule->target);
        if (left > 0) SetCooldownValue(rule->target, left - 1);
    }
    if (Global::showLog)
        engine::Log::Infof("{} : {} : {}", startingPos, slot ? slot->prevDeathFlowTarget : std::string(),
                           chosenTarget);
}

int DeathFlowController::GetCooldownValue(std::string_view target) const {
    for (const auto& s : deadFlowWrapper.deadFlowStatus)
        if (s.target == target) return s.cooldown;
    // -1 tells a missing status from one that has run down to 0.
    return -1;
}

void DeathFlowController::SetCooldownValue(std::string_view target, int value) {
    if (DeadFlowStatus* s = FindStatus(deadFlowWrapper, target)) s->cooldown = value;
}

void DeathFlowController::ReduceCooldown(std::string_view target) {
    if (DeadFlowStatus* s = FindStatus(deadFlowWrapper, target); s && s->cooldown > 0) --s->cooldown;
}

void DeathFlowController::InitStatus(bool fromEmpty) {
    const std::vector<DeathFlowComponent*> rules = Components();
    if (fromEmpty) {
        deadFlowWrapper = StatusWrapper{};
        for (DeathFlowComponent* rule : rules) deadFlowWrapper.deadFlowStatus.push_back({rule->target, 0});
    }
    // Fills up a save that holds fewer statuses than there are rules; cooldowns already counting
    // are kept.
    if (deadFlowWrapper.deadFlowStatus.size() < rules.size())
        for (DeathFlowComponent* rule : rules)
            if (!FindStatus(deadFlowWrapper, rule->target))
                deadFlowWrapper.deadFlowStatus.push_back({rule->target, 0});
}

void DeathFlowController::Save() {
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT())
        slot->deadFlowSettings = engine::ToJson(deadFlowWrapper);
}

void DeathFlowController::Load() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || slot->deadFlowSettings.empty()) {
        InitStatus(true);
        return;
    }
    std::string why;
    if (!engine::FromJson(slot->deadFlowSettings, deadFlowWrapper, &why)) {
        engine::Log::Warningf("The saved defeat-flow status does not read ({}); starting afresh", why);
        // Replaces the whole wrapper, so nothing from a failed read remains.
        InitStatus(true);
        return;
    }
    InitStatus(false);
}
