#include "game/battle/UIProjectileIndicator.h"

#include "engine/tween/Tweens.h"

void UIProjectileIndicator::StopInstantly() {
    if (!initiated) return;  // still in its hidden pose from creation
    const bool wasOpen = enabled();
    setEnabled(false);
    // The close just started a slide; it ends here instead.
    if (engine::GameObject* c = hideUI.target.get()) engine::Tweens::KillTarget(c->transform());
    hideUI.executeStatic();
    if (wasOpen) OnCloseEvent();
}
