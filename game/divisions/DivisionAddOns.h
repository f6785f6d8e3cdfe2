#pragma once
// The division NPCs' services: the division desk, the quest board and the division shop. All
// three stay closed until the division is unlocked (five cleared stages of the division's route);
// the board and the shop also need a joined division, the shop the headquarters' lobby. Ending
// the interaction gives the town back: the go button slides up and the bubbles show again.
#include <string_view>

#include "game/town/NPCAddOn.h"

/// The shared unlock and joined tests and the town's hand-back of the three add-ons.
class DivisionAddOn : public NPCAddOn {
  public:
    /// The division's route has at least five cleared stages.
    static bool DivisionUnlocked();
    /// The save holds a division.
    static bool DivisionJoined();

    void ToIdle() override;
};

/// The division desk. The player-info exchange that routes it is not in this build yet: until it
/// is, the desk ends the interaction.
class DivisionOverall : public DivisionAddOn {
  public:
    bool Interact() override;
    std::string_view typeName() const override { return "DivisionOverall"; }
};

/// Opens the division quest board ("Division Quest").
class DivisionQuest : public DivisionAddOn {
  public:
    bool Interact() override;
    std::string_view typeName() const override { return "DivisionQuest"; }
};

/// Opens the division shop ("Division Shop") as the current world's catalogue shop.
class DivisionMerchant : public DivisionAddOn {
  public:
    bool Interact() override;
    void ToIdle() override;
    std::string_view typeName() const override { return "DivisionMerchant"; }
};
