/*
 * Plain console lines are filtered through one keyword list that belongs to the class and not to
 * an instance. An enabled ScConsole installs BasePrint as the console's plain print, and BasePrint
 * looks up the list anew for each line, so a changed keyword takes effect from the next line on.
 * SimpleLog goes straight to the coloured print and so skips the list.
 */
#include "game/devtools/ScConsole.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/DevConsole.h"

const engine::Color ScConsole::kYellow(1.0f, 0.92f, 0.016f, 1.0f);
const engine::Color ScConsole::kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color ScConsole::kGreen(0.0f, 1.0f, 0.0f, 1.0f);

namespace {
// Blanks inside the text stay, so "damage to" remains one keyword.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::vector<std::string>& ScConsole::keywords() {
    static std::vector<std::string> list;
    // The first call registers the reset, and the static makes sure it is registered just once.
    // The lambda needs no capture because the list is static as well.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { list.clear(); });
        return true;
    }();
    (void)registered;
    return list;
}

void ScConsole::ChangeKeywords(std::string_view keyword) {
    const std::string k(Trim(keyword));
    // An empty keyword would be found in every line and turn the filter off unseen.
    if (k.empty()) return;
    std::vector<std::string>& list = keywords();
    // The comparison is by exact case, so "Wolf" and "wolf" are two keywords.
    if (std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
}

void ScConsole::RemoveAllKeywords() {
    keywords().clear();
}

bool ScConsole::ContainKeywords(std::string_view text, const std::vector<std::string>& list) {
    // An empty list gives false, which is why BasePrint has to test for it first; otherwise no
    // keywords would mean no lines.
    return std::any_of(list.begin(), list.end(),
                       [text](const std::string& k) { return text.find(k) != std::string_view::npos; });
}

void ScConsole::BasePrint(std::string_view text) {
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    const std::vector<std::string>& list = keywords();
    if (list.empty()) {
        console.PrintColored(text, engine::platform::DevConsole::NormalColor());
        return;
    }
    if (ContainKeywords(text, list)) console.PrintColored(text, kGreen);
}

void ScConsole::SimpleLog(std::string_view message, engine::Color colour) {
    engine::platform::DevConsole::Get().PrintColored(message, colour);
}

void ScConsole::OnEnable() {
    // The hook captures no instance, so it does not depend on this object's lifetime.
    engine::platform::DevConsole::Get().SetPlainPrint([](std::string_view text) { BasePrint(text); });
}

void ScConsole::OnDisable() {
    engine::platform::DevConsole::Get().SetPlainPrint({});
}
