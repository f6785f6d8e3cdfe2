#pragma once
// One cell of the premium shop. A store row is bought through the store; a row priced in gems
// (a coin pack, a box) is paid from the balance, and when the balance is short the cell offers the
// first gem pack that covers the whole price, then pays the row once the pack has arrived. A
// failed or cancelled pack purchase drops the pending pack, so a later success of this cell
// grants only what that purchase bought.
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/ParticleSystem.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/CachedObject.h"
#include "game/items/TradingResult.h"
#include "game/playerdata/ItemData.h"

struct PurchaseResult;
class UIInventorySlot;

class UIPremiumShopSlot : public CachedObject {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> quantity, priceLabel;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::ParticleSystem> blinkEffect;
    engine::Ref<engine::Image> discountBackground;
    engine::Ref<engine::Text> discountLabel;
    engine::Ref<UIInventorySlot> itemSlot;  // not used by the premium shop
    int slotIndex = -1;
    ItemData::CraftPtr activeItemCraft;
    bool isGem = false;
    int totalGemsNeeded = -1;
    TradingResult tradingResult;
    bool insufficientFlow = false;
    bool insufficientGemFlow = false;
    ItemData::CraftPtr tempIAPItemCraft;

    /// Draws the row; nothing for a null row.
    void UpdateThis(const ItemData::CraftPtr& entry);
    /// The purchase button: a store row buys at once, a gem row asks first.
    void OnClick();
    void ConfirmBuyYesGold() { Trade(isGem); }
    void Trade(bool useGem);
    void TradingComplete(TradingResult result);
    void IAPPurchaseComplete(const PurchaseResult& result);
    /// Yes of the not-enough-coins question: pays the row in gems.
    void AlternatePurchaseYesMethod();
    /// Yes of the not-enough-gems question: buys the gem pack that covers the row's price.
    void AlternateGemPurchaseYesMethod();
    /// The row's catalogue item is a coin item.
    bool IsCoin() const;
    /// The server's discount percentage for a store id; nullopt hides the badge.
    static std::optional<int> DiscountPercent(std::string_view storeId);

    void OnDestroy() override;
    std::string_view typeName() const override { return "UIPremiumShopSlot"; }

    ENGINE_FIELDS(UIPremiumShopSlot,
                  ENGINE_FIELD(icon) ENGINE_FIELD(quantity) ENGINE_FIELD(priceLabel) ENGINE_FIELD(buttonIcon)
                      ENGINE_FIELD(purchaseButton) ENGINE_FIELD(blinkEffect) ENGINE_FIELD(discountBackground)
                          ENGINE_FIELD(discountLabel) ENGINE_FIELD(slotIndex))

  private:
    void ShowNotEnoughGems();
    void AddHistory(int index, int amount);
};
