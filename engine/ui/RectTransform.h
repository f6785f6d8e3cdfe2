#pragma once
// The rectangle of a UI object inside its parent's rectangle. The stored truth is the local
// position (so tweens that move it work as on any transform); the anchored position is the pivot's
// offset from the anchor reference point, derived from it. When a rectangle's size changes, its
// children keep their anchored positions, as a canvas keeps its layout when the window resizes.
// Under an overlay canvas the world space is screen pixels, origin bottom-left.
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    /// Moves the pivot, keeping the anchored position (the rectangle moves).
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    /// Lower-left corner's offset from the lower-left anchor.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    /// Upper-right corner's offset from the upper-right anchor.
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    /// The rectangle in local space (its origin is the pivot).
    Rect rect() const;
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent and places the rectangle `inset` from it (layout groups).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// The screen rectangle holding the four world corners.
    Rect screenRect() const;
    /// Screen point to a point in this rectangle's local space; false when it cannot be mapped.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    /// True when the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    std::string_view typeName() const override { return "RectTransform"; }

  private:
    Rect parentRect() const;
    Vector2 referencePoint() const;
    template <class F>
    void KeepingChildren(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
