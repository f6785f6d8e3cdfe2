#pragma once
// The premium shop ("Premium Shop"): the stock of the first premium catalogue shop, drawn anew on
// every opening (which also resets the shop's saved purchase counts), in fixed cells whose
// picture and sparkle come from their position. Cells buy directly; nothing connects the detail
// handler. The early re-roll is the shop's early refresh: priced from the shop save's stamp and the
// shop period, under the daily cap, paid in gems (counted in gemUseHistory[1]) or by one alacrity
// charge or rewarded video.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/UIPremiumShopSlot.h"
#include "game/playerdata/ItemData.h"

class SaveSlot;

class UIPremiumShopController : public Singleton<UIPremiumShopController> {
  public:
    struct TreasureStorage {
        std::string id;
        std::vector<std::shared_ptr<ItemData::SimpleItem>> itemList;
    };

    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::RectTransform> contentParent;
    engine::Ref<UIPremiumShopSlot> content;  // the cell template
    std::vector<std::string> itemSprite;
    std::vector<float> blinkRadius;
    std::vector<float> blinkEmissionRate;
    std::vector<std::string> blinkColor;
    engine::Ref<engine::GameObject> firstTimePurchaseHolder;
    engine::Ref<engine::Text> redeemAmountLabel, redeemButtonLabel;
    engine::Ref<engine::Button> redeemButton;
    engine::Ref<engine::CanvasGroup> animationBlocker;
    engine::Ref<engine::Image> blocker;
    std::string lastShopName;
    bool tryGetShop = false;
    std::vector<engine::Ref<UIPremiumShopSlot>> shopSlots;
    std::vector<TreasureStorage> treasureStorage;
    int gemNeeded = 0;

    /// The shop shown: the first premium catalogue shop, else the current world's own.
    ItemData::ShopPtr CurShop();
    const std::vector<ItemData::CraftPtr>& ItemCraftList() const { return itemCraftList; }
    /// Stores the rows and rolls the contents of the boxes among them.
    void SetItemCraftList(std::vector<ItemData::CraftPtr> rows);
    /// Draws new rows (always when forced) and re-lists the shop's save.
    void RefreshItemList(bool forced);
    /// Rebuilds the cells.
    void Setup();
    void UpdateItemCraftList();
    void SetupItemListViaSave();
    bool ItemReachedMaxAmtToOwn(const ItemData::ItemCraft& entry) const;
    /// The coin amount of a gem-priced row at the player's highest item tier.
    static int ConvertCoinQuantity(int quantity);
    /// Books one purchase and shows what was bought.
    void PurchasedItem(const ItemData::CraftPtr& entry, int customQuantity);
    const TreasureStorage* GetTreasureStorage(std::string_view treasureId) const;
    void ReinitTreasureStorage(std::string_view treasureId);

    /// The early re-roll's price in gems: ceil(0.1 x minutes left of the shop period), at least 1.
    int RefreshPrice() const;
    /// The re-roll button: pays the price (through the top-up when short) while the daily cap allows.
    void OnBtn_Refresh();
    void GemButtonClicked();
    void GemFlow(int amount);
    void PurchaseGemFlowCallback(bool success);
    /// The re-roll for one alacrity charge, or after a rewarded video when there is none.
    void OnBtn_RefreshCharge();
    void RefreshAnimation();
    void RedeemFirstTimePurchase();
    void OnBtn_Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIPremiumShopController"; }

    /// Minutes between the shop's own restocks, which the early re-roll's price counts down.
    static constexpr int kShopPeriodMinutes = 360;
    /// Early refreshes a day.
    static constexpr int kDailyRefreshCap = 30;

    ENGINE_FIELDS(UIPremiumShopController,
                  ENGINE_FIELD(scrollView) ENGINE_FIELD(contentParent) ENGINE_FIELD(content)
                      ENGINE_FIELD(itemSprite) ENGINE_FIELD(blinkRadius) ENGINE_FIELD(blinkEmissionRate)
                          ENGINE_FIELD(blinkColor) ENGINE_FIELD(firstTimePurchaseHolder)
                              ENGINE_FIELD(redeemAmountLabel) ENGINE_FIELD(redeemButtonLabel)
                                  ENGINE_FIELD(redeemButton) ENGINE_FIELD(animationBlocker)
                                      ENGINE_FIELD(blocker))

    /// The stacks the last box purchase gave, which its reveal shows.
    std::vector<std::shared_ptr<ItemData::SimpleItem>> lastGivenRoll_;

  private:
    static bool DayChanged(const SaveSlot& slot);
    bool RefreshAllowedToday() const;
    void CountRefresh(int gems);
    ItemData::ShopPtr curShop;
    std::vector<ItemData::CraftPtr> itemCraftList;
    engine::Tween refreshSequence_;
};
