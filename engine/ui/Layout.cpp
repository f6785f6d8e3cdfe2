/*
 * Measures UI children and places them in rows, columns or grids. Property answers the minimum,
 * preferred or flexible size of one rectangle on one axis, and asks nested layout groups in turn,
 * so a measurement can descend through the tree. The groups' ApplyLayout turns such sizes, or
 * fixed cells, into positions and writes them with SetChildAlongAxis. Axis 0 is the width,
 * measured from the left, and axis 1 the height, measured from the top. Measuring changes nothing;
 * only ApplyLayout moves children, and LayoutRebuilder calls it for the groups under a root.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

bool IgnoresLayout(const GameObject* g) {
    for (LayoutElement* e : g->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}

enum class Kind { Min, Preferred, Flexible };

float Property(RectTransform* rt, int axis, Kind kind) {
    if (!rt) return 0.0f;
    GameObject* g = rt->gameObject();
    // Layout elements override (priority 1) where they give a value.
    float best = -1.0f;
    for (LayoutElement* e : g->GetComponents<LayoutElement>()) {
        if (!e->enabled()) continue;
        float v = kind == Kind::Min         ? (axis == 0 ? e->minWidth() : e->minHeight())
                  : kind == Kind::Preferred ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                                            : (axis == 0 ? e->flexibleWidth() : e->flexibleHeight());
        best = std::max(best, v);
    }
    // A negative value counts as not given, while 0 is a real override. With several elements the
    // largest value wins, and the components below are then not asked.
    if (best >= 0.0f) return best;
    float value = 0.0f;
    // Without an override the largest answer wins: an image of 64 beside a text of 80 gives 80.
    // Texts and images answer only for the preferred size, so their minimum and flexible sizes
    // stay 0.
    for (Component* c : g->components()) {
        auto* b = c->As<Behaviour>();
        if (!b || !b->enabled()) continue;
        float v = -1.0f;
        if (auto* t = c->As<Text>()) {
            if (kind == Kind::Preferred) v = axis == 0 ? t->preferredWidth() : t->preferredHeight();
        } else if (auto* img = c->As<Image>()) {
            if (kind == Kind::Preferred && img->sprite()) v = Axis(img->sprite()->size, axis);
        } else if (auto* lg = c->As<LayoutGroup>()) {
            v = kind == Kind::Min         ? lg->MinSize(axis)
                : kind == Kind::Preferred ? lg->PreferredSize(axis)
                                          : lg->FlexibleSize(axis);
        }
        value = std::max(value, v);
    }
    if (kind == Kind::Preferred) value = std::max(value, Property(rt, axis, Kind::Min));
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) {
    return Property(rt, axis, Kind::Min);
}
float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
    return Property(rt, axis, Kind::Preferred);
}
float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) {
    return Property(rt, axis, Kind::Flexible);
}

// Measuring and placing both start from this list, so an inactive or ignored child neither takes
// up space nor is moved. The order is that of the transform's children.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (rt && c->gameObject()->activeInHierarchy() && !IgnoresLayout(c->gameObject())) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment values run in rows of three. Value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
    // = 1, so 0.5 down.
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    float available = rt ? Axis(rt->rect().size(), axis) : 0.0f;
    float surplus = available - (requiredWithoutPadding + pad);
    float start = axis == 0 ? static_cast<float>(padding_.left) : static_cast<float>(padding_.top);
    // With a width of 200, padding of 10 on each side and 100 required, the surplus is 80 and
    // centring starts at 10 + 40 = 50. Content that is too large makes the surplus negative, so
    // centred content sticks out evenly on both sides.
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child,
                                                                                   int axis) const {
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    Sizes s;
    // A size the group doesn't control is the child's own: it serves as both minimum and
    // preferred, and the child's layout properties on this axis are not asked.
    if (!control) {
        s.min = s.preferred = Axis(child->sizeDelta(), axis);
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives each child at least one share of the spare space, and a child with a larger
    // flexible size keeps its larger share.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // True when the axis runs across the line of children: the width of a vertical group or the
    // height of a horizontal one. Sizes across take the largest child, sizes along add up.
    // Children of 50 and 30 with spacing 10 and total padding 20 need 70 across and 110 along.
    bool across = vertical_ != (axis == 1);
    Sizes t{pad, pad, 0.0f};
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        Sizes s = ChildSizes(c, axis);
        if (across) {
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing_;
            t.preferred += s.preferred + spacing_;
            t.flexible += s.flexible;
        }
    }
    // The loop adds a spacing after every child, so the one after the last is taken off.
    if (!across && !children.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    float size = Axis(rt->rect().size(), axis);
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    float align = AlignmentOnAxis(axis);
    bool across = vertical_ != (axis == 1);
    auto children = LayoutChildren();
    if (across) {
        float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* c : children) {
            Sizes s = ChildSizes(c, axis);
            // The child gets the inner space, but not less than its minimum. With inner 180,
            // minimum 20 and preferred 100, a child without a flexible size gets 100 and a
            // flexible one gets 180.
            float required = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(c, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is only aligned within the slot worked
                // out for it.
                float own = Axis(c->sizeDelta(), axis);
                SetChildAlongAxis(c, axis, start + (required - own) * align, own);
            }
        }
        return;
    }
    Sizes total = Totals(axis);
    float pos = axis == 0 ? static_cast<float>(padding_.left) : static_cast<float>(padding_.top);
    float flexMul = 0.0f;
    float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // With nothing flexible, the children move as one block by the alignment. StartOffset adds
        // the padding itself, so it is taken out of the total here.
        if (total.flexible == 0.0f)
            pos = StartOffset(axis,
                              total.preferred - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else
            flexMul = surplus / total.flexible;
    }
    // Between the total minimum and the total preferred size, all children grow by the same
    // fraction: with totals of 100 and 200, a size of 150 puts each halfway. Equal totals would
    // divide by zero, and then 0 serves.
    float lerp = total.min != total.preferred
                     ? math::Clamp01((size - total.min) / (total.preferred - total.min))
                     : 0.0f;
    for (RectTransform* c : children) {
        Sizes s = ChildSizes(c, axis);
        float childSize = math::Lerp(s.min, s.preferred, lerp) + s.flexible * flexMul;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize);
        } else {
            float own = Axis(c->sizeDelta(), axis);
            SetChildAlongAxis(c, axis, pos + (childSize - own) * align, own);
        }
        // The step is the slot, not the child's own size, so an uncontrolled child still uses up
        // its share.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    // Widths go first because a height can depend on them: a flexible grid child counts its rows
    // from the columns that fit its current width.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

int GridLayoutGroup::FlexibleColumns() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    float width = rt ? rt->rect().width : 0.0f;
    // Cells without extent would divide by zero. The huge count stands for no limit, and
    // ApplyLayout cuts it to the number of children.
    if (cellSize_.x + spacing_.x <= 0.0f) return 1 << 20;
    // Adding one spacing makes up for the last column having none after it: a width of 320 without
    // padding, with cells of 100 and spacing 10, fits 330 / 110 = 3. The small extra keeps
    // rounding from losing a column that fits exactly.
    return std::max(1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                   (cellSize_.x + spacing_.x))));
}

// Only the width of a flexible grid tells minimum from preferred: one column at least, a roughly
// square grid at best, so 7 cells prefer 3 columns. The height of a flexible grid follows from its
// current width.
float GridLayoutGroup::GridSize(int axis, bool min) const {
    int n = static_cast<int>(LayoutChildren().size());
    int count = 1;
    // Rounds up, so 7 cells in 3 columns take 3 rows.
    auto ceilDiv = [](int a, int b) { return b <= 0 ? a : (a + b - 1) / b; };
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount)
            count = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount)
            count = ceilDiv(n, constraintCount_);
        else
            count = min ? 1 : static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        return padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(count) - spacing_.x;
    }
    if (constraint_ == Constraint::FixedColumnCount)
        count = ceilDiv(n, constraintCount_);
    else if (constraint_ == Constraint::FixedRowCount)
        count = constraintCount_;
    else
        count = ceilDiv(n, FlexibleColumns());
    return padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(count) - spacing_.y;
}

void GridLayoutGroup::ApplyLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int countX = 1, countY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        countX = constraintCount_;
        countY = ceilDiv(n, countX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        countY = constraintCount_;
        countX = ceilDiv(n, countY);
    } else {
        countX = FlexibleColumns();
        float height = rt->rect().height;
        countY =
            cellSize_.y + spacing_.y <= 0.0f
                ? 1 << 20
                : std::max(1,
                           static_cast<int>(std::floor((height - padding_.vertical() + spacing_.y + 0.001f) /
                                                       (cellSize_.y + spacing_.y))));
    }
    // The corner value is split in two: its remainder by 2 picks left or right, its half picks top
    // or bottom, so 3 is the lower right.
    int cornerX = static_cast<int>(startCorner_) % 2, cornerY = static_cast<int>(startCorner_) / 2;
    int perMain, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        // The actual counts describe the block to be aligned, not all the cells that would fit.
        // With 7 children and 3 columns filled row by row, perMain is 3 and at most 3 rows count,
        // even where 10 would fit.
        perMain = std::min(countX, n);
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, ceilDiv(n, perMain));
    } else {
        perMain = std::min(countY, n);
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, ceilDiv(n, perMain));
    }
    float reqX = static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x;
    float reqY = static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y;
    float startX = StartOffset(0, reqX), startY = StartOffset(1, reqY);
    for (int i = 0; i < n; ++i) {
        // With perMain 3, child 5 goes to column 2, row 1 when filling rows, and to column 1, row
        // 2 when filling columns.
        int px = startAxis_ == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis_ == Axis::Horizontal ? i / perMain : i % perMain;
        // Starting from the right or the bottom mirrors the index within the block: column 2 of 3
        // becomes column 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        auto ci = static_cast<std::size_t>(i);
        SetChildAlongAxis(children[ci], 0, startX + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x);
        SetChildAlongAxis(children[ci], 1, startY + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    // A group reads its own rectangle when applied, so an enclosing group has to be applied before
    // a nested one for the size it gives to count.
    root->gameObject()->VisitTree(false, [](const GameObject& g) {
        for (LayoutGroup* lg : g.GetComponents<LayoutGroup>())
            if (lg->isActiveAndEnabled()) lg->ApplyLayout();
        return true;
    });
}

}  // namespace engine
