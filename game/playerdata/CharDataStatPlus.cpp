// Stat type names and the stat-plus list. A plus is accumulated per (text name, kind) in the
// block's acquired list and the running sum replaces the layer, so removing equipment takes away
// exactly what it gave. Names are compared exactly: "Magic Attack" and "Magic_Attack" are two
// entries that write the same layer.
#include <array>

#include "engine/core/Log.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/StatData.h"

using Stat = CharData::Stat;
using Type = CharData::Stat::Type;

namespace {
constexpr std::array<std::string_view, Stat::kTypeCount> kTypeNames = {
    "Emptiness",
    "Strength",
    "Agility",
    "Intelligence",
    "Vitality",
    "Attack",
    "Magic_Attack",
    "Ranged_Attack",
    "Ranged_Magic_Attack",
    "Defense",
    "Magic_Defense",
    "Ranged_Defense",
    "Ranged_Magic_Defense",
    "Melee_Knockback",
    "Ranged_Knockback",
    "Melee_Knockback_Resistance",
    "Ranged_Knockback_Resistance",
    "Max_HP",
    "Movement_Speed",
    "Ranged_Attack_Cool_Down",
    "Accuracy",
    "Critical_Rate",
    "Critical_Damage",
    "Dodge_Rate",
    "Armour_Defense",
    "Armour_Ranged_Defense",
    "Armour_Magic_Defense",
    "Armour_Ranged_Magic_Defense",
    "Armour_Break_Point",
    "HP_Up",
    "HP_Regen",
    "HP_Regen_Rate",
    "life_steal",
    "Gold_Gain",
    "Item_Find",
    "Armour_Break",
    "EXP_Up",
    "EXP_Multi",
    "Undying",
    "Invincible",
    "Clear_Ailment",
    "CHANCE_BLOCK",
    "CHANCE_STUN",
    "BLOCK_HEAL",
    "DODGE_HEAL",
    "RETURN_DMG",
    "SKILL_REGEN_HP",
    "LIFE_DRAIN",
    "ASSAULT_BOOST",
    "BUFF_SKILL_DURATION",
    "DROP_BUFF",
    "DODGE_BUFF",
    "DOUBLE_DAMAGE",
    "SHIELD_STUN",
    "DOUBLE_DURATION",
    "FORTRESS",
    "CRITICAL_BUFF",
    "BLOCK_BUFF",
    "T1_STUN",
    "T1_BLOCK_HEAL",
    "T1_REGEN",
    "T1_DODGE_HEAL",
    "T1_RETURN_DMG",
    "T1_CRI_HEAL",
    "T2_REGEN",
    "T2_BLOCK_HEAL",
    "T2_RETURN_DMG",
    "T1_CRI_STUN",
    "T1_LIFESTEAL",
    "T3_BLOCK_HEAL",
    "T3_REGEN",
    "T2_STUN",
    "BUFF_ACC",
    "SURE_STUN",
    "QUDRATTACK",
    "SHIELD_DODGE_BUFF",
    "MDEF_MAX",
    "CRIDMG_BUFF",
    "SHIELD_HEAL",
};
}  // namespace

std::string_view Stat::TypeEnumName(Type type) {
    auto i = static_cast<std::int32_t>(type);
    if (i < 0 || i >= kTypeCount) return {};
    return kTypeNames[static_cast<std::size_t>(i)];
}

std::string Stat::TypeName(Type type) {
    // Pieces between underscores, empty ones dropped, joined by single blanks.
    std::string out;
    std::string_view n = TypeEnumName(type);
    std::size_t i = 0;
    while (i < n.size()) {
        std::size_t j = n.find('_', i);
        if (j == std::string_view::npos) j = n.size();
        if (j > i) {
            if (!out.empty()) out += ' ';
            out.append(n.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

std::optional<Type> Stat::ParseType(std::string_view text) {
    std::string joined;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = text.find(' ', i);
        if (j == std::string_view::npos) j = text.size();
        if (j > i) {
            if (!joined.empty()) joined += '_';
            joined.append(text.substr(i, j - i));
        }
        i = j + 1;
    }
    for (std::size_t k = 0; k < kTypeNames.size(); ++k)
        if (kTypeNames[k] == joined) return static_cast<Type>(k);
    return std::nullopt;
}

std::optional<Type> Stat::ParseTypeOrLog(std::string_view text) {
    auto t = ParseType(text);
    if (!t) engine::Log::Errorf("Stat type '{}' names no stat; the value is ignored.", text);
    return t;
}

std::string_view Stat::PlusTypeName(PlusType plusType) {
    switch (plusType) {
        case PlusType::Addition:
            return "Addition";
        case PlusType::Multiply:
            return "Multiply";
        case PlusType::Replace:
            return "Replace";
    }
    return "Unknown";
}

// ---- stat pluses ----

std::vector<StatData::ValuePlus>& Stat::PlusList() {
    // A holder that replaced the list with nothing gets a fresh one rather than a crash.
    if (!acquiredStatPlus) acquiredStatPlus = std::make_shared<std::vector<StatData::ValuePlus>>();
    return *acquiredStatPlus;
}

void Stat::AddStatPlus(std::vector<StatData::ValuePlus>& pluses) {
    for (StatData::ValuePlus& p : pluses) AddStatPlus(p);
}

void Stat::AddStatPlus(StatData::ValuePlus& plus) {
    // A bad name is skipped before anything changes, so the matching remove stays symmetric.
    auto type = ParseTypeOrLog(plus.typeID);
    if (!type) return;
    if (*type == Type::HP_Up) {
        SetCharStatValue(*type, plus.value, plus.plusType);  // a heal, never accumulated
        return;
    }
    // The caller's record keeps Replace from now on: its entry holds the sum and replaces the layer.
    if (plus.plusType == PlusType::Addition) plus.plusType = PlusType::Replace;
    StatData::ValuePlus* entry = GetStatPlus(plus);
    if (!entry) {
        PlusList().push_back(plus);
        entry = &PlusList().back();
        entry->value = entry->plusType == PlusType::Multiply ? 1.0f : 0.0f;
    }
    entry->value += plus.value;
    SetCharStatValue(*type, entry->value, entry->plusType);
}

void Stat::RemoveStatPlus(std::vector<StatData::ValuePlus>& pluses) {
    for (const StatData::ValuePlus& p : pluses) RemoveStatPlus(p.typeID, p.value, &p);
}

void Stat::RemoveStatPlus(const std::string& typeID, float value, const StatData::ValuePlus* valuePlus) {
    StatData::ValuePlus* entry = valuePlus ? GetStatPlus(*valuePlus) : GetStatPlus(typeID);
    if (!entry) return;
    float left = entry->value - value;
    entry->value = left < 0.0f ? 0.0f : left;
    SetCharStatValue(entry->typeID, entry->value, entry->plusType);
}

void Stat::AddStatPlusValue(Type type, float value) {
    StatData::ValuePlus plus(TypeName(type), value, PlusType::Addition);
    AddStatPlus(plus);
}

void Stat::RemoveStatPlusValue(Type type, float value) {
    // Added pluses are kept as Replace entries, so look the entry up under that kind.
    StatData::ValuePlus plus(TypeName(type), value, PlusType::Replace);
    RemoveStatPlus(plus.typeID, value, &plus);
}

StatData::ValuePlus* Stat::GetStatPlus(const std::string& typeID) {
    for (StatData::ValuePlus& e : PlusList())
        if (e.typeID == typeID) return &e;
    return nullptr;
}

StatData::ValuePlus* Stat::GetStatPlus(const StatData::ValuePlus& plus) {
    for (StatData::ValuePlus& e : PlusList())
        if (e.typeID == plus.typeID && e.plusType == plus.plusType) return &e;
    return nullptr;
}

float Stat::GetStatPlusValue(const std::string& typeID) {
    const StatData::ValuePlus* e = GetStatPlus(typeID);
    return e ? e->value : 0.0f;
}

void Stat::SetCharStatValue(const std::string& typeID, float value, PlusType plusType) {
    if (auto type = ParseTypeOrLog(typeID)) SetCharStatValue(*type, value, plusType);
}

void Stat::SetCharStatValue(Type type, float value, PlusType plusType) {
    switch (type) {
        case Type::EXP_Multi:
            _multiEXP = value + 1.0f;
            return;
        case Type::EXP_Up:
            modEXP = value;
            return;
        case Type::HP_Up:
            if (value >= 0.0f) setHP(_HP + value);
            return;
        default:
            // The layer holds the sum of this type's pluses, not a combination with what was there.
            if (plusType == PlusType::Multiply)
                SetMultiValue(type, value, PlusType::Replace);
            else
                SetModValue(type, value, PlusType::Replace);
    }
}

void Stat::ShowAllStatPlus() const {
    if (!acquiredStatPlus) return;
    for (const StatData::ValuePlus& e : *acquiredStatPlus)
        engine::Log::Infof("stat pluses: {}: {}: {}", e.typeID, e.value, PlusTypeName(e.plusType));
}
