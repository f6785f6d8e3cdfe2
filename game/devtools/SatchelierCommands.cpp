/*
 * Each command handler turns one typed line into a ConsoleReply: Refused with a message when the
 * argument or the scene does not allow it, Done otherwise. The parsing helpers work on views into
 * the typed line and report bad input as an empty optional, so a handler can refuse before it
 * changes anything. ONLY_SHOW and SHOW_ALL change the shared keyword list of ScConsole; GET,
 * GET_ITEM, EQUIP_SET and setkb act on the knight, the inventory and the enemies' runners.
 * RegisterDeveloperCommands ties the handlers to their names or removes them, depending on the
 * developer setting, and can be called again after that setting changes.
 */
#include "game/devtools/SatchelierCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DevConsole.h"
#include "game/battle/PlayerController.h"
#include "game/battle/RunnerController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/CachedObject.h"
#include "game/frame/ScHelper.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"

namespace {
using engine::platform::ConsoleReply;

// The names removed when the developer setting is off. A command added to
// RegisterDeveloperCommands needs its name here too, spelled the same, or it stays registered
// after the setting is switched off.
constexpr const char* kCommands[] = {"ONLY_SHOW", "SHOW_ALL",  "TESTING", "GET",
                                     "GET_ITEM",  "EQUIP_SET", "setkb"};

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are views into the given text and hold only as long as it does. Runs of blanks count
// as one gap, and blanks at either end give no empty word.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && Blank(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !Blank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be read: "1.5x" stops at the x, so ptr is not the end and the result is
// none. A leading "+" is not accepted by from_chars and is refused here.
std::optional<float> Number(std::string_view word) {
    float v = 0.0f;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    // "nan" and "inf" read as numbers, but would end up in the lane's positions.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> Integer(std::string_view word) {
    word = Trim(word);
    // from_chars takes a minus sign but no plus sign, so "+3" has its sign removed and reads as 3.
    // A value too large for an int comes back as an error and gives none.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    int v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

ConsoleReply OnlyShow(std::string_view args) {
    try {
        // The new keywords replace the old ones. With an empty argument the loop below adds
        // nothing, so the list stays empty and all plain lines show again.
        ScConsole::RemoveAllKeywords();
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = args.find(',', start);
            // The pieces go over untrimmed because ChangeKeywords trims them and skips empty ones:
            // "potion, wolf," gives "potion" and "wolf", and the empty piece after the last comma
            // is dropped.
            ScConsole::ChangeKeywords(
                args.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            // After a trailing comma this equals the length of the text, which find and substr
            // both accept; the next round then takes an empty piece and ends.
            start = comma + 1;
        }
        ScConsole::SimpleLog(fmt::format("Only show {} from now on.", args), ScConsole::kYellow);
    } catch (const std::exception& e) {
        ScConsole::SimpleLog(e.what(), ScConsole::kRed);
    }
    return ConsoleReply::Done();
}

ConsoleReply ShowAll(std::string_view) {
    ScConsole::RemoveAllKeywords();
    ScConsole::SimpleLog("Show all log", ScConsole::kYellow);
    return ConsoleReply::Done();
}

ConsoleReply Testing(std::string_view) {
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    // These sample lines go through Print and not SimpleLog, so they show the keyword filter at
    // work while a ScConsole has it installed: after "ONLY_SHOW wolf" just the second line is
    // left, in green.
    console.Print("player acquired potion from blacksmith");
    console.Print("player hit 32 damage to wolf");
    console.Print("enemy hit 32 damage to player");
    console.Print("enemy hit 32 damage to player");
    ScConsole::SimpleLog("Testing done", ScConsole::kYellow);
    return ConsoleReply::Done();
}

ConsoleReply Get(std::string_view args) {
    const std::string name(Trim(args));
    // GetPlayerStat throws when there is no knight or the name is unknown. The message is shown in
    // red here, and the command still counts as done.
    try {
        const std::string value = ScHelper::GetPlayerStat(name);
        engine::platform::DevConsole::Get().Print(fmt::format("PLAYER {} {}", name, value));
    } catch (const std::exception& e) {
        ScConsole::SimpleLog(e.what(), ScConsole::kRed);
    }
    return ConsoleReply::Done();
}

ConsoleReply GetItem(std::string_view args) {
    std::optional<ItemRequest> request = ParseItemRequest(args);
    if (!request) return ConsoleReply::Refused(fmt::format("'{}': the quantity is not an integer", args));
    std::shared_ptr<ItemData> data = CachedObject::ITEM_DATA();
    ItemData::ItemPtr item = data ? data->GetItemAllByName(request->name, true, true) : nullptr;
    // An unknown name is written to the engine log and is not a refusal. This is checked before
    // the inventory is looked up, so it is reported even in a scene without one.
    if (!item) {
        engine::Log::Infof("'{}' cannot be found.", request->name);
        return ConsoleReply::Done();
    }
    InventoryController* inventory = CachedObject::INVENTORY();
    if (!inventory) return ConsoleReply::Refused("no inventory in the scene");
    // A stack is a copy of the catalogue's record: the stored one must never be the catalogue's own.
    if (request->quantity < 2)
        inventory->Add(item, false);
    else
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(request->quantity)), false, true);
    return ConsoleReply::Done();
}

ConsoleReply SetKb(std::string_view args) {
    // The whole line is parsed before a runner is touched, so a mistyped number leaves the current
    // tuning as it was.
    std::optional<KnockbackTuning> t = ParseKnockbackTuning(args);
    if (!t)
        return ConsoleReply::Refused(
            fmt::format("'{}' is not three numbers (mtpTimer modTimer mtpkb)", args));
    // Pooled enemies wait with their runners switched off; they are tuned too.
    for (RunnerController* r : engine::FindObjectsOfType<RunnerController>(true)) {
        r->mtpTimer = t->mtpTimer;
        r->modTimer = t->modTimer;
        r->mtpKnockback = t->mtpKnockback;
    }
    engine::platform::DevConsole::Get().Print(
        fmt::format("Change to mtpTimer={} modTimer={} mtpkb={}", t->mtpTimer, t->modTimer, t->mtpKnockback));
    return ConsoleReply::Done();
}

ConsoleReply EquipSet(std::string_view args) {
    // Set tags hold blanks ("Warden Set"): the whole line, trimmed, is the tag.
    const std::string tag(Trim(args));
    if (tag.empty()) return ConsoleReply::Refused("type a set tag, such as: EQUIP_SET Warden Set");
    PlayerController* knight = PlayerController::Instance();
    if (!knight) return ConsoleReply::Refused("no knight in the scene");
    knight->EquipSet(tag);
    return ConsoleReply::Done();
}
}  // namespace

std::optional<KnockbackTuning> ParseKnockbackTuning(std::string_view args) {
    // "0.5 1 2" gives mtpTimer 0.5, modTimer 1 and mtpKnockback 2; "0.5 1" fails on the count and
    // "0.5 1 2s" on its last word.
    const std::vector<std::string_view> words = Words(args);
    if (words.size() != 3) return std::nullopt;
    std::optional<float> a = Number(words[0]), b = Number(words[1]), c = Number(words[2]);
    if (!a || !b || !c) return std::nullopt;
    return KnockbackTuning{*a, *b, *c};
}

std::optional<ItemRequest> ParseItemRequest(std::string_view args) {
    // Split at every " x" and " X"; the second piece is the quantity.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Writing i + 1 < size, and not i < size - 1, keeps an empty argument from wrapping the
    // unsigned length around.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == ' ' && (args[i + 1] == 'x' || args[i + 1] == 'X')) {
            pieces.push_back(args.substr(start, i - start));
            // Skips the blank and the x. For "Sage x3" the match is at 4, the first piece is
            // "Sage" and the next one starts at 6, which leaves "3".
            start = i + 2;
            ++i;
        }
    }
    pieces.push_back(args.substr(start));
    ItemRequest request;
    // Without a separator the argument is the name just as typed, and the quantity keeps its
    // default of 1.
    if (pieces.size() < 2) {
        request.name = std::string(args);
        return request;
    }
    // Pieces after the second are not read: "Sage x3 x5" asks for 3.
    std::optional<int> quantity = Integer(pieces[1]);
    if (!quantity) return std::nullopt;
    request.name = std::string(Trim(pieces[0]));
    request.quantity = *quantity;
    return request;
}

void RegisterDeveloperCommands() {
    engine::platform::DevConsole& console = engine::platform::DevConsole::Get();
    const bool on = DeveloperModeEnabled();
    // Set in both cases, so a later call with the setting off also closes the overlay to the
    // player.
    console.SetOpenable(on);
    if (!on) {
        for (const char* name : kCommands) console.Unregister(name);
        return;
    }
    console.Register(
        "ONLY_SHOW", OnlyShow,
        "Only show the log with certain keywords, can be multiple keywords, seperated with \",\"");
    console.Register("SHOW_ALL", ShowAll, "Clear all keywords, show everything");
    console.Register("TESTING", Testing, "For testing purpose only");
    // The help text is built at registration, when there may be no knight yet;
    // GetAvailablePropFields copes because it reads a default stat block.
    console.Register("GET", Get, ScHelper::GetAvailablePropFields());
    console.Register("GET_ITEM", GetItem, "Get item by name. E.g. Sage (Case Sensitive)");
    console.Register("EQUIP_SET", EquipSet, "Equip full set of the input name.");
    console.Register("setkb", SetKb, "mtpTimer modTimer mtpkb");
}

void SatchelierCommands::Start() {
    RegisterDeveloperCommands();
}
