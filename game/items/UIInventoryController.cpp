/*
 * Rebuilds the bag's list on opening and draws it through a pool of cells that move to other list
 * positions as the grid scrolls. OnEnable drops the old cells and calls Init, which collects the
 * stacks, settles the tutorial state and lets BuildCells make the pool; WaitForCells then tops the
 * pool up where needed and redraws it. Rebind gives the cells their positions and notes them in
 * bound_, so a scroll that stays within the same rows redraws nothing.
 */
#include "game/items/UIInventoryController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/UIVillageController.h"

namespace {
// The picker lists the categories in this order.
constexpr const char* kGiftCategories[] = {"Valentine", "Halloween", "Christmas", "Item"};
constexpr const char* kWhiteLily = "ITEM-2";
}  // namespace

bool UIInventoryController::GiftOrFeedMode() {
    UIDialogueController* box = UIDialogueController::Instance();
    return box && (box->giftClicked || box->feedClicked);
}

int UIInventoryController::GiftReaction(std::string_view itemId) const {
    if (!GiftOrFeedMode()) return -1;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    InitController* init = INIT();
    if (!slot || !init) return -1;
    std::shared_ptr<NPC::Save> npc = slot->GetNPCSave(init->curCharData().get(), Global::npcInteracted);
    if (!npc) return -1;
    // The first entry with the item's id decides; its likeliness is returned as saved.
    for (const NPC::Save::Gift& gift : npc->giftGivenList)
        if (gift.giftID == itemId) return gift.likeliness;
    return -1;
}

int UIInventoryController::TotalCount() const {
    // Five stacks give 24 positions, the last 19 of them empty cells; 30 stacks give 30.
    const int count = static_cast<int>(items.size());
    return count < kMinCells ? kMinCells : count;
}

void UIInventoryController::Init() {
    isTutorialState = false;
    items.clear();
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    // Drops null stacks and ids the catalogue's GetItem does not know, so the loops below can read
    // the id freely.
    auto isItem = [&](const std::shared_ptr<ItemData::SimpleItem>& s) {
        return s && catalogue && catalogue->GetItem(s->id) != nullptr;
    };
    const bool giftMode = GiftOrFeedMode();
    if (inventory && catalogue) {
        if (giftMode) {
            for (const char* category : kGiftCategories)
                for (const auto& s : inventory->GetItemsByCategory(category))
                    if (isItem(s)) items.push_back(s);
        } else {
            for (const std::string& category : catalogue->itemTypes)
                for (const auto& s : inventory->GetItemsByCategory(category)) {
                    if (!isItem(s)) continue;
                    // Accessories lead the bag, the latest one first.
                    if (category == "Accessory")
                        items.insert(items.begin(), s);
                    else
                        items.push_back(s);
                }
        }
    }
    // The lily flag and the tutorial state must be settled before BuildCells: binding a cell
    // already asks LiftTutorialCell whether it is the chosen one.
    hasWhiteLily = false;
    for (const auto& s : items)
        if (s->id == kWhiteLily) hasWhiteLily = true;

    if (giftMode) {
        DialogueHandler* dialogue = DialogueHandler::Find();
        std::shared_ptr<GameVar> var = dialogue ? dialogue->GetGameVars("dating_tutorial") : nullptr;
        // Text that is not a number leaves the step at 0, which means no tutorial.
        int step = 0;
        if (var) {
            const std::string& v = var->value;
            std::from_chars(v.data(), v.data() + v.size(), step);
        }
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        // Applies in gift mode at step 3 until the save says the gift was given; the blocker then
        // shows and the close button is disabled, so the player has to pick.
        isTutorialState = step == 3 && slot && !slot->tut_dating_gift_given;
    }
    if (auto* blocker = tutorialBlocker.get()) blocker->gameObject()->SetActive(isTutorialState);
    if (auto* close = closeButton.get()) close->setInteractable(!isTutorialState);
    BuildCells();
    StartRoutine(WaitForCells());
}

void UIInventoryController::ClearCells() {
    for (auto& cell : slots)
        if (UIInventorySlot* c = cell.get()) engine::Object::Destroy(c->gameObject());
    slots.clear();
    // Cleared along with the cells: an empty bound_ makes OnScrolled do nothing, and the next
    // cells start out unbound.
    bound_.clear();
}

int UIInventoryController::PoolSize() const {
    const int total = TotalCount();
    engine::ScrollRect* scroll = verticalScrollRect.get();
    engine::RectTransform* view = scroll ? scroll->viewport() : nullptr;
    if (!view || cellSize <= 0.0f) return total;
    const int cols = columns > 0 ? columns : 1;
    const float span = view->rect().height + 2.0f * kRecycleThreshold;
    // The extra row covers rows cut by the view's edges. A view 1000 high with 200-high rows gives
    // 1500 / 200 = 7.5, rounded up to 8, plus 1: 9 rows, or 36 cells in 4 columns.
    const int rows = static_cast<int>(std::ceil(span / cellSize)) + 1;
    return std::min(total, std::max(kMinCells, rows * cols));
}

void UIInventoryController::BuildCells() {
    engine::RectTransform* grid = slotContainer.get();
    const UIInventorySlot* cellTemplate = slotPrefab.get();
    if (!grid || !cellTemplate) return;
    const int total = TotalCount();
    const int pool = PoolSize();
    // Adds just the missing cells, so WaitForCells can call this again without duplicating the
    // pool.
    while (static_cast<int>(slots.size()) < pool) {
        UIInventorySlot* cell = engine::Instantiate(cellTemplate, grid->gameObject());
        if (!cell) break;
        cell->gameObject()->SetActive(true);
        slots.emplace_back(cell);
    }
    const int cols = columns > 0 ? columns : 1;
    // Rounds up: 50 positions in 4 columns need 13 rows, so the grid is 2600 high at a row height
    // of 200. The height covers the whole list, not just the pool.
    const int rows = (total + cols - 1) / cols;
    grid->setSizeDelta({grid->sizeDelta().x, static_cast<float>(rows) * cellSize});
    Rebind(false);
}

void UIInventoryController::Rebind(bool force) {
    engine::RectTransform* grid = slotContainer.get();
    const int total = TotalCount();
    const int cols = columns > 0 ? columns : 1;
    // The content moves up as the list scrolls down: its offset says which row tops the view.
    const float scrolled = grid && cellSize > 0.0f ? grid->anchoredPosition().y - kRecycleThreshold : 0.0f;
    // The last first row from which the pool still reaches the end: 50 positions and 28 cells in 4
    // columns give (50 - 28 + 3) / 4 = 6, so the cells start at position 24 and cover 49.
    const int maxFirstRow = std::max(0, (total - static_cast<int>(slots.size()) + cols - 1) / cols);
    // An offset of 700 gives (700 - 250) / 200 = 2, so binding starts at row 2. A list pulled past
    // its top gives a negative value and stays at row 0.
    const int firstRow =
        std::clamp(scrolled > 0.0f ? static_cast<int>(scrolled / cellSize) : 0, 0, maxFirstRow);
    bound_.resize(slots.size(), -1);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        UIInventorySlot* cell = slots[k].get();
        if (!cell) continue;
        const int idx = firstRow * cols + static_cast<int>(k);
        if (idx >= total) {
            cell->gameObject()->SetActive(false);
            // Forgetting the position makes the cell redraw when it comes back into the list.
            bound_[k] = -1;
            continue;
        }
        // Columns are centred on the grid: with 4 columns of 200 the centres lie at -300, -100,
        // 100 and 300. The first row's centre is at -100.
        const float x =
            (static_cast<float>(idx % cols) - (static_cast<float>(cols) - 1.0f) * 0.5f) * cellSize;
        const float y = -static_cast<float>(idx / cols) * cellSize - cellSize * 0.5f;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(cell->transform())) {
            // Rows count down from the grid's top edge, whatever anchors the cell template has.
            rt->setAnchorMin({0.5f, 1.0f});
            rt->setAnchorMax({0.5f, 1.0f});
            rt->setAnchoredPosition({x, y});
        }
        cell->gameObject()->SetActive(true);
        if (force || bound_[k] != idx) {
            bound_[k] = idx;
            cell->ScrollCellIndex(idx);
        }
    }
}

void UIInventoryController::OnScrolled(engine::Vector2) {
    // Until the list is drawn the cells have nothing to show.
    if (!bound_.empty()) Rebind(false);
}

engine::Routine UIInventoryController::WaitForCells() {
    // The target is worked out anew on each pass, so a viewport whose height changes meanwhile is
    // followed.
    while (static_cast<int>(slots.size()) < PoolSize()) {
        co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForEndOfFrame{};
        BuildCells();
    }
    UpdateItems();
}

void UIInventoryController::UpdateItems() {
    UpdateSlots();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIInventoryController::UpdateSlots() {
    Rebind(true);
}

void UIInventoryController::LiftTutorialCell(UIInventorySlot* cell, std::string_view itemId) {
    if (!cell) return;
    // With no lily in the list the choice falls on position 0, so the cell's index must be set
    // before this call.
    const bool chosen = hasWhiteLily ? itemId == kWhiteLily : cell->index == 0;
    if (!chosen) return;
    engine::Canvas* canvas = cell->GetComponent<engine::Canvas>();
    if (!canvas) canvas = cell->gameObject()->AddComponent<engine::Canvas>();
    // The cell's own canvas takes it out of the grid's drawing order; an existing canvas is
    // reused.
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName("Popup");
    canvas->setSortingOrder(2);
}

void UIInventoryController::OnBtn_Close() {
    if (UIDialogueController* box = UIDialogueController::Instance()) box->ResetGiftStatus();
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup(gameObject());
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

void UIInventoryController::OnBtn_Slot(engine::Button* button) {
    // Pool order is not list order once scrolled, so the cell is found by its button and its own
    // index names the stack; an empty cell has -1 and does nothing.
    for (const auto& ref : slots) {
        UIInventorySlot* cell = ref.get();
        if (!cell || cell->button() != button) continue;
        if (cell->index >= 0) cell->OnClick(button);
        return;
    }
}

void UIInventoryController::OnEnable() {
    Singleton::OnEnable();
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::INVENTORY);
    InitController* init = INIT();
    if (!init || !init->isGameState()) return;
    ClearCells();
    hasWhiteLily = false;
    if (engine::ScrollRect* scroll = verticalScrollRect.get()) {
        // Removed first so that opening again does not leave two listeners.
        scroll->onValueChanged().RemoveListener(this, &UIInventoryController::OnScrolled);
        scroll->onValueChanged().AddListener(this, &UIInventoryController::OnScrolled);
    }
    Init();
}

void UIInventoryController::OnDisable() {
    if (engine::ScrollRect* scroll = verticalScrollRect.get())
        scroll->onValueChanged().RemoveListener(this, &UIInventoryController::OnScrolled);
    MainController* main = MAIN_GAME();
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::INVENTORY);
}
