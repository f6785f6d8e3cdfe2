#pragma once
// A floating stat bonus on the route. Pooled: each switches itself off when made; a stage batch
// switches a free one on with its bonuses, and its switching on moves the script to the next batch.
#include <string_view>
#include <vector>

#include "game/frame/CachedObject.h"
#include "game/playerdata/StatData.h"

class StatBonusController : public CachedObject {
  public:
    std::vector<StatData::ValuePlus> statBonuses;

    /// Every pooled stat bonus, in creation order; none before the first one is made.
    static std::vector<engine::Ref<StatBonusController>>* statBonusComps();
    /// Switches the first free one on, then gives it the bonuses; nothing when none is free.
    static StatBonusController* Spawn(const std::vector<StatData::ValuePlus>& bonuses);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "StatBonusController"; }
};
