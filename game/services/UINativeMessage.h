#pragma once
// The game's own message panel, drawn with its widgets: a title, a text and up to two choices.
// Show fills and opens it and keeps nothing; its buttons send their result number to
// ButtonClicked (7 dismiss, 1 yes, 2 no), which runs the matching callback of the record the
// message controller holds and hides the panel. Its one user is the back-key quit prompt.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

struct NativeMessageInfo;

class UINativeMessage : public engine::Behaviour {
  public:
    enum class NativeMessageType : std::int32_t { MESSAGE = 0, DIALOG = 1 };

    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Text> descriptionLabel;
    std::vector<engine::Ref<engine::Button>> choices;

    /// Fills the panel from the record (texts unchanged) and opens it.
    void Show(const NativeMessageInfo& messageInfo);
    /// A choice's answer: runs the controller's dismiss (7), yes (1) or no (2) callback, then hides.
    void ButtonClicked(int resultNum);

    std::string_view typeName() const override { return "UINativeMessage"; }
    ENGINE_FIELDS(UINativeMessage,
                  ENGINE_FIELD(titleLabel) ENGINE_FIELD(descriptionLabel) ENGINE_FIELD(choices))

  private:
    void ShowChoice(std::size_t index, const std::string& label);
};
