#pragma once
// The two-second "item acquired" banner: one item cell and a title that slides in whenever an
// item is given with a toast, bought, or given or taken by a dialogue. A second toast while one
// shows restarts the banner and stays its own two seconds. The banner sits lower while the
// conversation box is on screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"

class UIInventorySlot;

class UIItemAcquired : public Singleton<UIItemAcquired> {
  public:
    static constexpr const char* ACQUIRED_STR = "item_accquired";
    static constexpr const char* REMOVED_STR = "item_removed";
    static constexpr const char* kSlotTemplate = "Prefabs/UI/Inventory Slot Empty";
    /// How far above its place the banner starts its slide in.
    static constexpr float kSlideDistance = 300.0f;

    engine::Ref<engine::Text> title;
    engine::Vector3 slotSpawnPos;
    float upY = -250.0f;
    float downY = -450.0f;
    std::vector<ItemData::SimpleItem> acquiredItems;
    /// What the banner shows now (the item id, "" when nothing), for the screens that ask.
    std::string shownItemId;
    int shownQuantity = 0;

    void Acquired(const ItemData::Item& item);
    void Acquired(const ItemData::SimpleItem& item);
    void Show(const ItemData::Item& item, const std::string& titleText);
    void Show(const ItemData::SimpleItem& item, const std::string& titleText);
    /// Shows each record in turn: 2 s for the first, the next one 1 s after each.
    void Acquired(std::vector<ItemData::SimpleItem> list, const std::string& titleText);
    void Removed(const ItemData::Item& item);
    /// Shows the item for stay seconds, restarting the banner when it already shows.
    void Open(const ItemData::Item& item, int quantity, float stay);
    void OnDialogueOpen();
    void OnDialogueClose();
    /// The banner's cell, made on first use.
    UIInventorySlot* Slot();
    /// The height the banner rests at now.
    float RestY() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string_view typeName() const override { return "UIItemAcquired"; }

    ENGINE_FIELDS(UIItemAcquired,
                  ENGINE_FIELD(title) ENGINE_FIELD(slotSpawnPos) ENGINE_FIELD(upY) ENGINE_FIELD(downY))

  private:
    engine::RectTransform* ContainerRect();
    void ShowMove();
    void ShowNext();
    void SetTitle(const std::string& text);
    bool tryGetSlot = false;
    engine::Ref<UIInventorySlot> _slot;
    engine::Tween delayedCallTween, moveTween_, nextTween_;
};
