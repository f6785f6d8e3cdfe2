#pragma once
// Controls the player presses. `interactable` gates what a control does (a button's click, a
// toggle's flip, a slider's drag, an input field's focus); it never stops pointer events from
// reaching other handlers on the object. An enclosing CanvasGroup that is not interactable turns
// every control under it off as well.
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/registry/BoundCall.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Runs handlers bound in a template; a handler stored without a fixed argument gets `value`.
void InvokeBoundCalls(const std::vector<BoundCall>& calls, const Variant& value);

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    /// The flag and every enclosing canvas group agree that the control works.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    ENGINE_FIELDS_DECLARE(Selectable);

  private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    /// Raised by a click while the button is interactable.
    Event<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;
    ENGINE_FIELDS_DECLARE(Button);
    std::string_view typeName() const override { return "Button"; }

  private:
    Event<> onClick_;
    std::vector<BoundCall> onClickCalls_;  // bound in templates
};

/// A switch; its graphic (the check mark) is enabled while it is on.
/// A button that also reports a press held for `longPressDuration` unscaled seconds: the long
/// press fires once while the press is still held, and that press gives no click.
class LongPressButton : public Button {
  public:
    float longPressDuration = 0.9f;
    Event<>& onLongPress() { return onLongPress_; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    ENGINE_FIELDS_DECLARE(LongPressButton);
    std::string_view typeName() const override { return "LongPressButton"; }

  private:
    Event<> onLongPress_;
    std::vector<BoundCall> onLongPressCalls_;
    std::int64_t heldMicros_ = 0;
    bool held_ = false;
    bool fired_ = false;
};

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);
    Event<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& e) override;
    ENGINE_FIELDS_DECLARE(Toggle);
    std::string_view typeName() const override { return "Toggle"; }

  private:
    void UpdateGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Event<bool> onValueChanged_;
    std::vector<BoundCall> onValueChangedCalls_;
};

/// A value between a minimum and a maximum, set by pressing or dragging along the slider; the
/// fill and the handle follow it.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    /// Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    ENGINE_FIELDS_DECLARE(Slider);
    std::string_view typeName() const override { return "Slider"; }

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    Event<float> onValueChanged_;
    std::vector<BoundCall> onValueChangedCalls_;
};

}  // namespace engine
