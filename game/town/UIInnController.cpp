/*
 * Runs three town screens: the inn's trades, a promotion page and a recovery panel that takes gems
 * or a video. At the inn a button stores the kind of trade in tradeFlow and its price in
 * totalGemsNeeded, Trade checks and takes the payment, and TradingComplete dispatches to the
 * method that delivers the goods. When gems are short, the flow detours through a store purchase:
 * AlternateGemPurchaseYesMethod notes the pack and listens, IAPPurchaseComplete grants it, and
 * TradingComplete calls Trade again. tradeFlow and totalGemsNeeded must therefore survive the
 * wait, while Setup clears tradeFlow and the pending pack whenever the screen is prepared again.
 */
#include "game/town/UIInnController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/Yielders.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/OpenPopupOrWarn.h"
#include "game/presentation/PopupManager.h"
#include "game/services/AdManager.h"
#include "game/services/BaseIapController.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Without a localization manager the id itself is returned, so a label shows its key instead of
// going blank.
std::string Local(const std::string& id, const std::vector<std::string>& args = {}) {
    LocalizationManager* lm = CachedObject::Lm();
    if (!lm) return id;
    return args.empty() ? lm->GetLocalText(id) : lm->GetLocalText(id, args);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& value) {
    if (engine::Text* t = label.get()) t->setText(value);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->setInteractable(on);
}

void LocalizeScreen(const engine::Component* screen) {
    ScHelper::FindAndLocalizedTexts(screen);
    ScHelper::FindAndLocalizedSizes(screen);
    ScHelper::FindAndResizeTitle(screen);
}
}  // namespace

// ---------------------------------------------------------------- prices

int UIInnController::RegenCostFor(std::int64_t level) {
    // Level 0 costs 80000, level 1 costs 80000 + 120000 = 200000, and level 2 costs 80000 + 240000
    // + 60000 = 380000. The last level below the int limit is 266 with 2146700000; from 267 on the
    // result is clamped to the int maximum.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (level <= 0) return 80000;
    // Past a few hundred levels the price is beyond the int range anyway; the cap keeps the
    // square inside 64 bits.
    const std::int64_t l = std::min<std::int64_t>(level, 1000000);
    // At the cap of 1000000 the square term is about 3e16, well inside 64 bits, so the clamp below
    // sees the true value and not a wrapped one.
    const std::int64_t cost = 80000 + 120000 * l + 30000 * l * (l - 1);
    return static_cast<int>(std::min(cost, kMax));
}

int UIInnController::ResetCostFor(std::int64_t resets) {
    // Resets 0, 1 and 2 cost 50, 100 and 150 gems; later ones cost a flat 250, and so does a
    // negative count.
    if (resets >= 0 && resets <= 2) return static_cast<int>(50 * (resets + 1));
    return 250;
}

int UIInnController::RegenCost() const {
    // With no save slot this quotes the level 0 price, but Setup then keeps the upgrade button
    // disabled and Trade refuses to run.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return RegenCostFor(slot ? slot->recoveryRateLevel : 0);
}

int UIInnController::ResetCost() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return ResetCostFor(slot ? slot->totalStatReset : 0);
}

int UIInnController::FullHealPrice() {
    UIVillageController* hud = UIVillageController::Instance();
    // A price of 0 disables the heal button, so a missing village HUD switches the heal off
    // instead of offering it for nothing.
    return hud ? hud->GetRecoveryGemNeeded() : 0;
}

// ---------------------------------------------------------------- opening

void UIInnController::OnEnable() {
    Singleton<UIInnController>::OnEnable();
    Setup();
    // Enabling the screen again must not leave two refresh loops running, so an earlier one is
    // stopped before its handle is overwritten.
    if (update_.isRunning()) StopRoutine(update_);
    update_ = StartRoutine(UpdateRoutine());
}

void UIInnController::OnDisable() {
    // Routines stop with the object's deactivation; an unanswered store purchase must not
    // finish a trade on a closed screen.
    Unsubscribe();
}

void UIInnController::OnDestroy() {
    Unsubscribe();
    Singleton<UIInnController>::OnDestroy();
}

void UIInnController::Unsubscribe() {
    if (BaseIapController* store = BaseIapController::Instance())
        store->OnPurchaseComplete.RemoveListener(this, &UIInnController::IAPPurchaseComplete);
}

// Puts the screen into its idle state and redraws it from the save slot. UpgradeRegenRate and
// ResetShowStatPanel call it last, after raising their counters, so the labels quote the next
// price: an upgrade from level 0 moves the label from 80000 to 200000. It clears tradeFlow, so it
// must not run between choosing a trade and completing it.
void UIInnController::Setup() {
    tempIAPItemCraft.reset();
    insufficientFlow = false;
    tradeFlow = TradeFlow::NONE;
    regenCost = FullHealPrice();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const int upgrade = RegenCost();
    // Exactly the price is enough. This is a hint for the player only, since Trade tests the
    // balance again.
    SetInteractable(regenButton, slot && slot->coin >= upgrade);
    SetInteractable(resetStatButton, true);
    SetInteractable(regenHpButton, regenCost > 0);
    SetText(regenRateGemLabel, invariant::FormatNumber(static_cast<double>(upgrade), "N0", false));
    PlayerController* knight = PlayerController::Instance();
    const int now = knight ? knight->RegenAmt() : 0;
    const int next = knight ? knight->NextRegenAmt() : 0;
    SetText(leftRegenLabel, Local("innkeeper_left_hp_upgrade", {std::to_string(now)}));
    SetText(rightRegenLabel, Local("innkeeper_right_hp_upgrade", {std::to_string(next)}));
    SetText(resetStatGemLabel, std::to_string(ResetCost()));
    SetText(regenHpGemLabel, std::to_string(regenCost));
    LocalizeScreen(this);
}

void UIInnController::RefreshHealPrice() {
    regenCost = FullHealPrice();
    SetInteractable(regenHpButton, regenCost > 0);
    SetText(regenHpGemLabel, std::to_string(regenCost));
}

engine::Routine UIInnController::UpdateRoutine() {
    while (true) {
        // The wait comes first because Setup has just filled in the same price, button and label.
        co_await Yielders::Get(0.15f);
        RefreshHealPrice();
    }
}

// ---------------------------------------------------------------- purchases

void UIInnController::UpgradeRecoveryRateButtonClicked() {
    tradeFlow = TradeFlow::UPGRADE_REGEN;
    // Despite its name, the field holds coins here, as Trade(false) charges the coin balance.
    totalGemsNeeded = RegenCost();
    Trade(false);
    if (engine::Animator* anim = upgradeAnimation.get()) anim->Play(kUpgradeAnim);
}

void UIInnController::ResetStatButtonClicked() {
    tradeFlow = TradeFlow::RESET_STAT;
    totalGemsNeeded = ResetCost();
    // The dialog may be answered after the screen is destroyed, so the callback holds a reference
    // it can test instead of a raw this. The price quoted in the question stays in totalGemsNeeded
    // and is what Trade charges on yes.
    engine::Ref<UIInnController> self(this);
    QMobileNativeDialog("stats_reset", Local("stats_reset_msg", {std::to_string(totalGemsNeeded)}), "btn_yes",
                        "btn_no", [self] {
                            if (UIInnController* inn = self.get()) inn->ConfirmResetYesStat();
                        });
}

void UIInnController::RegenHpButtonClicked() {
    tradeFlow = TradeFlow::REGEN_HP;
    // The price is fetched anew, because regenCost can be up to one refresh interval old while
    // health changes.
    totalGemsNeeded = FullHealPrice();
    Trade(true);
}

// The result is reset first so that nothing from an earlier attempt leaks in, notably isIAP, which
// would send TradingComplete back here. Payment is taken before success is set, and the early
// returns leave success false without calling TradingComplete.
void UIInnController::Trade(bool useGem) {
    insufficientFlow = false;
    tradingResult = TradingResult{};
    tradingResult.useGem = useGem;
    MainController* main = MAIN_GAME();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!main || !slot) return;
    // The unset price of -1 becomes 0, so a negative price cannot add to the balance when it is
    // negated below.
    const int price = std::max(totalGemsNeeded, 0);
    if (useGem) {
        // Holding 120 gems against a price of 150 gives -30 and leads to the dialog; holding 150
        // gives 0 and pays. The 64-bit subtraction cannot overflow for int prices.
        if (static_cast<std::int64_t>(slot->gem) - price < 0) {
            engine::Ref<UIInnController> self(this);
            QMobileNativeDialog("not_enuf_gems", "not_enuf_gems_msg", "btn_yes", "btn_no", [self] {
                if (UIInnController* inn = self.get()) inn->AlternateGemPurchaseYesMethod();
            });
            return;
        }
        main->AddGem(-price, "");
        // Gem spending is counted by purpose. The upgrade needs no branch because its button pays
        // in coins.
        if (tradeFlow == TradeFlow::RESET_STAT)
            slot->CountGemUse(SaveSlot::GemUseLocation::RESET_STAT, price);
        if (tradeFlow == TradeFlow::REGEN_HP) slot->CountGemUse(SaveSlot::GemUseLocation::REGEN_HP, price);
    } else {
        // The button follows the balance, but a balance spent meanwhile must not be overdrawn.
        if (static_cast<std::int64_t>(slot->coin) - price < 0) {
            engine::Log::Warningf("Inn: {} coins needed, {} held; nothing spent", price, slot->coin);
            return;
        }
        main->AddCoin(-price);
    }
    tradingResult.success = true;
    TradingComplete(tradingResult);
}

void UIInnController::AlternateGemPurchaseYesMethod() {
    MainController* main = MAIN_GAME();
    // The lookup is given the full price, not the shortfall: with 120 held and 150 needed, it asks
    // for a pack for 150.
    ItemData::CraftPtr pack = main ? main->GetNeededStoreItem(totalGemsNeeded) : nullptr;
    if (!pack) {
        engine::Log::Warningf("Inn: no gem pack covers {} gems; nothing bought", totalGemsNeeded);
        return;
    }
    if (pack->storeId.empty()) {
        engine::Log::Warning(kNoStoreIdWarning);
        return;
    }
    BaseIapController* store = BaseIapController::Instance();
    if (!store) {
        engine::Log::Warning("Inn: no purchase service; the gem pack cannot be bought");
        return;
    }
    // The pending pack and both flags are set before the purchase starts, since the answer is
    // matched against the pack, and isIAP together with insufficientFlow makes TradingComplete
    // resume the trade.
    tempIAPItemCraft = pack;
    insufficientFlow = true;
    tradingResult.isIAP = true;
    // Removing the listener before adding it keeps a single subscription after repeated attempts;
    // two would handle one answer twice.
    store->OnPurchaseComplete.RemoveListener(this, &UIInnController::IAPPurchaseComplete);
    store->OnPurchaseComplete.AddListener(this, &UIInnController::IAPPurchaseComplete);
    store->PurchaseItem(pack->storeId);
}

void UIInnController::IAPPurchaseComplete(const PurchaseResult& result) {
    // A restore re-announces a purchase paid for before: it was granted then; keep waiting.
    if (result.isReplay) return;
    if (!tempIAPItemCraft) return;
    // This case carries no product to match with the pending pack, so the wait ends here: the
    // listener, the pack and the flag are dropped and no trade is completed.
    if (IsUnnamedSuccess(result, "Inn")) {
        Unsubscribe();
        tempIAPItemCraft.reset();
        insufficientFlow = false;
        return;
    }
    // Only the answer for the pack this screen asked for; anyone else's leaves it waiting.
    if (!result.product || result.product->definition.id != tempIAPItemCraft->storeId) return;
    // From here the answer belongs to this screen, so listening stops before Trade can run again
    // and perhaps start another purchase.
    Unsubscribe();
    tradingResult.success = result.isSucess;
    BaseIapController* store = BaseIapController::Instance();
    if (result.isSucess) {
        // The pack has to go through the inventory before TradingComplete below, because the
        // resumed trade reads the gem balance again. If that is still short, the player gets the
        // dialog once more.
        if (InventoryController* inventory = INVENTORY())
            inventory->Trade(tempIAPItemCraft, false, true, -1, -1);
        tempIAPItemCraft.reset();
        if (Global::showLog) engine::Log::Info("IAP Success");
    } else {
        tradingResult.message = std::string(PurchaseFailureReasonName(result.failedReason));
        if (Global::showLog) engine::Log::Infof("IAP Failed: {}", tradingResult.message);
        if (store) store->ShowErrorMessage(result.failedReason);
        // Nothing pending survives a failure, so a later answer cannot complete this trade.
        tempIAPItemCraft.reset();
        insufficientFlow = false;
    }
    // On success the flag is still true and tells TradingComplete to resume the trade. On failure
    // success is false, so TradingComplete returns at once.
    tradingResult.insufficientFlow = insufficientFlow;
    TradingComplete(tradingResult);
}

// The result is taken by value because the Trade call below resets the tradingResult member it was
// copied from.
void UIInnController::TradingComplete(TradingResult resultInfo) {
    if (!resultInfo.success) return;
    MainController* main = MAIN_GAME();
    if (main) main->PlayAudio(kTradeSound, true);
    if (resultInfo.isIAP && resultInfo.insufficientFlow) {
        // Pay with the gems just bought.
        Trade(true);
        return;
    }
    switch (tradeFlow) {
        case TradeFlow::RESET_STAT:
            ResetShowStatPanel();
            break;
        case TradeFlow::REGEN_HP:
            RegenHp();
            break;
        case TradeFlow::UPGRADE_REGEN:
            UpgradeRegenRate();
            break;
        case TradeFlow::NONE:
            break;
    }
}

// ---------------------------------------------------------------- completions

void UIInnController::UpgradeRegenRate() {
    // The limit check keeps the counter from overflowing.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        slot && slot->recoveryRateLevel < std::numeric_limits<std::int32_t>::max())
        slot->recoveryRateLevel += 1;
    Setup();
}

void UIInnController::ResetShowStatPanel() {
    // The count goes up whether or not a stat panel is found, because the gems have been paid by
    // now, and it raises the price of the next reset.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        slot && slot->totalStatReset < std::numeric_limits<std::int32_t>::max())
        slot->totalStatReset += 1;
    PopupManager* popups = PopupManager::Instance();
    UIResult_StatUp* panel = UIResult_StatUp::Instance();
    // The panel may have no live instance yet, so it is looked up inside its popup. A missing
    // popup is caught here so that the remaining steps still run.
    if (!panel && popups) {
        try {
            if (engine::GameObject* go = popups->GetPopupPanel("Stat Panel"))
                panel = go->GetComponentInChildren<UIResult_StatUp>(true);
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Inn: {}", e.what());
        }
    }
    if (panel) {
        // The reset happens before the popup opens, so the player sees the returned points
        // straight away.
        panel->ResetPanel();
        panel->FullResetStats();
    } else {
        engine::Log::Warning("Inn: no stat panel; the spent points are returned when it next opens");
    }
    OpenPopupOrWarn("Inn", "Stat Panel");
    // The inn is hidden after the stat panel has been requested, and Setup then clears the
    // finished trade and shows the new reset price.
    if (popups) popups->HidePopup(gameObject());
    Setup();
}

void UIInnController::RegenHp() {
    // The inn closes first and the heal follows half a second later. The callback looks the HUD up
    // when it fires and captures nothing, so a HUD that is gone by then is skipped.
    CloseButtonClicked();
    engine::Tweens::DelayedCall(this, 0.5f, [] {
        if (UIVillageController* hud = UIVillageController::Instance()) hud->PlayerFullRegen(0);
    });
}

void UIInnController::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
    if (UIVillageController* hud = UIVillageController::Instance()) {
        hud->UpdateToBattleBtnSprite();
        hud->ShowGoButtonAfterUI();
    }
}

// ---------------------------------------------------------------- the promotion screen

void UIPromotionController::OnEnable() {
    engine::Settings& settings = engine::Settings::Get();
    link = settings.GetString("promotion.link", "https://www.satchelier.invalid/lantern-keepers");
    // The title is localized first because the description takes it as its first argument.
    const std::string title = Local(settings.GetString("promotion.titleId", "promotion_product_title"));
    SetText(label,
            Local(settings.GetString("promotion.descId", "promotion_product_desc"), {title, "Quillora"}));
    LocalizeScreen(this);
}

void UIPromotionController::ButtonClicked() {
    if (link.empty()) return;
    // The link comes from a setting a data-folder file may override: only a web page opens.
    if (link.rfind("https://", 0) != 0) {
        engine::Log::Warning("Promotion: the promoted link is not an https address; not opened");
        return;
    }
    engine::Browser::OpenURL(link);
}

void UIPromotionController::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
    if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
}

// ---------------------------------------------------------------- the older recovery panel

void UIRecoveryController::ShowRecoveryPanel() {
    UIShopConfirmation* panel = confirmation.get();
    if (!panel) {
        engine::Log::Warning("Recovery panel: no confirmation screen");
        return;
    }
    // The price is set before the panel is shown, and ConfirmationCallback later charges what the
    // panel holds.
    panel->requiredGem = kRequiredGems;
    // Shown first: the panel drops its listeners whenever it is switched off.
    panel->ShowPopup(true, true);
    // Removing first prevents a double subscription when the panel is already on screen, which
    // would charge one answer twice.
    panel->choiceSelected.RemoveListener(this, &UIRecoveryController::ConfirmationCallback);
    panel->choiceSelected.AddListener(this, &UIRecoveryController::ConfirmationCallback);
}

void UIRecoveryController::ConfirmationCallback(int choice) {
    UIShopConfirmation* panel = confirmation.get();
    IAdvertisementController* ads = AdManager::advertisementController();
    auto detach = [&] {
        if (panel) panel->choiceSelected.RemoveListener(this, &UIRecoveryController::ConfirmationCallback);
    };
    switch (choice) {
        case 1: {
            MainController* main = MAIN_GAME();
            std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
            // The panel's own price is charged so that it agrees with what was set for display;
            // the constant covers a panel that is gone.
            const int price = panel ? panel->requiredGem : kRequiredGems;
            // Short of gems nothing is spent and the panel keeps listening.
            if (!main || !slot || price < 0 || slot->gem < price) {
                engine::Log::Warningf("Recovery panel: {} gems needed, {} held; nothing spent", price,
                                      slot ? slot->gem : 0);
                return;
            }
            main->AddGem(-price, "");
            slot->CountGemUse(SaveSlot::GemUseLocation::REGEN, price);
            detach();
            break;
        }
        case 2:
            if (ads) {
                // The panel's listener stays attached while the video is pending, so the player
                // can still pay or give up.
                ads->videoFlowCompleted.RemoveListener(this, &UIRecoveryController::AdCloseHandler);
                ads->videoFlowCompleted.AddListener(this, &UIRecoveryController::AdCloseHandler);
            }
            break;
        case 3:
            // Giving up also drops the video listener, so a video that ends later is not handled
            // here.
            if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIRecoveryController::AdCloseHandler);
            detach();
            break;
        default:
            break;
    }
}

void UIRecoveryController::AdCloseHandler() {
    engine::Log::Info("ad closed");
    IAdvertisementController* ads = AdManager::advertisementController();
    // Listening ends before the result is checked, so one choice of the video gets one answer.
    // After anything but SUCCESS the panel stays open and listening, and choosing the video again
    // subscribes anew.
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIRecoveryController::AdCloseHandler);
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    if (UIShopConfirmation* panel = confirmation.get()) {
        // The listener goes before the panel is hidden, so an event raised while it closes cannot
        // be taken for a choice.
        panel->choiceSelected.RemoveListener(this, &UIRecoveryController::ConfirmationCallback);
        panel->ShowPopup(false, true);
    }
    Quillora::Resources::UnloadUnusedAssets();
}

void UIRecoveryController::OnDestroy() {
    // The panel and the ad service can outlive this object, so both must drop their callbacks into
    // it.
    if (UIShopConfirmation* panel = confirmation.get())
        panel->choiceSelected.RemoveListener(this, &UIRecoveryController::ConfirmationCallback);
    if (IAdvertisementController* ads = AdManager::advertisementController())
        ads->videoFlowCompleted.RemoveListener(this, &UIRecoveryController::AdCloseHandler);
    Singleton<UIRecoveryController>::OnDestroy();
}
