/*
 * Moves a scroll view's content so that a chosen child comes into view. Awake finds the parts and
 * measures the view, Focus computes and applies the target, and HoldPlacement and ReleasePlacement
 * bracket the time the view's own movement type is replaced.
 */
#include "game/presentation/ScrollViewSnap.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

void ScrollViewSnap::Awake() {
    scrollView = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
    if (!scrollView) return;
    scrollContent = engine::Ref<engine::RectTransform>(scrollView->content());
    // Focus measures the content anew on each call but relies on this half size of the view, taken
    // once.
    if (auto* view = dynamic_cast<engine::RectTransform*>(transform()))
        scrollViewCenter = view->rect().size() / 2.0f;
    if (auto* c = scrollContent.get()) scrollContentCenter = c->rect().size() / 2.0f;
}

void ScrollViewSnap::Focus(int childIndex, bool tween, MoveType type) {
    engine::RectTransform* content = scrollContent.get();
    if (!content) {
        engine::Log::Warningf("ScrollViewSnap on '{}' has no content to move.", gameObject()->name());
        return;
    }
    if (childIndex < 0 || childIndex >= content->childCount()) {
        engine::Log::Warningf("ScrollViewSnap on '{}': no child {} to focus on.", gameObject()->name(),
                              childIndex);
        return;
    }
    engine::Transform* child = content->GetChild(childIndex);
    const engine::Vector3 contentPos = transform()->InverseTransformPoint(content->position());
    const engine::Vector3 childPos = transform()->InverseTransformPoint(child->position());
    const float dy = contentPos.y - childPos.y;
    const float dx = contentPos.x - childPos.x;
    const engine::Rect size = content->rect();

    engine::Vector3 target = content->localPosition();
    if (type != MoveType::HORIZONTAL) {
        const float limit = size.height - scrollViewCenter.y;
        target.y = std::fabs(dy) > limit ? limit : dy;
    }
    if (type != MoveType::VERTICAL) {
        // With content 1000 wide and a view 400 wide, the half view is 200 and the limit 800. A dx
        // of -50 becomes -200, -500 stays, and -900 becomes -800.
        const float limit = size.width - scrollViewCenter.x;
        target.x = dx;
        if (std::fabs(dx) < scrollViewCenter.x) target.x = -scrollViewCenter.x;
        if (std::fabs(dx) > limit) target.x = -limit;
    }
    target.z = 0.0f;
    HoldPlacement();
    if (tween)
        engine::Tweens::LocalMove(content, target, 0.2f);
    else
        content->setLocalPosition(target);
}

void ScrollViewSnap::HoldPlacement() {
    engine::ScrollRect* view = scrollView.get();
    if (!view) return;
    // The movement type is saved on the first focus only. A second focus before a drag would
    // otherwise save Unrestricted as the type to restore, and add the listener twice.
    if (!holding_) {
        heldMovement_ = view->movementType();
        holding_ = true;
        view->onBeginDrag().AddListener(this, &ScrollViewSnap::ReleasePlacement);
    }
    view->setMovementType(engine::ScrollRect::MovementType::Unrestricted);
}

void ScrollViewSnap::ReleasePlacement() {
    if (!holding_) return;
    holding_ = false;
    if (engine::ScrollRect* view = scrollView.get()) {
        view->onBeginDrag().RemoveListener(this, &ScrollViewSnap::ReleasePlacement);
        view->setMovementType(heldMovement_);
    }
}

// Gives the view its movement type back and removes the listener, which would otherwise still
// point at this component after its end.
void ScrollViewSnap::OnDestroy() {
    ReleasePlacement();
}
