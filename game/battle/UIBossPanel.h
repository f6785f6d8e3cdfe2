#pragma once
// The boss health panel of the battle HUD, a panel that opens and closes on its own. So far it is
// only the panel: the battle pause closes it before the knight leaves a route.
#include <string_view>

#include "game/presentation/UISingleton.h"

class UIBossPanel : public UISingleton<UIBossPanel> {
  public:
    std::string_view typeName() const override { return "UIBossPanel"; }
};
