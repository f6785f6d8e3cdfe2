#pragma once
// The equip animation over a dimmed screen. So far it carries the appearance controller of its
// knight figure, which the inventory dresses when a piece is put on.
#include <string_view>

#include "game/battle/ArmourController.h"
#include "game/frame/Singleton.h"

class UIItemEquippedAnim : public Singleton<UIItemEquippedAnim> {
  public:
    /// The figure's appearance controller, found among the children; null when there is none.
    ArmourController* armour() const { return GetComponentInChildren<ArmourController>(true); }

    std::string_view typeName() const override { return "UIItemEquippedAnim"; }
};
