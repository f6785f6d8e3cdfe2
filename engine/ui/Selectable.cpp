/*
 * Turns pointer events into clicks, long presses, switch flips and slider values. Clicks and
 * slider drags take effect only while the control is active and interactable, whereas Selectable's
 * pressed and inside flags follow the pointer regardless. Changes that notify go through
 * Toggle::setIsOn or Slider::Set, which store the value and refresh the visuals first, then run
 * the event's listeners and last the calls bound in templates.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void InvokeBoundCalls(const std::vector<BoundCall>& calls, const Variant& value) {
    for (const BoundCall& c : calls) {
        if (std::holds_alternative<std::monostate>(c.argument)) {
            // The value goes into a copy, so the stored call keeps its empty argument and receives
            // the new value next time as well.
            BoundCall dynamic = c;
            dynamic.argument = value;
            dynamic.Invoke();
        } else {
            c.Invoke();
        }
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}
RectTransform* Selectable::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}
void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
    InvokeBoundCalls(onClickCalls_, {});
}

void Toggle::setIsOn(bool on) {
    // Without this return, a listener that sets the same value again would start another round of
    // notifications.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(isOn_);
    InvokeBoundCalls(onValueChangedCalls_, isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void LongPressButton::OnPointerDown(PointerEventData& e) {
    Button::OnPointerDown(e);
    held_ = true;
    fired_ = false;
    heldMicros_ = 0;
}

void LongPressButton::OnPointerUp(PointerEventData& e) {
    Button::OnPointerUp(e);
    // fired_ stays set on release, so a click that arrives afterwards is still recognised as part
    // of the long press and swallowed.
    held_ = false;
}

void LongPressButton::OnPointerClick(PointerEventData& e) {
    if (fired_) {
        fired_ = false;  // the long press was this press's answer
        return;
    }
    Button::OnPointerClick(e);
}

void LongPressButton::Update() {
    if (!held_ || fired_) return;
    heldMicros_ += Time::unscaledDeltaMicros();
    // Time keeps adding up while the button is not interactable, so a press still held when it
    // becomes interactable again can fire at once.
    if (heldMicros_ < Time::ToMicros(longPressDuration) || !IsInteractable()) return;
    // Set before the listeners run, so later updates of the same press return early.
    fired_ = true;
    onLongPress_.Invoke();
    InvokeBoundCalls(onLongPressCalls_, {});
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    // Passing the value through Set again fits it to the new range: with 0 to 10 and value 2, a
    // minimum of 5 gives 5 and raises the event. Set the range before the value, or the value is
    // clamped to the old one.
    Set(value_, true);
}
void Slider::setMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::setValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::setDirection(Slider::Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::setFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::setHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : math::Clamp01((value_ - min_) / (max_ - min_));
}
void Slider::setNormalizedValue(float n) {
    Set(math::Lerp(min_, max_, math::Clamp01(n)), true);
}

void Slider::Set(float v, bool notify) {
    // The limits are sorted because a reversed range is allowed: with min 10 and max 0 the value
    // still lies in 0 to 10, and normalizedValue is 0 at 10.
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    if (std::isnan(v)) v = lo;
    float nv = math::Clamp(v, lo, hi);
    if (whole_) nv = std::round(nv);
    // Compared after clamping and rounding, so a whole-number slider moved from 2.1 to 2.4 stays
    // at 2 and notifies nobody.
    bool changed = nv != value_;
    value_ = nv;
    // Refreshed even when the value is unchanged, since a new range moves the fill and the handle
    // too.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged_.Invoke(value_);
        InvokeBoundCalls(onValueChangedCalls_, value_);
    }
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (RectTransform* f = fill_.get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // Refers to the one anchor edge that moves. RightToLeft at n = 0.3 sets lo.x to 0.7, so
        // the fill covers 0.7 to 1.
        float& a = vertical ? (reverse ? lo.y : hi.y) : (reverse ? lo.x : hi.x);
        a = reverse ? 1.0f - n : n;
        f->setAnchorMin(lo);
        f->setAnchorMax(hi);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        float p = reverse ? 1.0f - n : n;
        // Both anchors meet at one point along the slider and stay stretched across it.
        if (vertical)
            lo.y = hi.y = p;
        else
            lo.x = hi.x = p;
        h->setAnchorMin(lo);
        h->setAnchorMax(hi);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = rectTransform();
    // The fill's anchors are fractions of its parent, so measuring the pointer in that parent
    // makes the fill end where the pointer is.
    if (fill_ && dynamic_cast<RectTransform*>(fill_->parent()))
        area = dynamic_cast<RectTransform*>(fill_->parent());
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0.0f) return;
    // With r.x = -100, width 200 and local.x = -50, n is 0.25; RightToLeft turns it into 0.75.
    float n = math::Clamp01(vertical ? (local.y - r.y) / len : (local.x - r.x) / len);
    setNormalizedValue(reverse ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
