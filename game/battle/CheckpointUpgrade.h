#pragma once
// The offer of a checkpoint NPC on a route: its screen sells a timed stat buff and a full heal.
// It sits next to the NPC's NPCController and is reached through the message "Interact"; when the
// screen closes the NPC goes back to IDLE and the knight runs on.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/StatData.h"

class CheckpointUpgrade : public CachedObject {
  public:
    enum class UpgradeCond : std::int32_t { Free = 0, Coin = 1, Ads = 2 };

    UpgradeCond upgradeCond = UpgradeCond::Coin;
    std::vector<StatData::ValuePlusType> statBonuses;

    /// Opens the checkpoint screen with this NPC's offer.
    void Interact();

    void OnDestroy() override;
    std::string_view typeName() const override { return "CheckpointUpgrade"; }

    ENGINE_FIELDS(CheckpointUpgrade, ENGINE_FIELD(upgradeCond) ENGINE_FIELD(statBonuses))

  private:
    void OnCheckpointUpgrade(bool isOpen);
};
