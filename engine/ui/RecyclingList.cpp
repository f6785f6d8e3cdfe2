/*
 * Keeps a small pool of row objects matched to the part of the list the viewport shows. Every
 * public change and every LateUpdate ends in Layout, which sizes the content, works out the
 * visible rows, releases cells that left them and then fills the gaps through Ask. A cell's row
 * number is the shared state: -1 means free, anything else is the row it shows.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"

namespace engine {

void RecyclingVerticalList::SetTotalCount(int count) {
    totalCount_ = std::max(0, count);
    Layout(false);
}

void RecyclingVerticalList::RefreshCells() {
    Layout(true);
}

void RecyclingVerticalList::ScrollToTop() {
    if (ScrollRect* scroll = scrollRect.get()) scroll->setVerticalNormalizedPosition(1.0f);
    Layout(false);
}

// An index outside the pool also gives -1, the same answer as for a waiting cell.
int RecyclingVerticalList::RowOfCell(int cell) const {
    if (cell < 0 || cell >= cellCount()) return -1;
    return cells_[static_cast<std::size_t>(cell)].row;
}

void RecyclingVerticalList::LateUpdate() {
    Layout(false);
}

// Binds a cell to a row: position first, then activation, then the callbacks, so the cell is
// already in place and switched on when told its row. With cellHeight 100 and spacing 10, row 2 is
// centred at -(220 + 50) = -270.
void RecyclingVerticalList::Ask(Cell& cell, int row) {
    GameObject* go = cell.object.get();
    if (!go) return;
    cell.row = row;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        const float step = cellHeight + spacing;
        rt->setAnchorMin({0.5f, 1.0f});
        rt->setAnchorMax({0.5f, 1.0f});
        rt->setAnchoredPosition({0.0f, -(static_cast<float>(row) * step + cellHeight * 0.5f)});
    }
    if (!go->activeSelf()) go->SetActive(true);
    for (IRecyclingCell* c : go->GetComponents<IRecyclingCell>()) c->ScrollCellIndex(row);
}

// With force, cells already on the right row are asked again too; without it only newly bound
// cells are, so running this each frame stays quiet.
void RecyclingVerticalList::Layout(bool force) {
    ScrollRect* scroll = scrollRect.get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!content || !view) return;
    const float step = std::max(1.0f, cellHeight + spacing);
    const float height = static_cast<float>(totalCount_) * step;
    // The tolerance avoids resizing the content, and walking its whole subtree, over rounding
    // noise.
    if (std::abs(content->sizeDelta().y - height) > 0.01f)
        content->setSizeDelta({content->sizeDelta().x, height});

    // The rows the viewport shows: the content's offset from its top resting place is the
    // distance scrolled down.
    const float scrolled = std::max(0.0f, content->anchoredPosition().y);
    const float viewHeight = view->rect().height;
    // With a step of 110, a view 300 high and 240 scrolled, first is 2 and last is 4 (540 / 110
    // rounded down).
    int first = static_cast<int>(std::floor(scrolled / step));
    int last = static_cast<int>(std::floor((scrolled + viewHeight) / step));
    // For an empty list this leaves first at 0 and last at -1, so every bound cell is released and
    // the filling loop does not run.
    first = std::clamp(first, 0, std::max(0, totalCount_ - 1));
    last = std::min(last, totalCount_ - 1);

    // Cells whose row left the view (or the list) wait for reuse.
    for (Cell& cell : cells_) {
        // Releasing comes before filling, so a cell that just left one end can serve a row
        // entering at the other in the same pass.
        if (cell.row >= 0 && (cell.row < first || cell.row > last)) {
            cell.row = -1;
            if (GameObject* go = cell.object.get()) go->SetActive(false);
        }
    }
    for (int row = first; row <= last; ++row) {
        auto shown =
            std::find_if(cells_.begin(), cells_.end(), [row](const Cell& c) { return c.row == row; });
        if (shown != cells_.end()) {
            if (force) Ask(*shown, row);
            continue;
        }
        auto free = std::find_if(cells_.begin(), cells_.end(),
                                 [](const Cell& c) { return c.row < 0 && c.object.get(); });
        if (free == cells_.end()) {
            GameObject* source = cellTemplate.get();
            if (!source) {
                Log::Warning("RecyclingVerticalList: no row template to copy");
                return;
            }
            GameObject* copy = InstantiateInactive(source, content->gameObject());
            if (!copy) return;
            cells_.push_back(Cell{Ref<GameObject>(copy), -1});
            // push_back may move the vector's storage, so the iterator has to be taken again after
            // it.
            free = cells_.end() - 1;
        }
        Ask(*free, row);
    }
}

}  // namespace engine
