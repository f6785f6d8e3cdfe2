#pragma once
// The travelling merchant's offer ("Bundle"): the running timed offer with its picture, the first
// item's name and description, the amounts of the next two items, the store price and a countdown.
// It sells only through the store, always under the offer's androidID.
//
// Rules:
// - The offer is captured when the screen opens and kept while it stays open.
// - A receipt grants once: only a pending, unconfirmed transaction of the offer's product counts,
//   and the screen confirms it with the store after the goods are given.
// - A purchase answer for another product is not this screen's and is ignored.
// - A stamp that does not read as a whole number ends the countdown, leaving the timer's text.
// Main thread; the countdown is a step routine resumed every 0.15 s.
#include <memory>
#include <string>

#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/Singleton.h"
#include "game/items/BundleController.h"
#include "game/items/TradingResult.h"
#include "game/services/GameAnalytic.h"
#include "game/services/PurchaseResult.h"

class UIBundleController : public Singleton<UIBundleController> {
  public:
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> titleLabel, descriptionLabel, leftAmountLabel, rightAmountLabel, purchaseLabel;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Text> timerLabel;
    engine::Ref<engine::Image> blocker;
    engine::Ref<engine::GameObject> freeCoinText, freeGemText, chinaFreeCoinText, chinaFreeGemText;

    TradingResult tradingResult;
    bool insufficientFlow = false;
    BundleList activatedBundle;
    std::shared_ptr<BundleStatus> activatedBundleStatus;
    std::string activatedBundleId;
    bool metadataPresent = true;
    std::unique_ptr<Quillora::GameAnalytic::IGameAnalytic> gameAnalytic =
        std::make_unique<Quillora::GameAnalytic::DummyGameAnalytic>();

    /// Fills the screen from the running offer.
    void Init();
    /// Buys when the button allows it; without product information, the no-connection message.
    void PurchaseButtonClicked();
    /// Starts the store purchase of the offer (a receipt already held completes at once).
    void Trade(bool useGem);
    /// The store holds a pending, unconfirmed transaction of the product.
    bool HasReceipt(const std::string& productId) const;
    /// The store's answer to this screen's purchase.
    void IAPPurchaseComplete(const PurchaseResult& result);
    /// Applies a finished purchase and saves.
    void TradingComplete(const TradingResult& result);
    /// Gives the offer's contents and counts the trade.
    void GetItem();
    /// Back to the previous popup; the town's people talk again.
    void CloseButtonClicked();
    /// One countdown step; false once the countdown has ended for good.
    bool UpdateTimer();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view typeName() const override { return "UIBundleController"; }

    ENGINE_FIELDS(UIBundleController,
                  ENGINE_FIELD(itemIcon) ENGINE_FIELD(titleLabel) ENGINE_FIELD(descriptionLabel)
                      ENGINE_FIELD(leftAmountLabel) ENGINE_FIELD(rightAmountLabel) ENGINE_FIELD(purchaseLabel)
                          ENGINE_FIELD(purchaseButton) ENGINE_FIELD(timerLabel) ENGINE_FIELD(blocker)
                              ENGINE_FIELD(freeCoinText) ENGINE_FIELD(freeGemText)
                                  ENGINE_FIELD(chinaFreeCoinText) ENGINE_FIELD(chinaFreeGemText))

  private:
    engine::Routine UpdateRoutine();
    void Unsubscribe();
    engine::RoutineHandle tick_;
};
