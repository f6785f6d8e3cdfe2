#pragma once
// After a lost route, the death flow picks the NPC who steps forward: the first available rule
// among the components on the controller's own object, in their order, with a cooldown counted
// in defeats; the postbox when none is available. The cooldowns are kept in the save slot as the
// JSON text of StatusWrapper, written before every save and read once at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"

class DeathFlowComponent;

struct DeadFlowStatus {
    std::string target;
    std::int32_t cooldown = 0;

    ENGINE_FIELDS(DeadFlowStatus, ENGINE_FIELD(target) ENGINE_FIELD(cooldown))
};

struct StatusWrapper {
    std::vector<DeadFlowStatus> deadFlowStatus;

    ENGINE_FIELDS(StatusWrapper, ENGINE_FIELD(deadFlowStatus))
};

class DeathFlowController : public Singleton<DeathFlowController> {
  public:
    std::string chosenTarget;
    std::int32_t startingPos = -1;
    StatusWrapper deadFlowWrapper;

    /// The rules on this object, in component order: the priority order.
    std::vector<DeathFlowComponent*> Components() const;

    /// Chooses the speaker, moves the town to its house and advances every cooldown.
    void CheckDeadFlow();
    /// The first status of that target; -1 when there is none.
    int GetCooldownValue(std::string_view target) const;
    /// Sets the first status of that target; nothing when there is none.
    void SetCooldownValue(std::string_view target, int value);
    void ReduceCooldown(std::string_view target);
    /// A status at 0 for every rule (fromEmpty), else for every rule that lacks one.
    void InitStatus(bool fromEmpty = true);
    /// Writes the statuses into the live save slot.
    void Save();
    /// Reads the statuses from the live save slot; a text that does not read starts afresh.
    void Load();

    std::string_view typeName() const override { return "DeathFlowController"; }
};
