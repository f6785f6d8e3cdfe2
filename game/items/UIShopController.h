#pragma once
// The town's shop ("Shop"): the stock of one shop kept in its save, a countdown to the next
// restock and an early refresh for gems, a rewarded ad or one alacrity charge.
//
// Rules:
// - Opening after the restock time restocks and keeps the stamp on the grid of whole periods
//   from the old stamp; a restock by the tick, a first stock and an early refresh stamp now.
// - A bad or empty stamp counts as overdue; one more than a period ahead is reported and read as
//   120 minutes away.
// - A box in the stock has its contents rolled when the stock is set, so the player gets what the
//   reveal shows; each purchase of it rolls again.
// - Handlers on the refresh popup, the gem flow and the video flow are removed before they are
//   added, so none runs twice.
// Main thread; the tick is a step routine, the refresh animation one tween sequence.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIShopSlot.h"
#include "game/playerdata/ItemData.h"

#include "game/items/UIShopConfirmation.h"

class UIShopController : public Singleton<UIShopController> {
  public:
    class TreasureStorage {
      public:
        std::string id;
        std::vector<ItemData::SimpleItem> itemList;
    };

    bool useIAPShop = false;
    int shopRefreshThreshold = 120;  // minutes
    engine::Ref<engine::RectTransform> contentHolder;
    engine::Ref<UIShopSlot> content;  // the cell template
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::GameObject> bottomBox;
    engine::Ref<engine::Button> refreshButton;
    engine::Ref<engine::Text> refreshButtonLabel;
    engine::Ref<engine::GameObject> timerObj;
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::RectTransform> backgroundContent;
    engine::Ref<engine::CanvasGroup> animationBlocker;
    engine::Ref<UIShopConfirmation> shopConfirmation;
    std::string refreshTime;
    std::string lastShopName;
    bool tryGetShop = false;
    std::vector<engine::Ref<UIShopSlot>> shopSlots;
    std::vector<TreasureStorage> treasureStorage;

    static constexpr const char* kRefreshSequence = "refresh_sequence";

    /// The shown shop: the event shop named by Global::eventShopName, else the world's own.
    ItemData::ShopPtr CurShop();
    const std::vector<ItemData::CraftPtr>& ItemCraftList() const { return itemCraftList; }
    /// Stores the stock and rolls the contents of its boxes (nothing for the same list again).
    void SetItemCraftList(std::vector<ItemData::CraftPtr> list);
    /// The stock the shop's save books.
    void SetupItemListViaSave();
    /// A new stock, when forced or none is shown; re-books the save and stamps it now.
    void RefreshItemList(bool forced);
    /// Rebuilds the cells.
    void Setup();
    /// Marks the entries the sold-out rule holds for.
    void UpdateItemCraftList();
    /// Books one purchase and shows what was bought (the box reveal or the acquired toast).
    void PurchasedItem(const ItemData::CraftPtr& item);
    /// The stored contents of a box in the stock; null when none.
    const TreasureStorage* GetTreasureStorage(std::string_view boxId) const;
    void ReinitTreasureStorage(std::string_view boxId);

    /// Minutes to the next restock (0 or less when due); a stamp more than a period ahead is
    /// reported and read as 120.
    float MinutesLeft(const char* caller);
    /// The early refresh's gem price: ceil(0.1 x minutes left), at least one minute's worth.
    int RefreshPrice();

    void OnBtn_Refresh();
    void OnBtn_Close();
    void OnBtn_Slot(UIShopSlot* source);
    /// The refresh popup's answer: 1 gems, 2 ad or charge, 3 close.
    void ChoiceSelected(int choice);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIShopController"; }

    ENGINE_FIELDS(UIShopController,
                  ENGINE_FIELD(shopRefreshThreshold) ENGINE_FIELD(contentHolder) ENGINE_FIELD(content)
                      ENGINE_FIELD(scrollView) ENGINE_FIELD(bottomBox) ENGINE_FIELD(refreshButton)
                          ENGINE_FIELD(refreshButtonLabel) ENGINE_FIELD(timerObj) ENGINE_FIELD(timerLabel)
                              ENGINE_FIELD(backgroundContent) ENGINE_FIELD(animationBlocker)
                                  ENGINE_FIELD(shopConfirmation))

  private:
    engine::Routine UpdateRoutine();
    engine::Routine FitScrollView();
    void UpdateTimers();
    void CommonRefresh();
    void RefreshAnimation();
    void PayWithGems();
    void GemFlowDone(bool success);
    void AdCloseHandler();
    void UseCharge();
    void ClearCacheTag();

    ItemData::ShopPtr curShop;
    std::vector<ItemData::CraftPtr> itemCraftList;
    engine::RoutineHandle tick_;
    int requiredGem_ = 0;
    bool eventTimerShown_ = false;
};
