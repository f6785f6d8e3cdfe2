// The helpers' developer diagnostics: the battle line, the item dump and the stat read-out.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/platform/DevConsole.h"
#include "game/battle/PlayerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/ScHelper.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/ItemData.h"
#include "game/records/DamageInfo.h"

namespace {
// Cuts out each "(Clone)", which is 7 characters long, so "Wolf(Clone)(Clone)" becomes "Wolf". A
// null transform gives an empty name.
std::string WithoutClone(const engine::Transform* t) {
    std::string name = t ? t->gameObject()->name() : std::string();
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    return name;
}

// Used for the computed values and the JSON fields alike, so a flag reads the same whichever way
// GET found it.
std::string Bool(bool b) {
    return b ? "True" : "False";
}

/// The stat block's computed values, by name, with their type.
struct StatProperty {
    // Shown in the help text only; reading a value does not depend on it. It has to be kept in
    // step with what the read function returns.
    const char* type;
    // Matched against the typed stat name by exact case.
    const char* name;
    std::function<std::string(const CharData::Stat&)> read;
};

// Built on first use and then shared. The order here is the order in the help text, and a computed
// value added here becomes available to GET and its help at once.
const std::vector<StatProperty>& Properties() {
    static const std::vector<StatProperty> properties = {
        {"Int32", "Coin", [](const CharData::Stat& s) { return std::to_string(s.Coin()); }},
        {"Int32", "EXP", [](const CharData::Stat& s) { return std::to_string(s.EXP()); }},
        {"Single", "HP", [](const CharData::Stat& s) { return fmt::format("{}", s.HP()); }},
        {"Int32", "proEndure", [](const CharData::Stat& s) { return std::to_string(s.proEndure()); }},
        {"Single", "multiEXP", [](const CharData::Stat& s) { return fmt::format("{}", s.multiEXP()); }},
        {"Single", "BlockReductionRate",
         [](const CharData::Stat& s) { return fmt::format("{}", s.BlockReductionRate()); }},
        {"Single", "ChargeDurationMtp",
         [](const CharData::Stat& s) { return fmt::format("{}", s.ChargeDurationMtp()); }},
        {"Single", "ShieldDurationMtp",
         [](const CharData::Stat& s) { return fmt::format("{}", s.ShieldDurationMtp()); }},
        {"Single", "PotionDurationMtp",
         [](const CharData::Stat& s) { return fmt::format("{}", s.PotionDurationMtp()); }},
        {"Boolean", "IsStunned", [](const CharData::Stat& s) { return Bool(s.IsStunned()); }},
    };
    return properties;
}

std::string JsonTypeName(const engine::OrderedJson& v) {
    if (v.is_boolean()) return "Boolean";
    // Integers are numbers too, so they have to be tested before the general number case or they
    // would be listed as "Single".
    if (v.is_number_integer()) return "Int32";
    if (v.is_number()) return "Single";
    if (v.is_string()) return "String";
    if (v.is_array()) return "List";
    return "Object";
}

std::string JsonText(const engine::OrderedJson& v) {
    if (v.is_boolean()) return Bool(v.get<bool>());
    if (v.is_string()) return v.get<std::string>();
    // Reading the value back as a float keeps the output short: 0.1f widened to a double would
    // print as 0.10000000149011612, while the float prints as 0.1.
    if (v.is_number_float()) return fmt::format("{}", v.get<float>());
    // Integers, lists, objects and null end up here and are shown as JSON. Strings were returned
    // above without quotes.
    return engine::DumpJson(v);
}
}  // namespace

void ScHelper::ShowConsoleLog(const DamageInfo& info) {
    if (!Global::showLog) return;
    // A critical hit reads "BATTLE:Knight deal critical dmg 32 to Wolf". A miss keeps the same
    // form with "miss" as the verb, and an attacker or victim that is gone leaves its name empty.
    const std::string line = fmt::format(
        "BATTLE:{} {} {} {} to {}", WithoutClone(info.attacker.get()), info.accuracyPass ? "deal" : "miss",
        info.isCritical ? "critical dmg" : "normal dmg", info.damage, WithoutClone(info.victim.get()));
    // Goes through the plain print, so an installed keyword filter applies to battle lines.
    engine::platform::DevConsole::Get().Print(line);
}

void ScHelper::ShowAllItemNames() {
    std::shared_ptr<ItemData> data = CachedObject::ITEM_DATA();
    if (!data) return;
    std::string text;
    for (const ItemData::ItemPtr& item : data->items) {
        if (!item) continue;
        // The name comes from a lookup by id and not from the entry itself, so an id that
        // GetItemAll does not find shows up as a line with nothing after the comma.
        ItemData::ItemPtr found = data->GetItemAll(item->id);
        text += item->id + "," + (found ? found->name : std::string()) + "\n";
    }
    // The list is collected first and logged as one entry, with one "id,name" line per item.
    engine::Log::Info(text);
}

std::string ScHelper::GetPlayerStat(const std::string& statName) {
    PlayerController* knight = PlayerController::Instance();
    std::shared_ptr<CharData::Stat> stat = knight ? knight->ProcessedCharStats() : nullptr;
    // Thrown rather than returned, so that the caller can tell a missing knight from a stat whose
    // text is empty. The GET command catches it.
    if (!stat) throw std::invalid_argument("There is no knight to read the stats of.");
    // Computed values come first: a name that is both a computed value and a stored field gives
    // the computed one.
    for (const StatProperty& p : Properties())
        if (statName == p.name) return p.read(*stat);
    // The remaining stats are read from the block's serialized form, so a field that is serialized
    // there can be asked for without an entry in Properties.
    const engine::OrderedJson fields = engine::ToJsonValue(*stat);
    if (fields.is_object() && fields.contains(statName)) return JsonText(fields[statName]);
    throw std::invalid_argument(fmt::format("'{}' is no stat of the player.", statName));
}

std::string ScHelper::GetAvailablePropFields() {
    std::string text = "Here are the available stats\n";
    for (const StatProperty& p : Properties()) text += fmt::format("{} {}\n", p.type, p.name);
    // A default block is enough, since only the field names and the kinds of their values are
    // used. This lets the text be built without a knight in the scene.
    const engine::OrderedJson fields = engine::ToJsonValue(CharData::Stat{});
    if (fields.is_object())
        for (const auto& [name, value] : fields.items())
            text += fmt::format("{} {}\n", JsonTypeName(value), name);
    return text;
}
