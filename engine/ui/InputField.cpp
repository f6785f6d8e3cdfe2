/*
 * Keeps an edited text, its label and its placeholder in step and raises the edit events. Every
 * change goes through Apply, which limits, compares, stores, updates the label and then notifies.
 * Focus follows the event system's selection: OnSelect turns it on, OnDeselect ends the edit, and
 * Update reads the keyboard only in between.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Limited(std::string t) const {
    if (characterLimit_ > 0 && utf8::Length(t) > static_cast<std::size_t>(characterLimit_))
        t = std::string(utf8::Prefix(t, static_cast<std::size_t>(characterLimit_)));
    return t;
}

void InputField::Apply(std::string t, bool notify) {
    // The limit comes before the comparison, so with a limit of 3, adding "d" to "abc" gives "abc"
    // again and raises nothing.
    t = Limited(std::move(t));
    if (t == text_) return;
    text_ = std::move(t);
    // The label is updated before the events, so listeners find it matching the text.
    UpdateLabel();
    if (notify) {
        onValueChanged_.Invoke(text_);
        InvokeBoundCalls(onValueChangedCalls_, text_);
    }
}

void InputField::setText(std::string t) {
    Apply(std::move(t), true);
}
void InputField::SetTextWithoutNotify(std::string t) {
    Apply(std::move(t), false);
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Get().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the events, so a listener that deactivates the field again doesn't raise end
    // edit twice.
    focused_ = false;
    onEndEdit_.Invoke(text_);
    InvokeBoundCalls(onEndEditCalls_, text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    onSelect_.Invoke(text_);
}

void InputField::OnDeselect() {
    // Read first, because DeactivateInputField clears the flag.
    bool was = focused_;
    DeactivateInputField();
    if (was) onDeselect_.Invoke(text_);
}

void InputField::OnDisable() {
    EventSystem& es = EventSystem::Get();
    if (es.currentSelectedGameObject() == gameObject())
        es.SetSelectedGameObject(nullptr);
    else
        focused_ = false;
}

void InputField::Update() {
    if (!focused_) return;
    InputState& in = Input::state();
    // Each typed character is its own edit; a character the limit refuses changes nothing.
    const std::string& typed = in.text();
    for (std::size_t i = 0; i < typed.size();) {
        char32_t cp = utf8::Next(typed, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        std::string next = text_;
        utf8::Append(next, cp);
        setText(std::move(next));
        // A value-changed listener may have ended the focus; the rest of the typed text is then
        // dropped.
        if (!focused_) return;
    }
    if (in.GetKeyDown(Key::Backspace) && !text_.empty()) {
        std::string next = text_;
        utf8::PopBack(next);
        setText(std::move(next));
    }
    if (focused_ && in.GetKeyDown(Key::Return)) EventSystem::Get().SetSelectedGameObject(nullptr);
}

}  // namespace engine
