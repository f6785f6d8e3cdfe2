#pragma once
// The tour's look at a screen it opened: every text a player can see must be drawn inside the
// screen and inside the panel it belongs to (the nearest enclosing object named "Panel", or a visible
// image under it that overhangs it, as a title's banner does), and the
// buttons the tour presses must not be covered (the tap player checks those as it presses). A text
// that overflows its box is measured at the width and height it is drawn at, grown about the box's
// centre, so a long label that runs past its panel is caught even when its box fits. A mask above a
// text (a scroll list's viewport) clips it first: what it hides is not looked at.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

/// One line per fault under `screen`: "<text path> \"<words>\": outside the screen" or
/// "... : outside its panel <panel path>". Empty when the screen is laid out well.
std::vector<std::string> CheckLayout(engine::GameObject* screen);

/// Where the screen's visible texts are drawn now, as one comparable text: a screen whose shape
/// stays the same from frame to frame has finished moving in.
std::string LayoutShape(engine::GameObject* screen);

/// One line per pair of the given buttons (those active) whose rectangles on the screen overlap:
/// "<path> overlaps <path>". A button half under another is half pressable.
std::vector<std::string> CheckButtonsApart(const std::vector<engine::GameObject*>& buttons);
