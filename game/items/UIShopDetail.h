#pragma once
// The shop's purchase screen ("Shop Detail"): the entry, its price, and two ways to pay: its
// requirements or gems. Short of gems it offers a store gem pack and then finishes the purchase
// with the new gems, without another tap.
//
// Rules:
// - A store result is only taken for the product this screen asked for; others leave it waiting.
// - A failed or cancelled store purchase drops the pending pack and shows the store's message.
// - A box is charged the gem price the screen shows; bought with coins, its price is checked first.
// Main thread; store results come later through the purchase-complete event.
#include <memory>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/TradingResult.h"
#include "game/items/UIInventorySlot.h"
#include "game/playerdata/ItemData.h"
#include "game/services/PurchaseResult.h"

class UIShopController;

class UIShopDetail : public Singleton<UIShopDetail> {
  public:
    engine::Ref<UIShopController> currentShop;
    engine::Ref<UIInventorySlot> itemSlot;  // the entry's cell
    engine::Ref<engine::Text> itemTitle;    // names the entry in messages
    engine::Ref<engine::Text> priceLabel;   // the requirements
    engine::Ref<engine::Button> btnDiamond, btnTrade;
    engine::Ref<engine::Text> btnGemAmountLabel;
    engine::Ref<engine::GameObject> tooltip;
    int totalGemsNeeded = -1;
    ItemData::CraftPtr activeItemCraft;
    bool reqGemOnly = false;
    bool hasIAP = false;  // a requirement is a store price
    TradingResult tradingResult;
    bool insufficientFlow = false;
    ItemData::CraftPtr tempIAPItemCraft;

    static constexpr const char* kTooltipDelay = "delay_tooltip";

    /// Shows the entry; a null one is logged and ignored.
    void Open(const ItemData::CraftPtr& item);
    void Setup();
    void OnBtn_Trade();
    void OnBtn_Diamond();
    /// Back to the shop, or to the equip view after buying equipment.
    void OnBtn_Back(bool fromSuccess);
    void Trade(bool useGem);
    void TradingComplete(TradingResult resultInfo);
    void IAPPurchaseComplete(const PurchaseResult& result);
    /// Yes of the not-enough-gems dialog: buys the smallest gem pack that covers the price.
    void AlternateGemPurchaseMethod();
    void KillTooltip();

    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIShopDetail"; }

    ENGINE_FIELDS(UIShopDetail, ENGINE_FIELD(itemSlot) ENGINE_FIELD(itemTitle) ENGINE_FIELD(priceLabel)
                                    ENGINE_FIELD(btnDiamond) ENGINE_FIELD(btnTrade)
                                        ENGINE_FIELD(btnGemAmountLabel) ENGINE_FIELD(tooltip))

  private:
    std::vector<ItemData::CraftReq> Requirements() const;
    bool IsCoinPack() const;
    void AskPayWithGems();
    void ShowNotEnoughGems();
    std::string pendingStoreId_;
};
