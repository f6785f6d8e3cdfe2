#pragma once
// The division NPCs' services: the division desk, the quest board and the division shop. All
// three stay closed until the division is unlocked (five cleared stages of the division's route);
// the board and the shop also need a joined division, the shop the headquarters' lobby. Ending
// the interaction gives the town back: the go button slides up and the bubbles show again.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReply.h"
#include "game/divisions/DivisionController.h"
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

/// The division desk: asks the server who the player is and, 0.3 s after the answer, opens the
/// division selection (no saved ids), the season reward (one pending) or the donation screen.
/// A refusal or a failed request shows its message and gives the town back.
class DivisionOverall : public DivisionAddOn {
  public:
    bool Interact() override;
    /// Starts the player-info exchange, subscribed once to the division client's answers.
    void CheckPlayer();
    void OnCompleteGetPlayerInfo(ServerResult result);
    void OnErrorGetInfo(std::string text);
    std::string_view typeName() const override { return "DivisionOverall"; }

  private:
    /// One reply's figures, kept only until the routing has run.
    struct PlayerInfo {
        int divisionPlayerId = -1;
        int divisionId = -1;
        bool hasInfo = false;
        engine::JsonReply player, itemData, divisionData, divisionRewards, divisionTimestamp;
    };
    void Unsubscribe();
    void RestoreTown();
    void Route();
    std::optional<PlayerInfo> info_;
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
