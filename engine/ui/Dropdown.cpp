/*
 * Keeps a selected index within the option list and mirrors the chosen text into a caption label.
 * Changes to the options, the index or the label end in a caption refresh. Listeners hear only of
 * changes made through setValue, which a click also uses.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list can move the index and so notify: value 4 with three options left becomes 2.
    setValue(value_);
    UpdateCaption();
}

int Dropdown::Clamped(int v) const {
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setValue(int v) {
    const int next = Clamped(v);
    if (next == value_) {
        UpdateCaption();
        return;
    }
    SetValueWithoutNotify(next);
    onValueChanged_.Invoke(value_);
    InvokeBoundCalls(onValueChangedCalls_, value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamped(v);
    UpdateCaption();
}

std::string Dropdown::selectedText() const {
    const int v = Clamped(value_);
    return options_.empty() ? std::string() : options_[static_cast<std::size_t>(v)];
}

void Dropdown::setCaptionText(Text* t) {
    caption_ = Ref<Text>(t);
    UpdateCaption();
}

void Dropdown::UpdateCaption() {
    if (Text* t = caption_.get()) t->setText(selectedText());
}

void Dropdown::OnEnable() {
    UpdateCaption();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
    // With three options the index runs 0, 1, 2, 0.
    setValue((value_ + 1) % static_cast<int>(options_.size()));
}

}  // namespace engine
