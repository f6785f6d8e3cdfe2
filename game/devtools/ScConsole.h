#pragma once
// The game's side of the developer console: a keyword filter on its plain lines. While the
// keyword list is empty plain lines print as usual; otherwise a line holding a keyword (exact
// case, anywhere) prints in green and the others are dropped. Coloured lines (the commands'
// status lines, the console's errors, the echo of the engine log) never pass the filter.
// The list is shared by the whole run and empty at every start.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/frame/CachedObject.h"

class ScConsole : public CachedObject {
  public:
    static const engine::Color kYellow;
    static const engine::Color kRed;
    static const engine::Color kGreen;

    /// The active keywords; empty means no filtering.
    static std::vector<std::string>& keywords();

    /// Adds one keyword, trimmed, unless the list holds it already (an empty one is skipped).
    static void ChangeKeywords(std::string_view keyword);
    static void RemoveAllKeywords();
    /// True when the text holds at least one keyword (exact case).
    static bool ContainKeywords(std::string_view text, const std::vector<std::string>& keywords);
    /// The filtered plain print.
    static void BasePrint(std::string_view text);
    /// A line in its own colour, untouched by the filter.
    static void SimpleLog(std::string_view message, engine::Color colour);

    /// Installs the filter as the console's plain print while enabled.
    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "ScConsole"; }
};
