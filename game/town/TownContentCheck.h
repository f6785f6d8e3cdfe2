#pragma once
// The load check of the town content: every world's layout is followed into the bundle and the
// character catalogue, and each reference that leads nowhere is reported with one clear line: an
// unlock stage that is not "R-S", an occupant without a character record or without its figure
// template, a missing building template, a missing background template, a figure's missing icon,
// a missing emotion bubble and a route checkpoint whose stage does not bring the figure it may seat. Nothing
// is changed; the town still builds, leaving out what is missing.
#include <string>
#include <vector>

class GameData;
class CharData;
namespace engine {
class Bundle;
}

/// Every broken town reference, one line each, in catalogue order; each is also logged.
std::vector<std::string> CheckTownContent(const GameData& game, const CharData& chars,
                                          const engine::Bundle& bundle);

/// The town knight's figure template: start-up waits for its reset clip's first event to be
/// "reset_completed", so a clip (or figure) that would never say so is reported, one line each.
std::vector<std::string> CheckKnightFigureContent(engine::Bundle& bundle);
