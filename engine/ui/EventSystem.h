#pragma once
// Pointer dispatch, run in the frame's input phase over the pointer events of the frame, in
// arrival order. The hit is the topmost raycast target in draw order (canvas order, then
// hierarchy); a full-screen graphic with no handler therefore swallows what is under it. An event
// goes to the first object from the hit upwards that handles it, and there to every enabled
// handler on that object, whatever a button's interactable flag says (only a click is gated, by
// the button itself). Enter and exit go to every object along the hovered chain that changes.
// Once a press moves past the drag threshold, the object that takes drags (from the hit upwards)
// begins a drag; when that is not the pressed object (a scroll view around a button), the pressed
// object gets its up event at once, marked as a drag, and no click follows.
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventSystem : public Service {
  public:
    void OnPhase(Phase p) override;

    /// The topmost raycast target's object under a screen point, or nullptr.
    GameObject* RaycastTop(Vector2 screen);
    /// True when the pointer is over a UI raycast target.
    bool IsPointerOverGameObject();
    /// The object holding the selection (input focus), or nullptr.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Moves the selection, telling the old object it is deselected and the new one it is selected.
    void SetSelectedGameObject(GameObject* g);
    /// Pixels a press must move before it becomes a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(float px) { dragThreshold_ = px; }
    /// Off: pointer events are not dispatched.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    /// The runtime's event system; added on first use when Boot did not add it.
    static EventSystem& Get();

  private:
    void Process(const PointerEvent& e);
    void Press(GameObject* hit);
    void Release(GameObject* hit);
    void DragStep();
    void HoverTo(GameObject* hit);

    PointerEventData data_;
    bool pressed_ = false;
    std::vector<Ref<GameObject>> hoverChain_;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10.0f;
    bool enabled_ = true;
};

}  // namespace engine
