#pragma once
// The class stat table: a generated content table of 18 class rows ("Warrior" .. "Assassin"), each
// with 47 columns. The scene may carry it; game logic does not read it. Cells are parsed from
// text; a cell that does not parse leaves its column 0 and logs the column and the text.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"

/// A row of a generated content table seen without its type: its cells as texts.
class GenericTableRow {
  public:
    virtual ~GenericTableRow() = default;
    /// The number of columns.
    virtual int ColumnCount() const = 0;
    /// Column i as text; empty outside the row.
    virtual std::string GetStringDataByIndex(int i) const = 0;
    /// The column of that exact name as text; empty for any other name.
    virtual std::string GetStringData(std::string_view colID) const = 0;
    /// Every column in order, "{name : value} " each.
    virtual std::string ToString() const = 0;
};

class ClassStatDBRow : public GenericTableRow {
  public:
    static constexpr int Length = 47;

    int _Attack = 0, _AttackMod = 0, _RangedAttack = 0, _RangedAttackMod = 0, _MeleeKnockback = 0,
        _MeleeKnockbackMod = 0, _RangedKnockback = 0, _RangedKnockbackMod = 0, _Defense = 0, _DefenseMod = 0,
        _RangedDefense = 0, _RangedDefenseMod = 0, _CriticalRate = 0, _CriticalRateMod = 0,
        _CriticalDamage = 0;
    float _CriticalDamageMod = 0.0f;
    int _MovementSpeed = 0, _MovementSpeedMod = 0, _MagicAttack = 0, _MagicAttackMod = 0,
        _RangedMagicAttack = 0, _RangedMagicAttackMod = 0, _MagicDefense = 0, _MagicDefenseMod = 0,
        _RangedMagicDefense = 0, _RangedMagicDefenseMod = 0, _MeleeKnockbackResistance = 0,
        _MeleeKnockbackResistanceMod = 0, _RangedKnockbackResistance = 0, _RangedKnockbackResistanceMod = 0,
        _MaxHP = 0, _MaxHpMod = 0, _AttackRange = 0, _AttackRangeMod = 0, _AttackSpeed = 0;
    float _AttackSpeedMod = 0.0f;
    int _DodgeRate = 0, _DodgeRateMod = 0, _PieceDefMod = 0;
    float _PieceDefMtp = 0.0f;
    int _PieceMagicDefMod = 0;
    float _PieceMagicDefMtp = 0.0f;
    int _PieceRangeDefMod = 0;
    float _PieceRangeDefMtp = 0.0f;
    int _PieceMagicRangedDefMod = 0;
    float _PieceMagicRangedDefMtp = 0.0f;
    float _PlayAttackAnimRange = 0.0f;

    /// The column names in order, each with its leading "_".
    static const std::array<std::string_view, Length>& ColumnNames();

    int ColumnCount() const override { return Length; }
    /// Column i (0 to 46) as text; empty outside the row.
    std::string operator[](int i) const { return GetStringDataByIndex(i); }
    std::string GetStringDataByIndex(int i) const override;
    /// The column of that exact name as text; empty for any other name.
    std::string GetStringData(std::string_view colID) const override;
    /// Parses cell text into column i; a text that does not parse leaves 0 and logs.
    void SetCell(int i, const std::string& text);
    /// "{_Attack : <value>} " for every column, in order.
    std::string ToString() const override;

    // The columns as the scene's data holds them, under their own names.
    ENGINE_FIELDS_DECLARE(ClassStatDBRow);

  private:
    using Cell = std::variant<int*, float*>;
    Cell CellAt(int i);
};

class ClassStatDB : public engine::Behaviour {
  public:
    /// The row names, which are also the row ids 0 to 17.
    static const std::array<std::string_view, 18>& rowNames();

    std::vector<ClassStatDBRow> Rows;

    /// The row at that index; null (logged as misuse) outside Rows.
    const ClassStatDBRow* GetRow(int id) const;
    /// The row of that exact row name; null (logged) for another name or a row not in Rows.
    const ClassStatDBRow* GetRow(std::string_view name) const;
    /// GetRow, as a generic table row.
    const GenericTableRow* GetGenRow(int id) const { return GetRow(id); }
    const GenericTableRow* GetGenRow(std::string_view name) const { return GetRow(name); }
    void Clear() { Rows.clear(); }
    /// Appends a row from 48 texts: the row name (unused), then the 47 columns in order.
    void AddRowGeneric(const std::vector<std::string>& input);

    ENGINE_FIELDS(ClassStatDB, ENGINE_FIELD(Rows))
};
