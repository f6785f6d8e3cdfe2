/*
 * Turns rows of text cells into typed class stat records and hands them back by position, by class
 * name or as text. AddRowGeneric feeds each cell to SetCell, which asks CellAt for a typed pointer
 * to the field and parses the text into it; the string getters go through the same CellAt in the
 * other direction. A column is known by its index, so ColumnNames and CellAt have to agree on the
 * order. Rows are likewise known by the order in which they were added, which has to follow
 * rowNames for lookups by name to find the right class.
 */
#include "game/playerdata/ClassStatDB.h"

#include <charconv>

#include "engine/core/Log.h"
#include "game/frame/helpers/InvariantText.h"

namespace {

// Succeeds only if the whole text is one integer that fits an int. from_chars ignores the locale
// and takes no leading blank or plus sign. A false result does not mean out is untouched: "12a"
// leaves 12 in it, because the digits are converted before the end check fails.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// Same whole-text rule as ParseInt, with a point as the decimal mark whatever the locale. "1e3" is
// accepted as 1000, while "0,5" stops at the comma and fails with 0 already written to out.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

}  // namespace

// Listed in the same order as ColumnNames and CellAt. A new column has to be added in all three
// places and counted in Length.
ENGINE_FIELDS_DEFINE(
    ClassStatDBRow,
    ENGINE_FIELD(_Attack) ENGINE_FIELD(_AttackMod) ENGINE_FIELD(_RangedAttack) ENGINE_FIELD(_RangedAttackMod)
        ENGINE_FIELD(_MeleeKnockback) ENGINE_FIELD(_MeleeKnockbackMod) ENGINE_FIELD(_RangedKnockback)
            ENGINE_FIELD(_RangedKnockbackMod) ENGINE_FIELD(_Defense) ENGINE_FIELD(_DefenseMod) ENGINE_FIELD(
                _RangedDefense) ENGINE_FIELD(_RangedDefenseMod) ENGINE_FIELD(_CriticalRate)
                ENGINE_FIELD(_CriticalRateMod) ENGINE_FIELD(_CriticalDamage) ENGINE_FIELD(_CriticalDamageMod)
                    ENGINE_FIELD(_MovementSpeed) ENGINE_FIELD(_MovementSpeedMod) ENGINE_FIELD(_MagicAttack)
                        ENGINE_FIELD(_MagicAttackMod) ENGINE_FIELD(_RangedMagicAttack) ENGINE_FIELD(
                            _RangedMagicAttackMod) ENGINE_FIELD(_MagicDefense) ENGINE_FIELD(_MagicDefenseMod)
                            ENGINE_FIELD(_RangedMagicDefense) ENGINE_FIELD(_RangedMagicDefenseMod)
                                ENGINE_FIELD(_MeleeKnockbackResistance) ENGINE_FIELD(
                                    _MeleeKnockbackResistanceMod) ENGINE_FIELD(_RangedKnockbackResistance)
                                    ENGINE_FIELD(_RangedKnockbackResistanceMod) ENGINE_FIELD(_MaxHP)
                                        ENGINE_FIELD(_MaxHpMod) ENGINE_FIELD(_AttackRange) ENGINE_FIELD(
                                            _AttackRangeMod) ENGINE_FIELD(_AttackSpeed)
                                            ENGINE_FIELD(_AttackSpeedMod) ENGINE_FIELD(_DodgeRate)
                                                ENGINE_FIELD(_DodgeRateMod) ENGINE_FIELD(_PieceDefMod)
                                                    ENGINE_FIELD(_PieceDefMtp) ENGINE_FIELD(_PieceMagicDefMod)
                                                        ENGINE_FIELD(_PieceMagicDefMtp) ENGINE_FIELD(
                                                            _PieceRangeDefMod) ENGINE_FIELD(_PieceRangeDefMtp)
                                                            ENGINE_FIELD(_PieceMagicRangedDefMod)
                                                                ENGINE_FIELD(_PieceMagicRangedDefMtp)
                                                                    ENGINE_FIELD(_PlayAttackAnimRange))

const std::array<std::string_view, ClassStatDBRow::Length>& ClassStatDBRow::ColumnNames() {
    // The position in this array is the column index: "_Defense" stands at 8 and CellAt(8) returns
    // &_Defense. Swapping two names here without swapping the cases would put values in the wrong
    // fields with no error, as long as both texts parse. The array is built on the first call and
    // lives until the program ends, so references and views into it stay valid.
    static const std::array<std::string_view, Length> names = {"_Attack",
                                                               "_AttackMod",
                                                               "_RangedAttack",
                                                               "_RangedAttackMod",
                                                               "_MeleeKnockback",
                                                               "_MeleeKnockbackMod",
                                                               "_RangedKnockback",
                                                               "_RangedKnockbackMod",
                                                               "_Defense",
                                                               "_DefenseMod",
                                                               "_RangedDefense",
                                                               "_RangedDefenseMod",
                                                               "_CriticalRate",
                                                               "_CriticalRateMod",
                                                               "_CriticalDamage",
                                                               "_CriticalDamageMod",
                                                               "_MovementSpeed",
                                                               "_MovementSpeedMod",
                                                               "_MagicAttack",
                                                               "_MagicAttackMod",
                                                               "_RangedMagicAttack",
                                                               "_RangedMagicAttackMod",
                                                               "_MagicDefense",
                                                               "_MagicDefenseMod",
                                                               "_RangedMagicDefense",
                                                               "_RangedMagicDefenseMod",
                                                               "_MeleeKnockbackResistance",
                                                               "_MeleeKnockbackResistanceMod",
                                                               "_RangedKnockbackResistance",
                                                               "_RangedKnockbackResistanceMod",
                                                               "_MaxHP",
                                                               "_MaxHpMod",
                                                               "_AttackRange",
                                                               "_AttackRangeMod",
                                                               "_AttackSpeed",
                                                               "_AttackSpeedMod",
                                                               "_DodgeRate",
                                                               "_DodgeRateMod",
                                                               "_PieceDefMod",
                                                               "_PieceDefMtp",
                                                               "_PieceMagicDefMod",
                                                               "_PieceMagicDefMtp",
                                                               "_PieceRangeDefMod",
                                                               "_PieceRangeDefMtp",
                                                               "_PieceMagicRangedDefMod",
                                                               "_PieceMagicRangedDefMtp",
                                                               "_PlayAttackAnimRange"};
    return names;
}

// Yields a pointer into this very row, wrapped in a variant whose active alternative follows the
// field's declared type, so changing a field from int to float also changes how its text is parsed
// and printed. The pointer is good only while the row stays where it is.
ClassStatDBRow::Cell ClassStatDBRow::CellAt(int i) {
    // In column order; the float columns are the ones the table marks as such.
    switch (i) {
        case 0:
            return &_Attack;
        case 1:
            return &_AttackMod;
        case 2:
            return &_RangedAttack;
        case 3:
            return &_RangedAttackMod;
        case 4:
            return &_MeleeKnockback;
        case 5:
            return &_MeleeKnockbackMod;
        case 6:
            return &_RangedKnockback;
        case 7:
            return &_RangedKnockbackMod;
        case 8:
            return &_Defense;
        case 9:
            return &_DefenseMod;
        case 10:
            return &_RangedDefense;
        case 11:
            return &_RangedDefenseMod;
        case 12:
            return &_CriticalRate;
        case 13:
            return &_CriticalRateMod;
        case 14:
            return &_CriticalDamage;
        case 15:
            return &_CriticalDamageMod;
        case 16:
            return &_MovementSpeed;
        case 17:
            return &_MovementSpeedMod;
        case 18:
            return &_MagicAttack;
        case 19:
            return &_MagicAttackMod;
        case 20:
            return &_RangedMagicAttack;
        case 21:
            return &_RangedMagicAttackMod;
        case 22:
            return &_MagicDefense;
        case 23:
            return &_MagicDefenseMod;
        case 24:
            return &_RangedMagicDefense;
        case 25:
            return &_RangedMagicDefenseMod;
        case 26:
            return &_MeleeKnockbackResistance;
        case 27:
            return &_MeleeKnockbackResistanceMod;
        case 28:
            return &_RangedKnockbackResistance;
        case 29:
            return &_RangedKnockbackResistanceMod;
        case 30:
            return &_MaxHP;
        case 31:
            return &_MaxHpMod;
        case 32:
            return &_AttackRange;
        case 33:
            return &_AttackRangeMod;
        case 34:
            return &_AttackSpeed;
        case 35:
            return &_AttackSpeedMod;
        case 36:
            return &_DodgeRate;
        case 37:
            return &_DodgeRateMod;
        case 38:
            return &_PieceDefMod;
        case 39:
            return &_PieceDefMtp;
        case 40:
            return &_PieceMagicDefMod;
        case 41:
            return &_PieceMagicDefMtp;
        case 42:
            return &_PieceRangeDefMod;
        case 43:
            return &_PieceRangeDefMtp;
        case 44:
            return &_PieceMagicRangedDefMod;
        case 45:
            return &_PieceMagicRangedDefMtp;
        // Index 46, the last column, lands here, but so would a negative or too large index.
        // Callers therefore check the range first. A column appended after this one needs
        // _PlayAttackAnimRange to get a case of its own.
        default:
            return &_PlayAttackAnimRange;
    }
}

// A bad index is logged and gives an empty string, which differs from a cell holding zero, since
// that still prints as a number.
std::string ClassStatDBRow::GetStringDataByIndex(int i) const {
    if (i < 0 || i >= Length) {
        engine::Log::Errorf("Column {} is outside the {} columns", i, Length);
        return {};
    }
    // CellAt is not const because SetCell writes through its result. Casting const away is
    // harmless here as the pointer is only read.
    Cell cell = const_cast<ClassStatDBRow*>(this)->CellAt(i);
    if (auto* n = std::get_if<int*>(&cell)) return std::to_string(**n);
    return invariant::FloatToString(*std::get<float*>(cell));
}

// Linear search by exact name, with case and the leading underscore counting: "_Attack" finds
// column 0, "Attack" finds nothing. An unknown name gives an empty string without a log entry,
// unlike a bad index.
std::string ClassStatDBRow::GetStringData(std::string_view colID) const {
    const auto& names = ColumnNames();
    for (int i = 0; i < Length; ++i)
        if (names[static_cast<std::size_t>(i)] == colID) return GetStringDataByIndex(i);
    return {};
}

// Stores one text cell in the field of column i. An index out of range is ignored silently; text
// that does not parse, including an empty cell, is logged and leaves zero, so one bad cell does
// not stop the rest of the row from loading.
void ClassStatDBRow::SetCell(int i, const std::string& text) {
    if (i < 0 || i >= Length) return;
    const std::string_view column = ColumnNames()[static_cast<std::size_t>(i)];
    Cell cell = CellAt(i);
    if (auto* n = std::get_if<int*>(&cell)) {
        **n = 0;
        // The reset after a failure is needed although the field was zeroed before: for "12a"
        // ParseInt has already written 12 into it, and the partial number must not survive.
        if (!ParseInt(text, **n)) {
            **n = 0;
            engine::Log::Errorf("Failed To Convert {} string: {} to int", column, text);
        }
    } else {
        float* f = std::get<float*>(cell);
        *f = 0.0f;
        // As in the int branch, a partial result is wiped: "0.5x" would otherwise leave 0.5 behind
        // the logged error.
        if (!ParseFloat(text, *f)) {
            *f = 0.0f;
            engine::Log::Errorf("Failed To Convert {} string: {} to float", column, text);
        }
    }
}

// Writes each column as "{name : value} " in column order, so the text ends with a blank.
std::string ClassStatDBRow::ToString() const {
    std::string out;
    const auto& names = ColumnNames();
    for (int i = 0; i < Length; ++i)
        out += "{" + std::string(names[static_cast<std::size_t>(i)]) + " : " + GetStringDataByIndex(i) + "} ";
    return out;
}

// The position in this list is the row id: Warrior is 0, Magician 5, Archer 10 and Assassin 17.
// Reordering the names without reordering the loaded rows would make lookups by name return
// another class's stats.
const std::array<std::string_view, 18>& ClassStatDB::rowNames() {
    static const std::array<std::string_view, 18> names = {
        "Warrior",  "Knight", "Paladin", "Gladiator", "Berserker", "Magician",
        "Sorcerer", "Wizard", "Acolyte", "Cleric",    "Archer",    "Ranger",
        "Sentinel", "Hunter", "Sniper",  "Thief",     "Rogue",     "Assassin"};
    return names;
}

// Returns a pointer into Rows, not a copy, or null after logging when the id is out of range, so
// callers have to test it. Do not keep the pointer across AddRowGeneric, since appending may move
// the stored rows.
const ClassStatDBRow* ClassStatDB::GetRow(int id) const {
    if (id < 0 || id >= static_cast<int>(Rows.size())) {
        engine::Log::Errorf("Class stat row {} is outside the {} rows", id, Rows.size());
        return nullptr;
    }
    // The cast to an unsigned index is sound because negative ids were turned away above.
    return &Rows[static_cast<std::size_t>(id)];
}

// Translates the name to its position in rowNames and takes the row at that position. The match is
// exact, and the result follows the same null and lifetime rules as the lookup by id.
const ClassStatDBRow* ClassStatDB::GetRow(std::string_view name) const {
    const auto& names = rowNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) continue;
        // A known name may still have no row. With five rows loaded, "Magician" is at 5, which is
        // past the end, so the loop breaks off and ends in the same error and null as an unknown
        // name.
        if (i < Rows.size()) return &Rows[i];
        break;
    }
    engine::Log::Errorf("{} is not a member of the rowIds enumeration.", name);
    return nullptr;
}

// Appends one row from its text cells. The first cell is skipped and not compared with rowNames,
// so column i is read from input[i + 1] and the row's id is simply the number of rows added before
// it.
void ClassStatDB::AddRowGeneric(const std::vector<std::string>& input) {
    // A wrong cell count is logged but the row is still added, which keeps the rows after it at
    // their expected ids.
    if (input.size() != ClassStatDBRow::Length + 1)
        engine::Log::Errorf("A class stat row needs {} cells, got {}", ClassStatDBRow::Length + 1,
                            input.size());
    ClassStatDBRow row;
    // Short input leaves the remaining fields as the new row had them, and surplus cells are
    // ignored. Adding one to i, rather than taking one from size(), keeps empty input from
    // wrapping round to a huge unsigned bound.
    for (int i = 0; i < ClassStatDBRow::Length && static_cast<std::size_t>(i) + 1 < input.size(); ++i)
        row.SetCell(i, input[static_cast<std::size_t>(i) + 1]);
    Rows.push_back(std::move(row));
}
