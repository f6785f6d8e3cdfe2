#pragma once
// Ends a delivery once the knight is back in town: the post-delivery line, the count, and the
// reward. The reward stacks enter the inventory as soon as the delivery is ended, before its
// record is cleared and the game saved, so a crash during the line or the box reveal loses
// nothing; the reveal only shows the box's stacks, and its close just returns the board NPC to
// idle. Main thread; the line and the reveal continue through their close callbacks.
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class DeliveryController : public Singleton<DeliveryController> {
  public:
    bool isTreasure = false;
    std::vector<ItemData::SimpleItem> rewardItems;
    std::string treasureBoxTier;

    const std::vector<ItemData::SimpleItem>& Rewards() const { return rewardItems; }

    /// A current delivery with a name exists.
    static bool HasValidQuest();
    /// Ends the current delivery (town arrival, unless the route was lost).
    void CheckReward();
    /// Reveals the reward's box stacks, or goes straight on when there is no box.
    void CheckTreasure();
    /// The reward's end: forgets the stacks (already given) and returns the board NPC to idle.
    void AddRemainingRewards();
    /// The post-delivery line closed.
    void DialogueComplete();

    std::string_view typeName() const override { return "DeliveryController"; }

    ENGINE_FIELDS(DeliveryController, ENGINE_FIELD(isTreasure) ENGINE_FIELD(treasureBoxTier))
};
