#pragma once
// The inn ("Innkeeper"): a higher town regeneration for coins, a reset of the spent stat points
// for gems and an immediate full heal for gems. Short of gems, the player may buy the smallest
// store gem pack that covers the price, and the trade then finishes with the new gems.
//
// Rules:
// - Trade checks the balance itself (coins for the upgrade, gems for the reset and the heal) and
//   spends nothing when it falls short, whatever a button showed; no balance goes below zero.
// - The upgrade's price grows with the square of the level; it is computed in 64 bits and
//   saturates at the int range.
// - A store result is taken only for the product this screen asked for; others leave it
//   waiting. A failed or cancelled purchase drops the pending pack and the short-gems flag.
// - The full-heal price is refreshed every 0.15 s while the screen is open (the knight
//   regenerates meanwhile); the routine dies with the screen.
// Main thread; store results come later through the purchase-complete event.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/fx/Animator.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/TradingResult.h"
#include "game/items/UIShopConfirmation.h"
#include "game/playerdata/ItemData.h"
#include "game/services/PurchaseResult.h"

class UIInnController : public Singleton<UIInnController> {
  public:
    enum class TradeFlow : std::int32_t { NONE = 0, RESET_STAT = 1, REGEN_HP = 2, UPGRADE_REGEN = 3 };
    static constexpr const char* kUpgradeAnim = "innkeeper_upgrade_scale_anim";
    static constexpr const char* kTradeSound = "ui_merchant_trade";
    static constexpr const char* kNoStoreIdWarning =
        "UIShopDetail.AlternateGemPurchaseMethod():: Store ID is empty. Consult developer.";

    engine::Ref<engine::Text> regenRateGemLabel;
    engine::Ref<engine::Text> leftRegenLabel, rightRegenLabel;
    engine::Ref<engine::Text> resetStatGemLabel;
    engine::Ref<engine::Text> regenHpGemLabel;
    engine::Ref<engine::Button> regenButton, resetStatButton, regenHpButton;
    /// Kept with the screen; the inn does not use it.
    engine::Ref<UIShopConfirmation> shopConfirmation;
    engine::Ref<engine::Animator> upgradeAnimation;
    int recoveryRateCost = 0;
    int resetStatCost = 0;
    /// The full-heal price in gems, kept current.
    int regenCost = 0;
    /// The price of the trade under way, in coins or gems.
    int totalGemsNeeded = -1;
    TradingResult tradingResult;
    bool insufficientFlow = false;
    ItemData::CraftPtr tempIAPItemCraft;
    TradeFlow tradeFlow = TradeFlow::NONE;

    /// Coins for the next regeneration upgrade after `level` bought ones.
    static int RegenCostFor(std::int64_t level);
    /// Gems for the stat reset after `resets` earlier ones.
    static int ResetCostFor(std::int64_t resets);
    int RegenCost() const;
    int ResetCost() const;

    void Setup();
    void UpgradeRecoveryRateButtonClicked();
    void ResetStatButtonClicked();
    /// Yes of the stat-reset question.
    void ConfirmResetYesStat() { Trade(true); }
    void RegenHpButtonClicked();
    /// Pays the price under way in gems or coins and completes the trade.
    void Trade(bool useGem);
    void TradingComplete(TradingResult resultInfo);
    void UpgradeRegenRate();
    void ResetShowStatPanel();
    void RegenHp();
    void CloseButtonClicked();
    /// Yes of the not-enough-gems dialog: buys the smallest gem pack covering the price.
    void AlternateGemPurchaseYesMethod();
    void IAPPurchaseComplete(const PurchaseResult& result);
    /// Every 0.15 s: the full-heal price, its button and label.
    engine::Routine UpdateRoutine();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIInnController"; }

    ENGINE_FIELDS(UIInnController,
                  ENGINE_FIELD(regenRateGemLabel) ENGINE_FIELD(leftRegenLabel) ENGINE_FIELD(rightRegenLabel)
                      ENGINE_FIELD(resetStatGemLabel) ENGINE_FIELD(regenHpGemLabel) ENGINE_FIELD(regenButton)
                          ENGINE_FIELD(resetStatButton) ENGINE_FIELD(regenHpButton)
                              ENGINE_FIELD(shopConfirmation) ENGINE_FIELD(upgradeAnimation)
                                  ENGINE_FIELD(recoveryRateCost) ENGINE_FIELD(resetStatCost))

  private:
    /// The full-heal price now (0 at full health).
    static int FullHealPrice();
    void RefreshHealPrice();
    void Unsubscribe();
    engine::RoutineHandle update_;
};

/// The cross-promotion screen ("Promotion"): the promoted game's text and its store link.
class UIPromotionController : public CachedObject {
  public:
    engine::Ref<engine::Text> label;
    std::string link;

    /// Opens the link in the platform's browser; only an https link is opened.
    void ButtonClicked();
    void CloseButtonClicked();

    void OnEnable() override;
    std::string_view typeName() const override { return "UIPromotionController"; }

    ENGINE_FIELDS(UIPromotionController, ENGINE_FIELD(label) ENGINE_FIELD(link))
};

/// An older recovery panel: 100 gems or a rewarded video on the shop confirmation. Nothing opens
/// it; a control may be bound to ShowRecoveryPanel.
class UIRecoveryController : public Singleton<UIRecoveryController> {
  public:
    static constexpr int kRequiredGems = 100;
    engine::Ref<UIShopConfirmation> confirmation;

    void ShowRecoveryPanel();
    /// 1 pays with gems, 2 waits for a video, 3 gives up; other answers change nothing.
    void ConfirmationCallback(int choice);
    void AdCloseHandler();

    void OnDestroy() override;
    std::string_view typeName() const override { return "UIRecoveryController"; }

    ENGINE_FIELDS(UIRecoveryController, ENGINE_FIELD(confirmation))
};
