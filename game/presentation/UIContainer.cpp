/*
 * Passes the current local position through a display record and tweens to the result, on enable
 * and on disable.
 */
#include "game/presentation/UIContainer.h"

#include "engine/tween/Tweens.h"

// With pos (5, 9, 0) and only useY set, (100, 200, 0) becomes (100, 9, 0).
engine::Vector3 UIContainer::Display::GetPos(engine::Vector3 current) const {
    if (useX) current.x = pos.x;
    if (useY) current.y = pos.y;
    if (useZ) current.z = pos.z;
    return current;
}

void UIContainer::MoveTo(const Display& display) {
    engine::Transform* t = cachedTransform();
    if (!t) return;
    engine::Tweens::LocalMove(t, display.GetPos(t->localPosition()), display.tweenTime).SetEase(display.ease);
}

void UIContainer::OnEnable() {
    MoveTo(showDisplay);
}

void UIContainer::OnDisable() {
    MoveTo(hideDisplay);
}
