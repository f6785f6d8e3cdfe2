/*
 * Fills a dialogue table from its JSON text and keeps the index from row id to position. Load
 * fetches the bundle asset and passes it to LoadFromText, where ReadTable checks the whole text
 * before any row is added; SetRowNames then builds the index and AddRowGeneric, overridden by the
 * table class, stores the rows. Ids and rows are added in the same order, so a position from
 * IndexOf fits both.
 */
#include "game/dialogue/SheetTable.h"

#include "engine/assets/Bundle.h"
#include "engine/json/Json.h"

namespace {
/// Why the text is not a table, or empty when it is one; fills the ids and the rows' cells.
std::string ReadTable(std::string_view text, std::size_t columns, std::vector<std::string>& names,
                      std::vector<std::vector<std::string>>& rows) {
    engine::OrderedJson doc;
    std::string why;
    if (!engine::ParseJsonText(text, doc, &why)) return "not JSON (" + why + ")";
    if (!doc.is_object()) return "not a JSON object";
    auto ids = doc.find("rowNames");
    auto cells = doc.find("rows");
    if (ids == doc.end() || !ids->is_array()) return "no \"rowNames\" list";
    if (cells == doc.end() || !cells->is_array()) return "no \"rows\" list";
    // A repeated id is kept (lookups find its first row); the content build refuses them, and the
    // dialogue conversion reports them for a sheet that comes another way.
    for (const auto& id : *ids) {
        if (!id.is_string()) return "a row id is not a text";
        std::string name = id.get<std::string>();
        if (name.empty()) return "a row id is empty";
        names.push_back(std::move(name));
    }
    // Has to come before the loop, which uses names[r] for each row. Fewer rows than ids are
    // accepted; GetRow then returns null for the ids past the last row.
    if (cells->size() > names.size())
        return std::to_string(cells->size()) + " rows for " + std::to_string(names.size()) + " row ids";
    for (std::size_t r = 0; r < cells->size(); ++r) {
        const auto& row = (*cells)[r];
        if (!row.is_array()) return "row " + names[r] + " is not a list";
        if (row.size() != columns)
            return "row " + names[r] + " has " + std::to_string(row.size()) + " cells, the table has " +
                   std::to_string(columns) + " columns";
        // The id goes first because AddRowGeneric expects it there: with 3 columns a row becomes 4
        // texts, the count its size check requires.
        std::vector<std::string> texts{names[r]};
        for (const auto& cell : row) {
            if (!cell.is_string()) return "row " + names[r] + " has a cell that is not a text";
            texts.push_back(cell.get<std::string>());
        }
        rows.push_back(std::move(texts));
    }
    return {};
}
}  // namespace

bool SheetTableBase::LoadFromText(std::string_view text, std::string_view source) {
    // Set even if the text then fails, so a later Load does not replace what was given here.
    loaded_ = true;
    Clear();
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
    const std::string why = ReadTable(text, columnCount(), names, rows);
    if (!why.empty()) {
        // ReadTable may have filled names and rows in part; they are dropped, and the ids of an
        // earlier load go too.
        SetRowNames({});
        engine::Log::Errorf("Dialogue table {} ({}): {}; the table is empty", typeName(), source, why);
        return false;
    }
    SetRowNames(std::move(names));
    for (const auto& row : rows) AddRowGeneric(row);
    return true;
}

bool SheetTableBase::Load() {
    // Calls after the first attempt return true whatever its result, so true does not prove that
    // the table has rows.
    if (loaded_) return true;
    const std::string path = "Dialogue/" + std::string(typeName());
    engine::Bundle* bundle = engine::Bundle::Current();
    std::shared_ptr<const engine::TextAsset> asset =
        bundle ? bundle->LoadText(engine::Bundle::KeyFor(path, engine::Bundle::kTextSuffix)) : nullptr;
    if (!asset) {
        loaded_ = true;
        engine::Log::Errorf("Dialogue table {}: the asset {} is missing; the table is empty", typeName(),
                            path);
        return false;
    }
    return LoadFromText(asset->text(), path);
}

void SheetTableBase::SetRowNames(std::vector<std::string> names) {
    rowNames = std::move(names);
    rowIds_.clear();
    // emplace does not overwrite, so for the ids a, b, a the index holds a at 0 and b at 1.
    for (std::size_t i = 0; i < rowNames.size(); ++i) rowIds_.emplace(rowNames[i], static_cast<int>(i));
}

int SheetTableBase::IndexOf(std::string_view rowId) const {
    auto it = rowIds_.find(std::string(rowId));
    return it == rowIds_.end() ? -1 : it->second;
}

void SheetTableBase::LogNotMember(std::string_view rowId) {
    engine::Log::Error(std::string(rowId) + " is not a member of the rowIds enumeration.");
}

void SheetTableBase::LogNotFound(int position, std::size_t loadedRows) const {
    // With 5 ids and 3 rows, position 4 is logged by its id and position 9 as the number 9.
    const bool named = position >= 0 && static_cast<std::size_t>(position) < rowNames.size();
    const std::string id = named ? rowNames[static_cast<std::size_t>(position)] : std::to_string(position);
    engine::Log::Errorf("{} not found: {} has {} rows loaded", id, typeName(), loadedRows);
}
