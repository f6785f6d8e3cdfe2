/*
 * Derives a UI rectangle's size and anchored position from its parent's rectangle and its own
 * anchors, pivot and size delta. None of these results is cached: rect() asks the parent, which
 * asks its own parent, so a change higher up shows at once. Because the stored position is local,
 * edits to anchors, pivot or size run inside KeepingChildren, which writes the descendants'
 * anchored positions back afterwards.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Walks the whole subtree, not just direct children, since stretched descendants change size too.
// Plain transforms are passed through but not saved, and a parent is listed before its children.
void CollectAnchored(const Transform* t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* c : t->children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(c)) out.emplace_back(rt, rt->anchoredPosition());
        CollectAnchored(c, out);
    }
}
}  // namespace

// Runs a change while holding the anchored positions of all descendants. Say a parent with a
// centred pivot grows from 100 to 200 wide, and a child is anchored to its right edge at -10: the
// child's local x goes from 40 (50 - 10) to 90 (100 - 10). The change must not destroy
// descendants, as plain pointers to them are held across it.
template <class F>
void RectTransform::KeepingChildren(F&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> saved;
    CollectAnchored(this, saved);
    const Rect before = rect();
    change();
    for (auto& [rt, pos] : saved) rt->setAnchoredPosition(pos);
    // rect() reflects size and pivot only, so a change that merely moves the rectangle does not
    // mark the layout dirty.
    if (!(rect() == before)) UiRenderer::MarkLayoutDirty();
}

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

// The point anchored positions are measured from, in the parent's local space. The pivot picks a
// spot between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4, which in a parent 200
// wide with a centred pivot is -100 + 80 = -20.
Vector2 RectTransform::referencePoint() const {
    Rect pr = parentRect();
    Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2{pr.x, pr.y} + Mul(pr.size(), a);
}

// sizeDelta_ is added to the span between the anchors. With anchors 0 and 1 in a parent 200 wide,
// a delta of -20 gives a width of 180; when the anchors coincide, the delta is the size itself.
Rect RectTransform::rect() const {
    Vector2 size = Mul(parentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    return localPosition().xy() - referencePoint();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    Vector2 p = referencePoint() + v;
    setLocalPosition({p.x, p.y, localPosition().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    Vector2 p = referencePoint() + v.xy();
    setLocalPosition({p.x, p.y, v.z});
}

void RectTransform::setAnchorMin(Vector2 v) {
    KeepingChildren([&] {
        // Read before the anchor changes, because the reference point moves with it. The other
        // setters below keep the same order.
        Vector2 a = anchoredPosition();
        anchorMin_ = v;
        setAnchoredPosition(a);
    });
}

void RectTransform::setAnchorMax(Vector2 v) {
    KeepingChildren([&] {
        Vector2 a = anchoredPosition();
        anchorMax_ = v;
        setAnchoredPosition(a);
    });
}

void RectTransform::setPivot(Vector2 v) {
    KeepingChildren([&] {
        Vector2 a = anchoredPosition();
        pivot_ = v;
        setAnchoredPosition(a);
    });
}

void RectTransform::setSizeDelta(Vector2 v) {
    // Setting the same size again skips the subtree walk and leaves the layout unmarked.
    if (v == sizeDelta_) return;
    KeepingChildren([&] {
        Vector2 a = anchoredPosition();
        sizeDelta_ = v;
        setAnchoredPosition(a);
    });
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With anchored position 10,
// delta 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives delta 80
// and position 20, so the maximum is still 20 + 40 = 60.
void RectTransform::setOffsetMin(Vector2 v) {
    KeepingChildren([&] {
        Vector2 offset = v - offsetMin();
        Vector2 a = anchoredPosition() + Mul(offset, Vector2::one() - pivot_);
        sizeDelta_ -= offset;
        setAnchoredPosition(a);
    });
}

void RectTransform::setOffsetMax(Vector2 v) {
    KeepingChildren([&] {
        Vector2 offset = v - offsetMax();
        Vector2 a = anchoredPosition() + Mul(offset, pivot_);
        sizeDelta_ += offset;
        setAnchoredPosition(a);
    });
}

// Solves rect()'s size formula for the delta: a width of 150 under full-width anchors in a parent
// of 200 needs a delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = parentRect().size();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(sd);
}

// Changes only the axis the edge lies on. From the right or top the position is negative: inset
// 10, size 50 and pivot 0.5 give -10 - 25 = -35, which puts the far side 10 inside the parent's
// edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    KeepingChildren([&] {
        Vector2 a = anchoredPosition();
        if (horizontal) {
            anchorMin_.x = anchorMax_.x = anchor;
            sizeDelta_.x = size;
            a.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
        } else {
            anchorMin_.y = anchorMax_.y = anchor;
            sizeDelta_.y = size;
            a.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
        }
        setAnchoredPosition(a);
    });
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0.0f});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0.0f});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0.0f});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Vector3 s = lossyScale();
    // A zero scale flattens the rectangle and has no inverse; local is then left untouched.
    if (s.x == 0.0f || s.y == 0.0f) return false;
    local = InverseTransformPoint({screen.x, screen.y, 0.0f}).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
