#pragma once
// A scroll view: dragging moves its content inside the viewport along the allowed axes. The
// normalized position is 0 at the content's left or bottom edge and 1 at its right or top edge;
// values outside 0..1 are kept as set. Clamped movement keeps the content inside its limits, also
// while dragging; elastic movement lets a drag overshoot and springs back over about `elasticity`
// seconds of unscaled time once no drag holds it; unrestricted movement never pulls back.
// Content and viewport are assumed to share a scale, as scroll views are built.
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/registry/BoundCall.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
    /// The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float s) { elasticity_ = s; }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }
    /// Raised with the normalized position whenever the content moves.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }
    Event<>& onBeginDrag() { return onBeginDrag_; }
    Event<>& onEndDrag() { return onEndDrag_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    ENGINE_FIELDS_DECLARE(ScrollRect);
    std::string_view typeName() const override { return "ScrollRect"; }

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    bool Bounds2(Bounds& view, Bounds& content) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float v);
    /// How far the content must move to sit inside its limits.
    Vector2 LimitOffset() const;
    void MoveContent(Vector2 anchored);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool dragging_ = false;
    Vector2 pointerStartLocal_, contentStart_;
    Event<Vector2> onValueChanged_;
    Event<> onBeginDrag_, onEndDrag_;
};

}  // namespace engine
