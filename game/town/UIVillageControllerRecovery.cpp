// The town knight's recovery before a route: the "Recovery" popup the go button opens when his
// health is low, its three payments (gems, a rewarded video, a charge of the alacrity offer) and
// the full heal. Rules:
//  - each payment closes the popup first and heals 0.5 s (real time) later;
//  - gems are taken only if the balance still covers the price at that moment;
//  - the video handler detaches whatever the result: the video-finished event is shared, and a
//    handler left attached would heal on someone else's video;
//  - every handler is removed before it is added.
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/DialogueList.h"
#include "game/divisions/UIDivisionQuest.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/BoardPayment.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/records/DamageInfo.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"
#include "game/town/RecoveryPayment.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
using recovery_payment::kChargeOffer;
using recovery_payment::UsableCharges;
constexpr float kHealDelay = 0.5f;

/// The screens that opened the same popup keep a blocker up over themselves while it shows.
void HideQueuedBlockers() {
    // The panels are searched with their inactive children included, since a queued screen may be
    // hidden. An exception from the popup manager is logged and ends the search, so closing the
    // recovery still goes on.
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        if (popups->IsPopupInQueue("Delivery Detail"))
            if (engine::GameObject* panel = popups->GetQueuePanel("Delivery Detail", false))
                if (auto* detail = panel->GetComponentInChildren<UIDeliveryDetail>(true))
                    detail->HideBlocker();
        if (popups->IsPopupInQueue("Division Quest"))
            if (engine::GameObject* panel = popups->GetQueuePanel("Division Quest", false))
                if (auto* board = panel->GetComponentInChildren<UIDivisionQuest>(true)) board->HideBlocker();
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Recovery: {}", e.what());
    }
}

// The dialog inside the panel just opened comes first; the shared instance serves when there is no
// panel or the panel holds no dialog.
UIConfirmationController* Dialog(engine::GameObject* panel) {
    if (panel)
        if (auto* dialog = panel->GetComponentInChildren<UIConfirmationController>(true)) return dialog;
    return UIConfirmationController::Instance();
}
}  // namespace

// ---------------------------------------------------------------- the price

int UIVillageController::GetRecoveryGemNeeded() const {
    // Zero means there is nothing to pay for: no stats to read, or full health. OpenRecovery greys
    // out the gem button at zero.
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return 0;
    const float maxHp = stats->MAXHP();
    const float hp = stats->HP();
    // A price that cannot be worked out still asks for something rather than healing for free.
    if (!std::isfinite(maxHp) || !std::isfinite(hp)) return 1;
    const float missing = maxHp - hp;
    if (missing == 0.0f) return 0;
    if (missing < 0.0f) return 1;
    const int regen = knight->RegenAmt();
    const float rate = knight->regenRate;
    // Both divisors must be above zero before the formula runs; otherwise the price is the minimum
    // of 1.
    if (regen <= 0 || !std::isfinite(rate) || rate <= 0.0f) return 1;
    // Missing health over the regen amount, over the rate, times 0.4, rounded up. With 310
    // missing, an amount of 10 and a rate of 0.5: 310 / 10 = 31, / 0.5 = 62, * 0.4 = 24.8, so 25
    // gems.
    const float g = std::ceil(missing / static_cast<float>(regen) / rate * 0.4f);
    if (!std::isfinite(g)) return 1;
    // INT_MAX has no exact float and rounds up to 2147483648, so this test has to include
    // equality: casting a float that large to int is undefined.
    if (g >= static_cast<float>(INT_MAX)) return INT_MAX;
    return g < 0.0f ? 1 : static_cast<int>(g);
}

// ---------------------------------------------------------------- the popup

void UIVillageController::OpenRecovery() {
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* panel = nullptr;
    if (popups) try {
            panel = popups->OpenPopup("Recovery");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Town HUD: {}", e.what());
        }
    // This price is for the label and the button's state; pressing the button works it out again,
    // as health may have changed while the popup was open.
    const int gems = GetRecoveryGemNeeded();
    UIConfirmationController* dialog = Dialog(panel);
    if (!dialog) return;
    // The dialog can still carry the state of an earlier opening, so visibility, labels and button
    // states are set outright rather than assumed.
    if (engine::Button* second = dialog->button2.get()) second->gameObject()->SetActive(true);
    if (engine::Button* first = dialog->button1.get()) first->setInteractable(gems > 0);
    if (engine::Text* label = dialog->button1Label.get()) label->setText(std::to_string(gems));
    if (engine::Button* close = dialog->closeButton.get()) close->setInteractable(true);
    // Comes before UsableCharges is asked, so the choice of offer below sees the bundles as this
    // call leaves them.
    if (BundleController* bundles = BundleController::Instance()) bundles->ResetBundleValue();
    engine::Button* second = dialog->button2.get();
    engine::Text* secondLabel = dialog->button2Label.get();
    engine::Image* icon = dialog->adsIcon.get();
    // The second button has three forms, tried in this order: skip with a charge, a disabled
    // countdown when the ad limit is reached, or watch a video. A usable charge wins even when
    // videos are available.
    if (UsableCharges()) {
        if (UIGameController* ui = UIGameController::Instance())
            ui->ChangeSprite(icon, "item_alacrity_ring", CachedObjectTag::NONE);
        if (secondLabel) secondLabel->setText(LocalText("btn_skip"));
        if (second) second->setInteractable(true);
    } else {
        IAdvertisementController* ads = AdManager::advertisementController();
        if (ads && ads->IsPlayerHitAdsLimit(IAdvertisementController::AdSource::REGEN)) {
            if (icon) icon->setSpriteKey(ads->GetCoolDownSprite());
            if (secondLabel)
                secondLabel->setText(ScHelper::LocalizedTimeSpanToString(ads->GetRemainingTime()));
            if (second) second->setInteractable(false);
        } else {
            // The other two forms put their own picture on this icon, so the video form has to
            // restore the dialog's sprite.
            if (icon && !dialog->adsSprite.empty()) icon->setSpriteKey(dialog->adsSprite);
            if (secondLabel) secondLabel->setText(LocalText("question_selection_button_watch"));
            if (second) second->setInteractable(true);
        }
    }
    dialog->UpdateBackgroundSize();
    dialog->choiceSelected.RemoveListener(this, &UIVillageController::ChoiceSelected);
    dialog->choiceSelected.AddListener(this, &UIVillageController::ChoiceSelected);
    DialogueList::setDialogueRunning(false);
}

// Choice 2 is the second button, 1 the gem button, and anything else closes the popup without a
// payment. The townsfolk are set talking again after every choice, even while a payment is still
// pending.
void UIVillageController::ChoiceSelected(int choice) {
    if (choice == 2) {
        // Asked afresh and not remembered from the opening, so the branch follows the charges held
        // at the moment of the press.
        if (std::shared_ptr<BundleStatus> charges = UsableCharges()) {
            BundleController* bundles = BundleController::Instance();
            const std::string reset = bundles ? bundles->GetBundleItemResetTime(kChargeOffer) : std::string();
            const std::string count = LocalizationManager::GetPluralTextWithAmt(
                static_cast<float>(charges->value), "skip_confirm_charge_count_msg", false);
            // Nothing is spent yet: the charge is used only when the message calls back into
            // ConfirmSkipYesVideo, and the HUD may be gone by then.
            engine::Ref<UIVillageController> self(this);
            if (NativeMessageController* messages = NativeMessageController::Instance())
                messages->Show(ScHelper::GetChargeRemainingInfo(reset, count, [self] {
                    if (UIVillageController* hud = self.get()) hud->ConfirmSkipYesVideo();
                }));
        } else {
            RecoveryAdsButtonClicked();
        }
    } else if (choice == 1) {
        RecoveryGemButtonClicked();
    } else {
        if (UIConfirmationController* dialog = UIConfirmationController::Instance())
            dialog->choiceSelected.RemoveListener(this, &UIVillageController::ChoiceSelected);
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, true);
        HideQueuedBlockers();
    }
    if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
}

void UIVillageController::ConfirmSkipYesVideo() {
    // The charges are tested again because the confirmation message can stay open for some time.
    // The charge is used at once and the heal follows, whereas gems are taken only at the moment
    // of healing.
    BundleController* bundles = BundleController::Instance();
    if (!bundles || !UsableCharges()) {
        engine::Log::Warning("Recovery: no charge of the alacrity offer is left; nothing is healed");
        return;
    }
    bundles->UseBundleItem(kChargeOffer, -1);
    RecoveryWithItem();
}

// ---------------------------------------------------------------- payments

void UIVillageController::RecoveryGemButtonClicked() {
    // Kept in a member because a top-up answers later, through PurchaseGemFlowCallback, which must
    // charge the same price that was asked for here.
    recoveryGemNeeded = GetRecoveryGemNeeded();
    if (recovery_payment::GemsHeldOrTopUp(*this, recoveryGemNeeded)) RecoveryWithGem(recoveryGemNeeded);
}

void UIVillageController::PurchaseGemFlowCallback(bool result) {
    recovery_payment::TopUpAnswered(*this);
    // A successful top-up does not by itself prove that the balance is enough; RecoveryWithGem
    // still compares it with the price before taking anything.
    if (result) RecoveryWithGem(recoveryGemNeeded);
}

// Shared by the gem and the charge payments. The handler comes off first, so closing the popup
// cannot be taken for another choice. The video payment does these steps itself, split between the
// start and the end of the video.
void UIVillageController::CloseRecovery() {
    if (UIConfirmationController* dialog = UIConfirmationController::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIVillageController::ChoiceSelected);
    HideQueuedBlockers();
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, true);
}

void UIVillageController::RecoveryWithGem(int amount) {
    CloseRecovery();
    engine::Ref<UIVillageController> self(this);
    // The price is captured by value, so a later change to recoveryGemNeeded does not alter what
    // this payment takes.
    engine::Tweens::DelayedCall(this, kHealDelay, [self, amount] {
        UIVillageController* hud = self.get();
        MainController* main = MainController::Instance();
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        if (!hud || !main || !slot) return;
        // The balance may have changed since the choice: a heal is never paid from gems not held.
        if (slot->gem < amount) {
            engine::Log::Warningf("Recovery: {} gems needed, {} held; nothing spent or healed", amount,
                                  slot->gem);
            return;
        }
        // Spending and healing happen in the same step, after all the checks. For a price of 25
        // the balance gets -25 while the usage count gets +25; with 24 held, neither happens.
        main->AddGem(-amount, "");
        slot->CountGemUse(SaveSlot::GemUseLocation::REGEN, amount);
        hud->PlayerFullRegen(amount);
        hud->SendRecoveryEvent("Gem", "Recovery - GO Button");
    });
}

// Takes nothing itself, so a caller must have used the charge already, as ConfirmSkipYesVideo
// does.
void UIVillageController::RecoveryWithItem() {
    CloseRecovery();
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::DelayedCall(this, kHealDelay, [self] {
        if (UIVillageController* hud = self.get()) {
            hud->PlayerFullRegen(0);
            hud->SendRecoveryEvent("Item", "Recovery - Alacrity Amulet");
        }
    });
}

void UIVillageController::RecoveryAdsButtonClicked() {
    IAdvertisementController* ads = AdManager::advertisementController();
    if (!ads) {
        engine::Log::Warning("Recovery: no ads service; the video offer is not available");
        return;
    }
    // Returns with the popup still open and its choice handler attached, so the player can pick
    // another payment.
    if (!board_payment::ReadyAds()) return;
    if (UIConfirmationController* dialog = UIConfirmationController::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIVillageController::ChoiceSelected);
    ads->videoFlowCompleted.RemoveListener(this, &UIVillageController::AdCloseHandler);
    // Attached before the video is loaded, so a completion that comes at once is still caught.
    ads->videoFlowCompleted.AddListener(this, &UIVillageController::AdCloseHandler);
    ads->LoadVideo(IAdvertisementController::AdSource::REGEN, true);
}

void UIVillageController::AdCloseHandler() {
    IAdvertisementController* ads = AdManager::advertisementController();
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIVillageController::AdCloseHandler);
    // The popup closes whatever the video's result was; only a successful one goes on to the heal.
    HideQueuedBlockers();
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, true);
    // The result is read now and not in the delayed call, as half a second later it might belong
    // to another video.
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::DelayedCall(this, kHealDelay, [self] {
        if (UIVillageController* hud = self.get()) {
            hud->PlayerFullRegen(0);
            Quillora::Resources::UnloadUnusedAssets();
            hud->SendRecoveryEvent("Ads", "Recovery - GO Button");
        }
    });
}

void UIVillageController::SendRecoveryEvent(const std::string& category, const std::string& action) {
    recovery_payment::SendEvent(gameAnalytic.get(), category, action);
}

// ---------------------------------------------------------------- the heal

void UIVillageController::PlayerFullRegen(int) {
    // The unnamed parameter is the price paid and has no effect: each payment gives the same full
    // heal.
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!knight || !stats) return;
    DamageInfo heal;
    // Healing is damage with a negative sign. It uses the whole maximum, not the missing part:
    // with a maximum of 500 the damage is -500, enough from any health above zero or at it.
    heal.damage = -stats->MAXHP();
    // The town figure is named as the victim when there is one; the health itself changes on the
    // PlayerController, so the heal goes ahead without a figure.
    if (engine::SkeletonAnimation* figure = LocationSatchelier())
        heal.victim = engine::Ref<engine::Transform>(figure->transform());
    heal.accuracyPass = true;
    heal.isUGUI = true;
    knight->DecrementHP(heal);
    if (MainController* main = MainController::Instance())
        main->PlayAudio(ScHelper::PLAYER_SKILL_POTION_SFX, true);
}
