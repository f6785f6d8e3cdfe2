#pragma once
// The battle HUD's warning of a projectile coming in from off screen, a panel that opens and
// closes on its own. So far it carries the instant stop the battle pause uses when the player
// leaves a route: the warning is closed and put at its hidden place at once, with no slide.
#include <string_view>

#include "game/presentation/UIObjectBase.h"

class UIProjectileIndicator : public UIObjectBase {
  public:
    /// Closes the warning and snaps it to its hidden place at once.
    void StopInstantly();

    std::string_view typeName() const override { return "UIProjectileIndicator"; }
};
