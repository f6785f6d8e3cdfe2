#pragma once
// A one-line text entry. Pressing it (while interactable) takes the event system's selection and
// with it the keyboard; typed text is appended up to the character limit (counted in characters,
// not bytes; 0 means none), Backspace removes the last character, Return ends the edit. Value
// changed is raised once for every edit that really changes the text and never for one that does
// not (a character over the limit, setting the same text). End edit is raised when the field loses
// focus, by Return or by a press elsewhere, followed by deselect.
#include <string>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
  public:
    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); raises onValueChanged when it changes.
    void setText(std::string t);
    void SetTextWithoutNotify(std::string t);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);
    bool isFocused() const { return focused_; }
    /// Takes the keyboard focus (as a press does).
    void ActivateInputField();
    /// Gives the focus up, raising end edit.
    void DeactivateInputField();

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }
    Event<const std::string&>& onSelect() { return onSelect_; }
    Event<const std::string&>& onDeselect() { return onDeselect_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;
    ENGINE_FIELDS_DECLARE(InputField);
    std::string_view typeName() const override { return "InputField"; }

  private:
    std::string Limited(std::string t) const;
    void Apply(std::string t, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_, onEndEdit_, onSelect_, onDeselect_;
    std::vector<BoundCall> onValueChangedCalls_, onEndEditCalls_;  // bound in templates
};

}  // namespace engine
