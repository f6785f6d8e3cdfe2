/*
 * Builds draw commands from a graphic's transform and colour. A Populate override can start from
 * BaseCommand, whose rectangle comes from ScreenRectUnrotated, adjust the result and hand it to
 * UiDrawContext::Add, which stamps layer, order and clip and queues it in the shared DrawList.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiDrawContext::Add(DrawCommand c) const {
    c.layer = layer;
    c.order = order;
    if (hasClip) {
        if (c.hasClip) {
            // A command with its own clip keeps only the overlap: x 0..100 and 60..160 leave x 60,
            // width 40. Clips that don't meet give width or height 0, an empty clip rather than
            // none.
            float x0 = std::max(c.clip.x, clip.x), y0 = std::max(c.clip.y, clip.y);
            float x1 = std::min(c.clip.xMax(), clip.xMax()), y1 = std::min(c.clip.yMax(), clip.yMax());
            c.clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        } else {
            c.clip = clip;
        }
        c.hasClip = true;
    }
    DrawList::Get().Add(std::move(c));
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

Rect Graphic::ScreenRectUnrotated() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // The centre takes the full transform, so turning about an off-centre pivot still moves it;
    // only the size leaves rotation out.
    Vector3 centre = rt->TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    Vector3 s = rt->lossyScale();
    float w = r.width * std::fabs(s.x), h = r.height * std::fabs(s.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

DrawCommand Graphic::BaseCommand(const UiDrawContext& ctx, DrawKind kind) const {
    DrawCommand c;
    c.kind = kind;
    c.screenRect = ScreenRectUnrotated();
    c.color = color_;
    c.color.a *= ctx.groupAlpha;
    if (RectTransform* rt = rectTransform()) {
        c.rotation = rt->rotation();
        c.flipX = rt->lossyScale().x < 0.0f;
    }
    return c;
}

}  // namespace engine
