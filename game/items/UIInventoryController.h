#pragma once
// The bag ("Inventory"): a grid of the player's non-equipment stacks, padded with empty cells to a
// full screen, from which the item panel opens. It is also the picker of a gift or food while the
// conversation box asks for one: then only the giftable categories are listed and each stack
// shows the reaction the NPC showed to it before. During the first-gift tutorial one cell is
// lifted above a blocker. The list holds the inventory's own stacks, rebuilt on every opening.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UIInventorySlot;

class UIInventoryController : public Singleton<UIInventoryController> {
  public:
    /// Cells shown even for a shorter list.
    static constexpr int kMinCells = 24;
    /// How far beyond the viewport, above and below, cells stay bound while the list scrolls.
    static constexpr float kRecycleThreshold = 250.0f;

    engine::Ref<UIInventorySlot> slotPrefab;
    engine::Ref<engine::RectTransform> slotContainer;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Image> tutorialBlocker;
    /// The scrolling grid; without one every list position gets its own cell.
    engine::Ref<engine::ScrollRect> verticalScrollRect;
    /// The cell pool: bound to list positions as the list scrolls.
    std::vector<engine::Ref<UIInventorySlot>> slots;
    bool isTutorialState = false;
    bool hasWhiteLily = false;
    /// Width of one grid column and height of one row, and the columns per row.
    float cellSize = 200.0f;
    int columns = 4;

    const std::vector<std::shared_ptr<ItemData::SimpleItem>>& Items() const { return items; }
    /// The conversation box asks for a gift or a food.
    static bool GiftOrFeedMode();
    /// The talked-to NPC's saved reaction to the item in gift mode; -1 otherwise or when never given.
    int GiftReaction(std::string_view itemId) const;

    /// Builds the list and, once the cells exist, draws them.
    void Init();
    void UpdateItems();
    /// Redraws every bound cell.
    void UpdateSlots();
    void OnBtn_Close();
    void OnBtn_Slot(engine::Button* button);
    void OnItemDisplayUIClose() { UpdateSlots(); }
    /// Lifts the tutorial's cell (the white lily, else the first) above the blocker.
    void LiftTutorialCell(UIInventorySlot* cell, std::string_view itemId);
    /// The cell count the list asks for: the stacks, at least kMinCells.
    int TotalCount() const;
    /// The cells the pool holds: enough rows for the viewport and the threshold on both sides,
    /// at least kMinCells, never more than the list.
    int PoolSize() const;
    /// The list position a pool cell shows; -1 when unbound.
    int BoundIndex(std::size_t cell) const { return cell < bound_.size() ? bound_[cell] : -1; }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIInventoryController"; }

    ENGINE_FIELDS(UIInventoryController,
                  ENGINE_FIELD(slotPrefab) ENGINE_FIELD(slotContainer) ENGINE_FIELD(closeButton)
                      ENGINE_FIELD(tutorialBlocker) ENGINE_FIELD(verticalScrollRect) ENGINE_FIELD(cellSize)
                          ENGINE_FIELD(columns))

  private:
    engine::Routine WaitForCells();
    void ClearCells();
    void BuildCells();
    /// Binds the pool to the rows around the viewport; force redraws cells that keep their place.
    void Rebind(bool force);
    void OnScrolled(engine::Vector2);
    std::vector<int> bound_;
    std::vector<std::shared_ptr<ItemData::SimpleItem>> items;
};
