#pragma once
// The level-up result panel. So far it carries the appearance controller of its knight figure,
// which the inventory dresses when equipment changes.
#include <string_view>

#include "game/battle/ArmourController.h"
#include "game/frame/Singleton.h"

class UIResult_LevelUp : public Singleton<UIResult_LevelUp> {
  public:
    /// The figure's appearance controller, found among the children; null when there is none.
    ArmourController* Armour() const { return GetComponentInChildren<ArmourController>(true); }

    std::string_view typeName() const override { return "UIResult_LevelUp"; }
};
