/*
 * Adds two console commands for tuning a running battle, one for the runners' knockback values and
 * one for the knight's equipment set. RegisterDeveloperCommands adds or removes them with
 * developer mode. Both handlers split their argument text with Words and answer with a reply that
 * says what was done or why it was refused.
 */
#include "game/devtools/DeveloperCommands.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/DevConsole.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/devtools/DeveloperMode.h"

namespace {
constexpr const char* kSetKb = "setkb";
constexpr const char* kEquipSet = "equipset";

// Splits at blanks and tabs, with runs of them counting as one gap. The views point into the
// caller's text and are valid only as long as it is.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "1.5x" is refused, and so is "+1", since from_chars takes no
// plus sign.
std::optional<float> Number(std::string_view word) {
    float v = 0.0f;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    // "nan" and "inf" read as numbers, but would end up in the lane's positions.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

engine::platform::ConsoleReply SetKb(std::string_view args) {
    using engine::platform::ConsoleReply;
    // Parsing comes before any runner is touched, so a refused line changes nothing.
    std::optional<KnockbackTuning> t = ParseKnockbackTuning(args);
    if (!t)
        return ConsoleReply::Refused(
            fmt::format("'{}' is not three numbers (mtpTimer modTimer mtpkb)", args));
    // Pooled enemies wait with their runners switched off; they are tuned too.
    std::vector<RunnerController*> runners = engine::FindObjectsOfType<RunnerController>(true);
    // Values go to the runners that exist now and are not kept for ones created later. With none
    // found, the reply still reports success, on 0 runners.
    for (RunnerController* r : runners) {
        r->mtpTimer = t->mtpTimer;
        r->modTimer = t->modTimer;
        r->mtpKnockback = t->mtpKnockback;
    }
    return ConsoleReply::Done(fmt::format("mtpTimer {}, modTimer {}, mtpKnockback {} on {} runners",
                                          t->mtpTimer, t->modTimer, t->mtpKnockback, runners.size()));
}

engine::platform::ConsoleReply EquipSet(std::string_view args) {
    using engine::platform::ConsoleReply;
    // Set tags hold blanks ("Warden Set"): the whole line, trimmed, is the tag.
    const std::vector<std::string_view> words = Words(args);
    if (words.empty()) return ConsoleReply::Refused("type a set tag, such as: equipset Warden Set");
    // Spans from the first word's start to the last word's end, keeping inner blanks. In " Warden
    // Set " that is positions 1 to 11, so 10 characters.
    const std::string_view tag(words.front().data(),
                               static_cast<std::size_t>(words.back().data() + words.back().size() - words.front().data()));
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return ConsoleReply::Refused("no knight in the scene");
    knight->EquipSet(std::string(tag));
    return ConsoleReply::Done(fmt::format("set {} equipped", tag));
}
}  // namespace

std::optional<KnockbackTuning> ParseKnockbackTuning(std::string_view args) {
    const std::vector<std::string_view> words = Words(args);
    if (words.size() != 3) return std::nullopt;
    std::optional<float> a = Number(words[0]), b = Number(words[1]), c = Number(words[2]);
    if (!a || !b || !c) return std::nullopt;
    return KnockbackTuning{*a, *b, *c};
}

// Safe to repeat as the setting changes; the shared name constants make sure that what is removed
// is what was added.
void RegisterDeveloperCommands() {
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    const bool on = DeveloperModeEnabled();
    console.SetOpenable(on);
    if (on) {
        console.Register(kSetKb, SetKb);
        console.Register(kEquipSet, EquipSet);
    } else {
        console.Unregister(kSetKb);
        console.Unregister(kEquipSet);
    }
}
