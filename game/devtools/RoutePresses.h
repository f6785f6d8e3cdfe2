#pragma once
// What a player who only wants to go on presses next on a route: the line's choice or its next
// button, the hand-over scroll, the treasure's reveal, a piece shown on the way, Go once the
// checkpoint's NPC is done with the knight (a merchant's offer declined), and the result panels
// (every affordable stat point, then on). The stage runner and the tour press what it names.
#include <optional>
#include <string>

#include "game/devtools/TapPlayer.h"

namespace engine {
class GameObject;
}

/// A press a run wants now, with the fields its press line carries.
struct WantedPress {
    TapTarget target;
    std::string fields;
};

/// The next press on the route, or none while nothing waits for the player.
std::optional<WantedPress> NextRoutePress();

/// The button a player closes a popup with (Close, CloseButton, Back, or Collect for a reward):
/// the first of them that can be pressed, else the first one shown (the press then waits on it and names why it cannot be made).
TapTarget CloseButtonOf(engine::GameObject* popup);

/// Text as a JSON string.
std::string QuotedJson(const std::string& text);
