#pragma once
// The checkpoint screen: a stat buff and a full heal for coins, and a close button. It slides in
// on enabling and out on disabling and reports both through onCheckpointUpgrade. With the Free and
// Ads conditions the buttons only record what was asked; nothing grants those yet.
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "game/battle/CheckpointUpgrade.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/StatData.h"

class UICheckpointUpgrade : public Singleton<UICheckpointUpgrade> {
  public:
    static constexpr float kShownX = 0.0f;
    static constexpr float kHiddenX = 1000.0f;

    engine::Event<bool> onCheckpointUpgrade;
    int buffUpCost = 100;
    int regenHpCost = 150;
    CheckpointUpgrade::UpgradeCond upgradeCond = CheckpointUpgrade::UpgradeCond::Coin;
    std::vector<StatData::ValuePlus> statBonuses;
    bool adIsOpen = false;
    bool buffUpAfterAds = false;
    bool regenAfterAds = false;
    /// The price labels, filled when the screen opens.
    engine::Ref<engine::Text> buffUpCostText;
    engine::Ref<engine::Text> regenHpCostText;

    void OnBtn_BuffUp();
    void OnBtn_RegenHp();
    void OnBtn_Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UICheckpointUpgrade"; }

    ENGINE_FIELDS(UICheckpointUpgrade, ENGINE_FIELD(buffUpCost) ENGINE_FIELD(regenHpCost)
                                           ENGINE_FIELD(buffUpCostText) ENGINE_FIELD(regenHpCostText))

  private:
    bool Pay(int cost);
};
