/*
 * Sizes rectangles to the ones they follow, singly or for a whole subtree.
 */
#include "game/presentation/RectResizer.h"

#include "engine/core/GameObject.h"

void RectResizer::Init() {
    engine::RectTransform* follow = rectToFollow.get();
    engine::RectTransform* own = cachedRectTransform();
    if (!follow || !own) return;
    const engine::Vector2 f = follow->rect().size();
    const engine::Vector2 o = own->rect().size();
    // An axis that is not modified gets its own current size written back. With the default margin
    // of 100 by 0, a followed rectangle of 300 by 40 gives 400 by 40.
    const float w = modifyWidth ? f.x + defaultMargin.x : o.x;
    const float h = modifyHeight ? f.y + defaultMargin.y : o.y;
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

namespace ScHelper {
void FindAndResizeRT(const engine::Component* mono) {
    if (!mono || !mono->gameObject()) return;
    for (RectResizer* r : mono->gameObject()->GetComponentsInChildren<RectResizer>(true)) r->Init();
}
}  // namespace ScHelper
