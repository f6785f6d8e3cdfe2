/*
 * Shows one level on a label and a button, using the button's event trigger for the off look where
 * there is one.
 */
#include "game/presentation/UISettingLevels.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"

namespace setting_levels {

void ShowLevel(engine::Text* label, engine::Button* button, const std::array<std::string, 4>& labels,
               int step) {
    // Steps 0 to 3 pass through; -1 or 4 becomes 0.
    const std::size_t level = step >= 0 && step < 4 ? static_cast<std::size_t>(step) : 0;
    if (label) label->setText(labels[level]);
    if (!button) return;
    if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(button))
        trigger->setInteractable(level != 0);
    else
        button->setInteractable(level != 0);
}

}  // namespace setting_levels
