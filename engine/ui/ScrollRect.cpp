/*
 * Moves a content rectangle under a viewport by changing its anchored position. Measurements start
 * in Bounds2, which expresses both rectangles in the viewport's local space; the normalized
 * position and the limit offset are derived from them. Moves go through MoveContent, which raises
 * onValueChanged. OnBeginDrag records where the drag started, OnDrag places the content relative
 * to that, and LateUpdate brings it back inside its limits while no drag is held.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds2(Bounds& view, Bounds& content) const {
    RectTransform* vp = viewport();
    RectTransform* c = content_.get();
    if (!vp || !c) return false;
    Rect vr = vp->rect();
    view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    Vector3 corners[4];
    // All four corners are enclosed by a minimum and maximum, so a rotated content is measured by
    // its enclosing box.
    c->GetWorldCorners(corners);
    Vector2 lo = vp->InverseTransformPoint(corners[0]).xy(), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vector2 p = vp->InverseTransformPoint(corners[i]).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    content = {lo, hi};
    // A content smaller than the view is measured as if it filled it, placed by its pivot.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(view.size(), axis) - At(content.size(), axis);
        if (excess > 0.0f) {
            // With a view of 0 to 100, a content of 40 to 100 and pivot 1, the whole excess of 40
            // goes below and the content counts as 0 to 100.
            At(content.min, axis) -= excess * At(pivot, axis);
            At(content.max, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view, content;
    if (!Bounds2(view, content)) return 0.0f;
    float hidden = At(content.size(), axis) - At(view.size(), axis);
    if (hidden <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // With a view of 0 to 100 and a content of -50 to 250, 200 units are hidden and the result is
    // 50 / 200 = 0.25.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
    Bounds view, content;
    if (!Bounds2(view, content)) return;
    if (std::isnan(v)) return;
    float hidden = At(content.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedOnAxis: v = 0.25 with 200 hidden units puts the content's lower
    // edge 50 below the view's.
    float wantedMin = At(view.min, axis) - v * hidden;
    Vector2 anchored = content_->anchoredPosition();
    At(anchored, axis) += wantedMin - At(content.min, axis);
    MoveContent(anchored);
}

void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalizedOnAxis(0, v.x);
    SetNormalizedOnAxis(1, v.y);
}

void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // Tiny moves are dropped, so a zero correction after a drag step raises no extra event.
    if (std::fabs(now.x - anchored.x) < 0.001f && std::fabs(now.y - anchored.y) < 0.001f) return;
    c->setAnchoredPosition(anchored);
    onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::LimitOffset() const {
    Vector2 offset;
    Bounds view, content;
    if (movementType_ == MovementType::Unrestricted || !Bounds2(view, content)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        // Bounds2 has widened a small content to the view's size, so at most one edge leaves a
        // gap. A view starting at 0 and a content starting at 20 give -20.
        if (At(content.min, axis) > At(view.min, axis))
            At(offset, axis) = At(view.min, axis) - At(content.min, axis);
        else if (At(content.max, axis) < At(view.max, axis))
            At(offset, axis) = At(view.max, axis) - At(content.max, axis);
    }
    return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* vp = viewport();
    if (!isActiveAndEnabled() || !content_ || !vp) return;
    // From where the press began, so the content stays under the finger past the drag threshold.
    if (!vp->ScreenPointToLocal(e.pressPosition, pointerStartLocal_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
    onBeginDrag_.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* vp = viewport();
    if (!dragging_ || !isActiveAndEnabled() || !content_ || !vp) return;
    Vector2 local;
    if (!vp->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so errors do not
    // accumulate.
    Vector2 pos = contentStart_ + (local - pointerStartLocal_);
    Vector2 current = content_->anchoredPosition();
    if (!horizontal_) pos.x = current.x;
    if (!vertical_) pos.y = current.y;
    MoveContent(pos);
    Vector2 offset = LimitOffset();
    if (movementType_ == MovementType::Clamped) {
        MoveContent(content_->anchoredPosition() + offset);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag_.Invoke();
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !content_) return;
    Vector2 offset = LimitOffset();
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    Vector2 p = content_->anchoredPosition();
    if (movementType_ == MovementType::Clamped || elasticity_ <= 0.0f) {
        MoveContent(p + offset);
        return;
    }
    // With elasticity 0.1 and a 0.016 second frame, k is 0.16 and an offset of 50 shrinks by 8.
    // The clamp keeps a long frame from overshooting the limit.
    float k = math::Clamp01(Time::unscaledDeltaTime() / elasticity_);
    // A fraction of the rest would only approach the limit, so the last half unit is taken in one
    // step.
    if (std::fabs(offset.x) < 0.5f && std::fabs(offset.y) < 0.5f) k = 1.0f;
    MoveContent(p + offset * k);
}

}  // namespace engine
