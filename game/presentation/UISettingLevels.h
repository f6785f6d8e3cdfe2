#pragma once
// The music and effect level controls that the town's settings screen and the battle pause share:
// a label per level and a button that looks off at level 0 but stays pressable, because its
// handler hangs on the trigger's release event, which a switched-off button raises too.
#include <array>
#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace setting_levels {

/// Shows the level's label and, at level 0, the off look. A stored step that is not one of the
/// four (a hand-edited preference file) shows as off rather than reading past the labels.
void ShowLevel(engine::Text* label, engine::Button* button, const std::array<std::string, 4>& labels,
               int step);

}  // namespace setting_levels
