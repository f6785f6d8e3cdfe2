#pragma once
// The load check of skillbook content. Two set-ups cast nothing and leave their caster waiting
// for ever, so each is reported with one clear line: a rapid-fire skillbook whose burst event
// name equals its opening or closing name (the burst takes every such event), and a multi-range
// skillbook without a cast animator (no trigger ever comes). Trigger fragments with no effect to
// cast, or aimed at a unit kind nothing chooses, are reported too. Nothing is changed.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Bundle;
class GameObject;
}  // namespace engine

/// The faults of the skillbooks in one object tree; `where` names the tree in each line.
std::vector<std::string> CheckSkillbooks(const engine::GameObject& root, std::string_view where);
/// The faults of every skillbook template and of the skillbooks on every enemy template; each
/// is also logged as a warning.
std::vector<std::string> CheckSkillbookContent(engine::Bundle& bundle);
