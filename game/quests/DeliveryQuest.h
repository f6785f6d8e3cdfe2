#pragma once
// The delivery board's service on its town NPC: a tap opens the board, and its close returns the
// NPC and the town's HUD to idle.
#include "engine/core/Object.h"
#include "game/town/NPCAddOn.h"

class DeliveryQuest : public NPCAddOn {
  public:
    /// The add-on made last; kept for the reward hand-out, which returns it to idle.
    static DeliveryQuest* current();

    bool Interact() override;
    void ToIdle() override;
    /// Returns the NPC to idle.
    void AddRemainingRewards() { ToIdle(); }

    void Awake() override;
    std::string_view typeName() const override { return "DeliveryQuest"; }
};
