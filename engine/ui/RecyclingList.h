#pragma once
// A vertical list that makes rows only for what its scroll view shows: a cell is a copy of the
// row template, asked for its row (through IRecyclingCell) as it comes into view and handed
// another row when it scrolls out. The content's height is kept at count x (cellHeight +
// spacing), so the scroll view scrolls over every row. Rows are laid out from the content's top
// edge downwards; the content is expected to be anchored to the viewport's top.
#include <vector>

#include "engine/core/Component.h"
#include "engine/json/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

/// What a list cell implements to be told which row (0-based) it shows.
class IRecyclingCell {
  public:
    virtual ~IRecyclingCell() = default;
    virtual void ScrollCellIndex(int idx) = 0;
};

class RecyclingVerticalList : public Behaviour {
  public:
    Ref<ScrollRect> scrollRect;
    /// The row template (an inactive object of the same tree, or any object to copy).
    Ref<GameObject> cellTemplate;
    float cellHeight = 100.0f;
    float spacing = 0.0f;

    /// The number of rows; cells past it are hidden at once.
    void SetTotalCount(int count);
    int totalCount() const { return totalCount_; }
    /// Asks every visible cell for its row again (the rows' data changed).
    void RefreshCells();
    /// Scrolls to the top.
    void ScrollToTop();
    /// The cells made so far (visible or waiting for reuse).
    int cellCount() const { return static_cast<int>(cells_.size()); }
    /// The row a made cell shows, -1 when it waits for reuse.
    int RowOfCell(int cell) const;

    void LateUpdate() override;
    ENGINE_FIELDS(RecyclingVerticalList, ENGINE_FIELD(scrollRect) ENGINE_FIELD(cellTemplate)
                                             ENGINE_FIELD(cellHeight) ENGINE_FIELD(spacing))
    std::string_view typeName() const override { return "RecyclingVerticalList"; }

  private:
    struct Cell {
        Ref<GameObject> object;
        int row = -1;
    };
    void Layout(bool force);
    void Ask(Cell& cell, int row);
    std::vector<Cell> cells_;
    int totalCount_ = 0;
};

}  // namespace engine
