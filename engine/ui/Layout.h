/*
 * Declares the components that arrange UI children, plus static helpers for asking a rectangle's
 * layout sizes and for laying out a subtree at once. Every size query takes an axis, 0 for width
 * and 1 for height, and a group answers the same three queries (minimum, preferred, flexible)
 * about itself, which is what lets groups nest. The row and column groups draw all three answers
 * from Totals; the grid draws minimum and preferred from GridSize. A setter stores its value and
 * marks the layout dirty, even when the value is unchanged, and never calls ApplyLayout itself, so
 * rectangles keep their old places until a layout pass runs.
 */
#pragma once
// Automatic layout. A layout group places its active children (those not marked ignoreLayout)
// along a row, a column or a grid, sizing them when it controls their size. Sizes come from the
// children's layout properties: a LayoutElement's values win where set (>= 0), else the largest
// a text, image or nested group offers. The UI renderer applies every group top-down before pointer
// dispatch and before drawing when something layout reads has changed (the setters here tell it);
// ForceRebuildLayoutImmediate applies one subtree now.
#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class RectTransform;

// Per-object layout settings that override what the object's other components offer. A size of -1
// means "not set", while 0 is a real value: with a text asking for 80, a preferred width of 0
// yields 0, and -1 lets the 80 through.
class LayoutElement : public Behaviour {
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool on) {
        ignoreLayout_ = on;
        UiRenderer::MarkLayoutDirty();
    }
    float minWidth() const { return minWidth_; }
    void setMinWidth(float v) {
        minWidth_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    float minHeight() const { return minHeight_; }
    void setMinHeight(float v) {
        minHeight_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    float preferredWidth() const { return preferredWidth_; }
    void setPreferredWidth(float v) {
        preferredWidth_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    float preferredHeight() const { return preferredHeight_; }
    void setPreferredHeight(float v) {
        preferredHeight_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    float flexibleWidth() const { return flexibleWidth_; }
    void setFlexibleWidth(float v) {
        flexibleWidth_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    float flexibleHeight() const { return flexibleHeight_; }
    void setFlexibleHeight(float v) {
        flexibleHeight_ = v;
        UiRenderer::MarkLayoutDirty();
    }
    ENGINE_FIELDS_DECLARE(LayoutElement);
    std::string_view typeName() const override { return "LayoutElement"; }

  private:
    // Off by default, so adding this component just to set a size leaves the object in its group's
    // flow.
    bool ignoreLayout_ = false;
    // All six sizes start negative, so a fresh element overrides nothing until a setter or a
    // loaded field gives it a value of 0 or more.
    float minWidth_ = -1.0f, minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

// Whole-number margins for the four sides. The sums are made as integers and then converted, so
// left 10 and right 15 give a horizontal() of 25.0.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return static_cast<float>(left + right); }
    float vertical() const { return static_cast<float>(top + bottom); }
};

// Base of the row, column and grid groups. It holds the padding and alignment they share and
// leaves placement and the three size queries to the derived class.
class LayoutGroup : public Behaviour {
  public:
    // Returns a copy: changing a side of the result does nothing to the group until it is handed
    // back through setPadding.
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset p) {
        padding_ = p;
        UiRenderer::MarkLayoutDirty();
    }
    // The per-side accessors replace one side and leave the other three as they are, with no need
    // to read and write the whole padding.
    int paddingLeft() const { return padding_.left; }
    void setPaddingLeft(int v) {
        padding_.left = v;
        UiRenderer::MarkLayoutDirty();
    }
    int paddingRight() const { return padding_.right; }
    void setPaddingRight(int v) {
        padding_.right = v;
        UiRenderer::MarkLayoutDirty();
    }
    int paddingTop() const { return padding_.top; }
    void setPaddingTop(int v) {
        padding_.top = v;
        UiRenderer::MarkLayoutDirty();
    }
    int paddingBottom() const { return padding_.bottom; }
    void setPaddingBottom(int v) {
        padding_.bottom = v;
        UiRenderer::MarkLayoutDirty();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        UiRenderer::MarkLayoutDirty();
    }

    /// Places (and sizes) the children now.
    virtual void ApplyLayout() = 0;
    /// Sizes the group asks for along an axis (0 horizontal, 1 vertical).
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int axis) = 0;

  protected:
    // Hands back a fresh vector of plain pointers that own nothing, so use it within one pass and
    // do not keep it across changes to the hierarchy.
    std::vector<RectTransform*> LayoutChildren() const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Static, so it knows nothing of the group's padding or alignment: the caller must already
    // have worked them into pos and size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    // Derived classes can reach this and childAlignment_ directly, but a direct write does not
    // mark the layout dirty; changes should go through the setters.
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

/// Shared by the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        UiRenderer::MarkLayoutDirty();
    }
    bool childControlWidth() const { return controlWidth_; }
    void setChildControlWidth(bool on) {
        controlWidth_ = on;
        UiRenderer::MarkLayoutDirty();
    }
    bool childControlHeight() const { return controlHeight_; }
    void setChildControlHeight(bool on) {
        controlHeight_ = on;
        UiRenderer::MarkLayoutDirty();
    }
    bool childForceExpandWidth() const { return expandWidth_; }
    void setChildForceExpandWidth(bool on) {
        expandWidth_ = on;
        UiRenderer::MarkLayoutDirty();
    }
    bool childForceExpandHeight() const { return expandHeight_; }
    void setChildForceExpandHeight(bool on) {
        expandHeight_ = on;
        UiRenderer::MarkLayoutDirty();
    }

    void ApplyLayout() override;
    // Each of these three queries runs Totals afresh and picks one field. Nothing is cached, so
    // the answer cannot go stale, but asking for all three does the work three times.
    float MinSize(int axis) override { return Totals(axis).min; }
    float PreferredSize(int axis) override { return Totals(axis).preferred; }
    float FlexibleSize(int axis) override { return Totals(axis).flexible; }

  protected:
    // Protected, so only a derived class can choose the direction.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    // The three sizes along one axis travel together, both for a single child (ChildSizes) and for
    // the whole group (Totals).
    struct Sizes {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;
    void SetChildrenAlongAxis(int axis);

    // True for a column, false for a row. Set by the constructor, and there is no setter, so a
    // group keeps its direction for life.
    bool vertical_;
    float spacing_ = 0.0f;
    // Control and expansion are separate switches for each axis, and all four start on.
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
};

// A row: it only passes false for the direction and supplies its own field list and type name; the
// behaviour is in the base.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    ENGINE_FIELDS_DECLARE(HorizontalLayoutGroup);
    std::string_view typeName() const override { return "HorizontalLayoutGroup"; }
};

// A column: the same base with the direction set to true.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    ENGINE_FIELDS_DECLARE(VerticalLayoutGroup);
    std::string_view typeName() const override { return "VerticalLayoutGroup"; }
};

// Lays children out in cells of one shared size, cellSize, instead of asking for a size per child.
// Its spacing is a vector, with separate horizontal and vertical gaps, where a row or column has a
// single number.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 s) {
        cellSize_ = s;
        UiRenderer::MarkLayoutDirty();
    }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 s) {
        spacing_ = s;
        UiRenderer::MarkLayoutDirty();
    }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) {
        startCorner_ = c;
        UiRenderer::MarkLayoutDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) {
        startAxis_ = a;
        UiRenderer::MarkLayoutDirty();
    }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint c) {
        constraint_ = c;
        UiRenderer::MarkLayoutDirty();
    }
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n) {
        // Counts below 1 are raised to 1, so setConstraintCount(0) and setConstraintCount(-3) both
        // store 1 and a grid never gets zero columns or rows through this setter.
        constraintCount_ = n < 1 ? 1 : n;
        UiRenderer::MarkLayoutDirty();
    }

    void ApplyLayout() override;
    // Both queries share one calculation, and the flag selects the minimum (true) or the preferred
    // size (false).
    float MinSize(int axis) override { return GridSize(axis, true); }
    float PreferredSize(int axis) override { return GridSize(axis, false); }
    // The same -1 on either axis, the value LayoutElement uses for an unset size: a grid makes no
    // flexible request of its own.
    float FlexibleSize(int) override { return -1.0f; }
    ENGINE_FIELDS_DECLARE(GridLayoutGroup);
    std::string_view typeName() const override { return "GridLayoutGroup"; }

  private:
    float GridSize(int axis, bool min) const;
    int FlexibleColumns() const;

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

/// The layout sizes of any rectangle, read from its components.
class LayoutUtility {
  public:
    // Takes the axis as a plain number, 0 for width and 1 for height, as the two shorthands below
    // show.
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);
    static float GetFlexibleSize(RectTransform* rt, int axis);
    static float GetPreferredWidth(RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(RectTransform* rt) { return GetPreferredSize(rt, 1); }
};

// For code that must read positions or sizes right after changing them, since the setters only
// mark the layout dirty.
class LayoutRebuilder {
  public:
    /// Applies every layout group in the subtree now, parents first.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
