#pragma once
// A choice among option texts. The caption shows the selected option's text; a press (while
// interactable) selects the next option, wrapping after the last, as a small screen's picker does.
// The value is clamped into the options; with no options it is 0 and the caption is empty.
// Value changed is raised once for each change of the selected index.
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    /// Selects an option (clamped); raises onValueChanged when it changes.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    /// The selected option's text; empty when there are no options.
    std::string selectedText() const;
    Text* captionText() const { return caption_.get(); }
    void setCaptionText(Text* t);
    Event<int>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    ENGINE_FIELDS_DECLARE(Dropdown);
    std::string_view typeName() const override { return "Dropdown"; }

  private:
    int Clamped(int v) const;
    void UpdateCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<Text> caption_;
    Event<int> onValueChanged_;
    std::vector<BoundCall> onValueChangedCalls_;
};

}  // namespace engine
