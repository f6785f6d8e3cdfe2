// The dialogue script: the small text language in which the main table writes a line's start
// conditions, place, actions, staged steps, choice and results. Every split drops empty pieces
// and trims the rest; keywords compare exactly. Texts outside the language that could only come
// from a slip of the pen (a pool piece too short to name a line, a flow of one piece, a legacy
// choice with more than two results) are refused with one warning naming the line.
#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueText.h"

using dialogue_text::ParseInt32;
using dialogue_text::Split;
using dialogue_text::ToLower;
using dialogue_text::Trim;

namespace {
// Tried in this order: "=" before "<=" is what makes "a<=5" read as the variable "a<".
constexpr std::array<std::string_view, 7> kOperators = {"=", "<", "<=", ">", ">=", "+", "-"};
// Split matches separators exactly, so the spaced spellings have to be listed beside the tight
// ones; "[result-2]" or "[Result-0]" would stay in the text as ordinary characters.
const std::vector<std::string_view> kLegacyResultSeparators = {"[result-0]", "[result-1]", "[ result-0 ]",
                                                               "[ result-1 ]", "--"};
// The legacy reader cuts at these tags but never asks which one it met; the position of a piece
// decides its meaning.
const std::vector<std::string_view> kLegacyFieldTags = {"[cond]",   "[body]",   "[type]",   "[varchange]",
                                                        "[ cond ]", "[ body ]", "[ type ]", "[ varchange ]"};
const std::vector<std::string_view> kBrackets = {"[", "]"};

// Compares exactly, so callers lower the text first. An unknown word gives nullopt, and both
// callers then leave the choice's type as it was.
std::optional<Dialogue::Choice::cType> ChoiceType(std::string_view lowered) {
    using T = Dialogue::Choice::cType;
    if (lowered == "none") return T::none;
    if (lowered == "chain") return T::chain;
    if (lowered == "dialogue") return T::dialogue;
    if (lowered == "battle") return T::battle;
    return std::nullopt;
}

std::string LineLabel(std::string_view lineName) {
    return lineName.empty() ? std::string("a reaction line") : "line " + std::string(lineName);
}
}  // namespace

// The first operator that leaves two non-empty pieces wins, so "mood=-5" becomes "mood", "=", "-5"
// before "-" is tried. "=5" leaves one piece for every operator and yields nothing; in "a=b=c" the
// third piece is ignored.
std::optional<Dialogue::Cond> DialogueHandler::StrToCond(std::string_view text) {
    for (std::string_view op : kOperators) {
        std::vector<std::string> pieces = Split(text, op);
        if (pieces.size() >= 2) return Dialogue::Cond(pieces[0], std::string(op), pieces[1]);
    }
    return std::nullopt;
}

// "a=1, None, b+2" gives two conditions. Items without a usable operator are skipped with no
// warning, so an empty result can mean "none", empty text or text that did not read.
std::vector<Dialogue::Cond> DialogueHandler::StrToConds(std::string_view text) {
    std::vector<Dialogue::Cond> conds;
    for (const std::string& item : Split(text, ",")) {
        if (ToLower(item) == "none") continue;
        if (auto c = StrToCond(item)) conds.push_back(std::move(*c));
    }
    return conds;
}

// Pieces count by position: "door>open>wait" fills target, value and action, while "door>open"
// leaves action at its default. Empty pieces vanish, so "door>>wait" puts "wait" into value.
// Anything past the third piece is ignored.
std::optional<Dialogue::Flow> DialogueHandler::StrToFlow(std::string_view text, std::string_view lineName) {
    std::vector<std::string> pieces = Split(text, ">");
    // Empty text or bare ">" signs hold no step at all, so this case stays silent, unlike the
    // single piece below.
    if (pieces.empty()) return std::nullopt;
    if (pieces.size() == 1) {
        engine::Log::Warning(LineLabel(lineName) + ": the step '" + std::string(text) +
                             "' needs target>value[>action]; it is left out");
        return std::nullopt;
    }
    Dialogue::Flow flow;
    flow.target = pieces[0];
    flow.value = pieces[1];
    if (pieces.size() >= 3) flow.action = pieces[2];
    return flow;
}

// A missing piece leaves its field untouched. Since empty pieces are dropped, ",cook" has one
// piece and sets locationID, not charID.
void DialogueHandler::FormatLocationID(std::string_view text, Dialogue& dialogue) {
    std::vector<std::string> pieces = Split(text, ",");
    if (!pieces.empty()) dialogue.locationID = pieces[0];
    if (pieces.size() >= 2) dialogue.charID = pieces[1];
}

// Appends to the caller's list without clearing it, so names can be gathered over several
// dialogues; duplicates are skipped and first-seen order is kept.
void DialogueHandler::FormatConds(const Dialogue& dialogue, std::vector<std::string>& varNames) {
    for (const Dialogue::Cond& c : dialogue.conds)
        if (!c.type.empty() && std::find(varNames.begin(), varNames.end(), c.type) == varNames.end())
            varNames.push_back(c.type);
}

// Each comma-separated entry reads key:argument[:flag[:pool]], as in "[WALK]:[inn]:[REPEAT]". The
// parts are positional and empty ones vanish, so a pool piece needs a flag piece before it.
// dialogue.name must be set before the call, because it goes into other lines' pools and into the
// warnings.
void DialogueHandler::FormatAction(std::string_view text, Dialogue& dialogue) {
    // Commas cut before brackets are looked at: "[GIVE]:[a,b]" becomes "[GIVE]:[a" and "b]", which
    // gives "a" and skips the second entry for want of an argument.
    for (const std::string& entry : Split(text, ",")) {
        std::vector<std::string> parts = Split(entry, ":");
        if (parts.size() < 2) continue;
        const std::string& key = parts[0];
        const std::string& argument = parts[1];
        std::vector<std::string> inner = Split(argument, kBrackets);
        const bool hasValue = !inner.empty();
        // The argument loses its brackets here, "[inn]" to "inn", while the keys below are
        // compared with theirs. An argument of "[]" has no value, so keys other than [TALK] do
        // nothing, yet the entry's flag and pool are still read.
        const std::string value = hasValue ? inner[0] : std::string();

        if (key == "[TALK]") {
            dialogue.subject = argument;
        } else if (hasValue) {
            if (key == "[WALK]") {
                dialogue.actions.emplace_back(Dialogue::Action::Type::WALK, value);
            } else if (key == "[GIVE]") {
                dialogue.inventory_remove.push_back(value);
            } else if (key == "[RECEIVE]") {
                dialogue.inventory_add.push_back(value);
            } else if (key == "[EQUIP]") {
                dialogue.inventory_equip.push_back(value);
            } else if (key == "[LOSE]") {
                dialogue.inventory_lose.push_back(value);
            } else if (key == "[UI]") {
                dialogue.uiToOpenAfter = value;
            } else if (key == "[TRANSFER]") {
                dialogue.transferToVillage = value;
            } else if (key == "[BATTLE]") {
                // Shares its field with [TRANSFER]: with both in one text the later village wins,
                // but transferToBattle stays true.
                dialogue.transferToVillage = value;
                dialogue.transferToBattle = true;
            } else if (key == "[AUTO]") {
                // Goes into the same list as [FLOW], so automatic and written steps keep the order
                // of the text.
                dialogue.flows.push_back({"dialogue", "next", value});
            } else if (key == "[FLOW]") {
                if (auto flow = StrToFlow(value, dialogue.name)) dialogue.flows.push_back(std::move(*flow));
            } else if (key == "[FLOW-END]") {
                if (auto flow = StrToFlow(value, dialogue.name))
                    dialogue.endFlows.push_back(std::move(*flow));
            }
        }

        // Flags are read whatever the key was, even an unknown one. They can be set here but not
        // cleared.
        if (parts.size() >= 3) {
            const std::string& flag = parts[2];
            if (flag == "[REPEAT]")
                dialogue.repeatable = true;
            else if (flag == "[IMMEDIATE]")
                dialogue.transferImmediate = true;
            else if (flag == "[HIDDEN]")
                dialogue.isHidden = true;
        }

        if (parts.size() >= 4) {
            const std::string& pool = parts[3];
            // Guards the substr below, which throws when it starts past the end of the string.
            if (pool.size() < 7) {
                engine::Log::Warning(LineLabel(dialogue.name) + ": the pool piece '" + pool +
                                     "' names no line (it needs a seven-character prefix); it is left out");
                continue;
            }
            // The prefix is cut off by length and not compared: "random-intro" gives "intro".
            const std::string target = pool.substr(7);
            if (DialoguePtr found = dialogueData.GetDialogue(target, false))
                found->bodyRand.push_back(dialogue.name);
            else
                engine::Log::Warning("<color=red>Can't acquire target: " + target +
                                     " for random dialogue.</color>");
        }
    }
}

// Reads choice fields by position: conditions, body, type, variable changes.
// "[cond]none[body]Go[type]chain[varchange]b+1" fills all four; with nothing after [cond], "Go"
// would be taken as the conditions, so "none" is needed to hold the place.
Dialogue::ChoicePtr DialogueHandler::StrToChoice_legacy(std::string_view text, int choiceIndex,
                                                        std::string_view lineName) {
    std::vector<std::string> pieces = Split(text, kLegacyResultSeparators);
    // Empty text yields no pieces; putting the text back keeps pieces[0] valid below.
    if (pieces.empty()) pieces.emplace_back(text);
    auto choice = std::make_shared<Dialogue::Choice>();
    // Both slots start as null and stay null when their result is not written, so readers of
    // results must test the pointer.
    choice->results.resize(2);

    std::vector<std::string> fields = Split(pieces[0], kLegacyFieldTags);
    if (fields.size() >= 1) choice->conds = StrToConds(fields[0]);
    if (fields.size() >= 2) choice->body = fields[1];
    if (fields.size() >= 3) {
        const std::string lowered = ToLower(fields[2]);
        if (auto t = ChoiceType(lowered))
            choice->type = *t;
        else
            engine::Log::Warning(
                "<color=red>choice_" + std::to_string(choiceIndex) + ": can't parse: " + lowered +
                ".\nIt's likely that field didn't have the 4 main component: [cond], [body], "
                "[type], [varchange].</color>");
    }
    if (fields.size() >= 4) choice->varChanges = StrToConds(fields[3]);

    // The first piece is the choice itself, so more than three pieces means more than two results.
    if (pieces.size() > 3)
        engine::Log::Warning(LineLabel(lineName) + ": the choice has " + std::to_string(pieces.size() - 1) +
                             " results; only the first two are read");
    // Slots follow the order of the pieces, not the number in the tag: a lone "[result-1]" section
    // fills slot 0. Results have no type field, so their third field is already the variable
    // changes.
    for (std::size_t k = 1; k < pieces.size() && k <= 2; ++k) {
        std::vector<std::string> rf = Split(pieces[k], kLegacyFieldTags);
        auto result = std::make_shared<Dialogue::Result>();
        if (rf.size() >= 1) result->conds = StrToConds(rf[0]);
        if (rf.size() >= 2) result->body = rf[1];
        if (rf.size() >= 3) result->varChanges = StrToConds(rf[2]);
        choice->results[k - 1] = std::move(result);
    }
    return choice;
}

// Writes to the result when one is given and to the choice otherwise. A tag that matches nothing
// is ignored, which StrToChoice relies on, as it also passes content pieces as tags.
void DialogueHandler::SetupCondBodyTypeVarChange(std::string_view tag, std::string_view content,
                                                 Dialogue::Choice& choice, Dialogue::Result* result) {
    if (tag == "cond") {
        (result ? result->conds : choice.conds) = StrToConds(content);
    } else if (tag == "body") {
        (result ? result->body : choice.body) = std::string(content);
    } else if (tag == "type") {
        // Parsed before the target is checked, so an unknown type word is reported under a result
        // too.
        auto t = ChoiceType(ToLower(content));
        if (!t)
            engine::Log::Warning("<color=red>Unable to parse '" + std::string(content) +
                                 "' as a choice type.</color>");
        else if (!result)
            choice.type = *t;  // a result has no type: read and dropped
    } else if (tag == "varchange") {
        (result ? result->varChanges : choice.varChanges) = StrToConds(content);
    }
}

// Replaces whatever the slot held, then reads tags by name, so unlike the legacy form their order
// is free. A result tag redirects the tags after it to that result until the next result tag.
void DialogueHandler::StrToChoice(Dialogue::ChoicePtr& slot, std::string_view text, int /*choiceIndex*/) {
    slot = std::make_shared<Dialogue::Choice>();
    Dialogue::Choice& choice = *slot;
    std::vector<std::string> pieces = Split(text, kBrackets);
    Dialogue::Result* target = nullptr;  // null: the choice itself
    // Steps by one piece, not by tag and content pairs. In "[cond][body]Hi" the content of "cond"
    // is "body", which reads as no condition, and the next step still finds "body" with "Hi". The
    // price is that content spelt exactly like a tag acts as one.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& tag = pieces[i];
        const std::string content = i + 1 < pieces.size() ? pieces[i + 1] : std::string();
        // "result-0" has eight characters, the shortest form accepted.
        if (tag.size() > 7 && tag.compare(0, 6, "result") == 0 && Split(tag, "-").size() >= 2) {
            const auto number = ParseInt32(tag.substr(tag.find('-') + 1));
            // A negative number selects nothing, like one that does not read.
            if (!number || *number < 0) {
                target = nullptr;
                continue;
            }
            const auto index = static_cast<std::size_t>(*number);
            // A number past the end appends one result, whatever the number: with an empty list
            // "result-3" lands in slot 0. Slots match their numbers when results are written from
            // 0 upwards without gaps.
            if (index >= choice.results.size()) {
                choice.results.push_back(std::make_shared<Dialogue::Result>());
                // The raw pointer survives later push_backs, since growing the vector moves the
                // shared pointers and not the results they own.
                target = choice.results.back().get();
            } else {
                if (!choice.results[index]) choice.results[index] = std::make_shared<Dialogue::Result>();
                target = choice.results[index].get();
            }
            continue;
        }
        SetupCondBodyTypeVarChange(tag, content, choice, target);
    }
    // Done after the loop because a body may come anywhere in the text; empty text therefore still
    // gives a choice with a visible body.
    if (choice.body.empty()) choice.body = "???";
    for (const auto& r : choice.results)
        if (r && r->body.empty()) r->body = "???";
}

// Empty text leaves the dialogue as it was, and other text marks it as initial, whatever it says.
// "random-intro" is the exception: the line is not initial but joins the pool of "intro", so
// dialogue.name must be set first.
void DialogueHandler::DefineInit(std::string_view text, Dialogue& dialogue) {
    if (text.empty()) return;
    dialogue.isInit = true;
    if (text.size() > 6 && text.starts_with("random-")) {
        dialogue.isInit = false;
        if (DialoguePtr target = dialogueData.GetDialogue(text.substr(7), false))
            target->bodyRand.push_back(dialogue.name);
    }
}
