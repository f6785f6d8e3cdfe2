#pragma once
// The treasure screen that shows a chest's contents. So far it carries what the battle's chest
// needs: the box's look set before it is switched on, its contents, and its close, which empties
// the chest and, in a battle, moves the result on to the loot.
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UITreasureController : public Singleton<UITreasureController> {
  public:
    std::string boxVisual;
    bool isTreasure = false;
    std::vector<ItemData::SimpleItem> items;
    /// Raised once the box has closed; openers subscribe to go on after it.
    engine::Event<> closedCallback;

    /// The box's look, set before the screen is switched on.
    void SetBoxVisual(const std::string& visualName, bool treasure);
    void SetItems(std::vector<ItemData::SimpleItem> contents);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UITreasureController"; }

  private:
    bool opened_ = false;
};
