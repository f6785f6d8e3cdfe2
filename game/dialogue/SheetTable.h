#pragma once
// The shape shared by every dialogue table. A table component carries its sheet's row ids in
// order and one row per id; the row at position i belongs to rowNames[i], which lookups by id rely
// on. A row holds one trimmed text per column and keeps no copy of its id.
//
// The rows ship as the text asset "Dialogue/<Table>": {"rowNames": [ids...], "rows": [[cells...]]},
// cells in column order. A file that does not read, or any row whose cell count is not the table's
// column count, loads the table empty with one log line: half a table would answer lookups with
// rows that belong to other ids.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/dialogue/DialogueText.h"
#include "game/frame/CachedObject.h"

/// Every row class: the text of a column by its field name ("_body"); empty when it has none.
class ISheetRow {
  public:
    virtual ~ISheetRow() = default;
    virtual std::string GetStringData(std::string_view column) const = 0;
};

/// Every table: a row by its id, typed by the row interface; null when there is none (logged).
class ISheetTable {
  public:
    virtual ~ISheetTable() = default;
    virtual const ISheetRow* GetGenRow(std::string_view rowId) const = 0;
};

/// Base of every table component. The two export operations do nothing here.
class SheetTableBase : public CachedObject {
  public:
    virtual void AddRowGeneric(const std::vector<std::string>& /*cells*/) {}
    virtual void Clear() {}

    /// Reads the table's rows from a text in the bundle format; false (one log line, the table
    /// left empty) when the text does not read or a row has the wrong number of cells.
    bool LoadFromText(std::string_view text, std::string_view source);
    /// Loads "Dialogue/<typeName>" from the bundle once; later calls do nothing.
    bool Load();
    /// Whether Load has run (successfully or not).
    bool loaded() const { return loaded_; }
    /// The number of cells a row of this table holds.
    virtual std::size_t columnCount() const = 0;

    void Awake() override { Load(); }

  protected:
    /// Replaces the row ids (and their index); rows are cleared by the caller.
    void SetRowNames(std::vector<std::string> names);
    /// The row index of an id, or -1.
    int IndexOf(std::string_view rowId) const;
    /// The error line of a failed lookup by id.
    static void LogNotMember(std::string_view rowId);
    /// The error line of a failed lookup by position: the id's name, or its number when it names
    /// no id, and why.
    void LogNotFound(int position, std::size_t loadedRows) const;

  public:
    /// The sheet's row ids in sheet order.
    std::vector<std::string> rowNames;

  private:
    std::unordered_map<std::string, int> rowIds_;
    bool loaded_ = false;
};

/// One column of a row class: its field name and member.
template <class Row>
struct SheetColumn {
    std::string_view name;
    std::string Row::*member;
};

/// The row operations, over the row class's column list (Row::Columns(), in column order).
template <class Row, std::size_t N>
class SheetRow : public ISheetRow {
  public:
    static constexpr std::size_t kColumns = N;

    /// The number of columns.
    static constexpr int Length() { return static_cast<int>(N); }
    /// The value of the column at that position; empty for any other position.
    std::string GetStringDataByIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
        return self().*(Row::Columns()[static_cast<std::size_t>(index)].member);
    }
    std::string operator[](int index) const { return GetStringDataByIndex(index); }
    std::string GetStringData(std::string_view column) const override {
        for (const SheetColumn<Row>& c : Row::Columns())
            if (c.name == column) return self().*(c.member);
        return {};
    }
    /// "{_field : value} " for every column, in order.
    virtual std::string ToString() const {
        std::string out;
        for (const SheetColumn<Row>& c : Row::Columns())
            out += "{" + std::string(c.name) + " : " + self().*(c.member) + "} ";
        return out;
    }

    /// A row from its id and one text per column; values are trimmed, the id dropped.
    static Row Make(const std::vector<std::string>& cells) {
        Row row;
        for (std::size_t i = 0; i < N && i + 1 < cells.size(); ++i)
            row.*(Row::Columns()[i].member) = std::string(dialogue_text::Trim(cells[i + 1]));
        return row;
    }

  private:
    const Row& self() const { return static_cast<const Row&>(*this); }
};

/// A table component over one row class.
template <class Row>
class SheetTable : public SheetTableBase, public ISheetTable {
  public:
    std::vector<Row> Rows;

    std::size_t columnCount() const override { return Row::kColumns; }

    /// Element 0 is the row id, then one text per column; a shorter list is refused (logged).
    void AddRowGeneric(const std::vector<std::string>& cells) override {
        if (cells.size() < Row::kColumns + 1) {
            engine::Log::Errorf("{}: a row needs its id and {} cells, got {} texts", typeName(),
                                Row::kColumns, cells.size());
            return;
        }
        Rows.push_back(Row::Make(cells));
    }
    void Clear() override { Rows.clear(); }

    /// The row of that id (exact, case-sensitive); null, with the error line, when there is none.
    const Row* GetRow(std::string_view rowId) const {
        const int i = IndexOf(rowId);
        if (i < 0 || static_cast<std::size_t>(i) >= Rows.size()) {
            LogNotMember(rowId);
            return nullptr;
        }
        return &Rows[static_cast<std::size_t>(i)];
    }
    /// The row at that position; null, with the error line, when the position is past the rows.
    const Row* GetRow(int position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= Rows.size()) {
            LogNotFound(position, Rows.size());
            return nullptr;
        }
        return &Rows[static_cast<std::size_t>(position)];
    }
    const ISheetRow* GetGenRow(std::string_view rowId) const override { return GetRow(rowId); }
    const ISheetRow* GetGenRow(int position) const { return GetRow(position); }
};
