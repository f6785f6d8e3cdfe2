#pragma once
// Brings one child of a scroll view's content into view by moving the content (0.2 s with tween,
// scaled, else at once). The offsets are measured in the view's own space; the vertical move is
// held to the content's height less half the view, the horizontal one kept between half the view
// and the content's width less half the view. An axis the call does not move keeps its place.
// The scroll view would spring a placed content back inside its bounds at once, undoing the
// focus, so a focus holds the view's pull-back off until the player next drags the view.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/CachedObject.h"

class ScrollViewSnap : public CachedObject {
  public:
    enum class MoveType : std::int32_t { BOTH = 0, VERTICAL = 1, HORIZONTAL = 2 };

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Vector2 scrollViewCenter{};
    engine::Vector2 scrollContentCenter{};

    /// Brings child childIndex into view vertically.
    void FocusOnChildVertical(int childIndex, bool tween) { Focus(childIndex, tween, MoveType::VERTICAL); }
    /// Brings child childIndex into view horizontally.
    void FocusOnChildHorizontal(int childIndex, bool tween) {
        Focus(childIndex, tween, MoveType::HORIZONTAL);
    }
    /// Brings child childIndex into view on both axes.
    void FocusOnChild(int childIndex, bool tween) { Focus(childIndex, tween, MoveType::BOTH); }

    void Awake() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "ScrollViewSnap"; }

  private:
    void Focus(int childIndex, bool tween, MoveType type);
    void HoldPlacement();
    void ReleasePlacement();

    bool holding_ = false;
    engine::ScrollRect::MovementType heldMovement_ = engine::ScrollRect::MovementType::Elastic;
};
