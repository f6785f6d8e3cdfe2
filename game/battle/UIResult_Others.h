#pragma once
// The result screen's loot panel. So far it keeps the route's collected stacks it is handed.
#include <memory>
#include <string_view>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UIResult_Others : public Singleton<UIResult_Others> {
  public:
    std::vector<std::shared_ptr<ItemData::SimpleItem>> collectedLoots;

    /// Copies the collected stacks into collectedLoots, replacing what it held.
    void SetCollectedLoots(const std::vector<std::shared_ptr<ItemData::SimpleItem>>& items) {
        collectedLoots = items;
    }

    std::string_view typeName() const override { return "UIResult_Others"; }
};
