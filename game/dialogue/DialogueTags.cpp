// Tags inside line texts and speaker texts. Line texts keep the blanks around their pieces
// ("Hello " before a colour tag) and only the joined result is trimmed; brackets never survive.
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueText.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/records/NPC.h"

using dialogue_text::Colored;
using dialogue_text::ColorHex;
using dialogue_text::Split;
using dialogue_text::ToLower;
using dialogue_text::Trim;

namespace {
const std::vector<std::string_view> kBrackets = {"[", "]"};

// Takes a lower-case name; "grey" and "gray" are the same colour. Channels run from 0 to 1, so
// 235/255 comes out of ColorHex as EB again and 0.5 as 80.
std::optional<engine::Color> NamedColor(std::string_view lowered) {
    static const std::array<std::pair<std::string_view, engine::Color>, 8> kNamed = {{
        {"green", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"yellow", {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    }};
    for (const auto& [name, color] : kNamed)
        if (name == lowered) return color;
    return std::nullopt;
}
}  // namespace

// Turns "Hello [c-red]you[/c]!" into "Hello <color=#FF0000FF>you</color>!". Once split, bracketed
// and plain pieces look alike, so each is tested as a tag; "well-known" splits at the hyphen too,
// but its key is unknown and the piece is added whole.
std::string DialogueHandler::CheckForTags(std::string_view text, std::string_view lineName,
                                          const GameData* worlds) const {
    std::vector<std::string> pieces = Split(text, kBrackets, false);
    if (pieces.empty()) return std::string(text);
    std::string joined;
    for (std::string& piece : pieces) {
        if (ToLower(Trim(piece)) == "/c") {
            joined += "</color>";
            continue;
        }
        // These parts are trimmed and serve for recognition; the fallbacks append the untouched
        // piece, which keeps its blanks and hyphens.
        std::vector<std::string> parts = Split(piece, "-");
        if (parts.size() < 2) {
            joined += piece;
            continue;
        }
        const std::string key = ToLower(parts[0]);
        const std::string& arg = parts[1];
        // Three readings in turn: a fixed colour name, a literal such as "#FF8800" copied as
        // written, then a colour tag looked up by GetTextColor. A tag named like a fixed colour is
        // never looked up.
        if (key == "c") {
            if (auto named = NamedColor(ToLower(arg)))
                joined += "<color=#" + ColorHex(*named, true) + ">";
            else if (arg.find('#') != std::string::npos)
                joined += "<color=" + arg + ">";
            else
                joined += "<color=#" + ColorHex(GetTextColor(arg), false) + ">";
        } else if (key == "insert") {
            // An unknown character, or one with no name yet, leaves the tag's inner text in the
            // line: "[insert-hero]" shows as "insert-hero".
            const CharName* who = GetCharName(arg);
            if (who && !who->actualName.empty()) {
                const std::string name = dialogue_text::TitleCase(who->actualName);
                joined += who->textColorTag.empty() ? name : Colored(name, GetTextColor(who->textColorTag));
            } else {
                joined += piece;
            }
        } else if (key == "village") {
            GameData::WorldPtr world = worlds ? worlds->GetWorldByID(arg) : nullptr;
            if (world) {
                joined += Colored(world->name, world->color);
            } else {
                // Without a world list the lookup was never possible, so the warning is kept for
                // an ID that was really searched for.
                if (worlds)
                    engine::Log::Warning(std::string(lineName) +
                                         " - Cannot find VILLAGE with such ID: " + arg);
                joined += piece;
            }
        } else {
            joined += piece;
        }
    }
    return std::string(Trim(joined));
}

// Resolves a speaker text to a display name. Just the first non-empty piece between brackets
// counts. "insert-hero" takes the character's name, without the title casing used in line texts;
// otherwise "Stranger>npc_1" means show "Stranger" in the colour of npc_1, and "npc_1" alone shows
// that NPC's own name.
std::string DialogueHandler::SwapCharTagWithName(std::string_view text, const CharData* chars,
                                                 std::optional<engine::Color> def) const {
    std::vector<std::string> bracketed = Split(text, kBrackets);
    const std::string piece = bracketed.empty() ? std::string(text) : bracketed[0];
    const engine::Color fallback = def.value_or(engine::Color::white());
    const std::string_view trimmed = Trim(piece);
    if (trimmed.size() > 6 && ToLower(trimmed.substr(0, 6)) == "insert") {
        std::vector<std::string> parts = Split(trimmed, "-");
        if (parts.size() >= 2) {
            const CharName* who = GetCharName(parts[1]);
            if (who && !who->actualName.empty()) {
                // Without a colour tag the name goes out plain; the default colour is not applied
                // here.
                if (who->textColorTag.empty()) return who->actualName;
                return Colored(who->actualName, GetTextColor(who->textColorTag, fallback));
            }
        }
        return Colored(piece, fallback);
    }
    std::vector<std::string> names = Split(piece, ">");
    if (names.empty()) return piece;
    // The ID is the last piece, so it is found with or without a shown name before it.
    const std::string& npcId = names.back();
    CharData::NPCPtr npc = chars ? chars->GetNPCData(npcId) : nullptr;
    // No character data or an unknown ID gives the bare ID, dropping any shown name and colour.
    if (!npc) return npcId;
    const std::string shown = names.size() >= 2 ? names.front() : npc->displayName;
    return Colored(shown, npc->prefabSettings.dialogueColor);
}

std::string DialogueHandler::FilterTextWithCharTag(std::string_view text, const CharData* chars,
                                                   std::optional<engine::Color> def) const {
    return SwapCharTagWithName(text, chars, def);
}
