// The merchants' recovery offer at a route checkpoint: a full heal for gems, half a heal for a
// rewarded video or for one charge of the alacrity offer.
#include <cmath>

#include "engine/core/Log.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/quests/BoardPayment.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/NPCAddOn.h"
#include "game/town/RecoveryPayment.h"
#include "game/town/UIVillageController.h"

namespace {
using recovery_payment::kChargeOffer;

// Both the main state and the battle's own flag must agree; a missing controller counts as no
// checkpoint.
bool AtCheckpoint() {
    MainController* main = MainController::Instance();
    BattleController* battle = BattleController::Instance();
    return main && main->CurState() == MainController::State::BATTLE && battle && battle->isCheckpoint;
}

void PreviousPopup() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

// With no localization manager the id itself is shown in place of the text.
std::string Local(const std::string& id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : id;
}
}  // namespace

// Cuts the maximum health to a whole number. Without a knight or his stats it is 0, and a heal
// computed from it is then 0 too.
int RecoveryOfferAddOn::MaxHP() const {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    return stats ? static_cast<int>(stats->MAXHP()) : 0;
}

bool RecoveryOfferAddOn::HasUsableCharge() {
    BundleController* bundles = BundleController::Instance();
    if (!bundles) return false;
    // The bundle values are reset before the check, so it reads what the reset leaves behind.
    bundles->ResetBundleValue();
    return recovery_payment::UsableCharges() != nullptr;
}

void RecoveryOfferAddOn::AttachChoice() {
    if (UIConfirmationController* screen = UIConfirmationController::Instance()) {
        // OpenRegen and both failed gem paths come here again, so without the removal one press
        // could run ChoiceSelected twice.
        screen->choiceSelected.RemoveListener(this, &RecoveryOfferAddOn::ChoiceSelected);
        screen->choiceSelected.AddListener(this, &RecoveryOfferAddOn::ChoiceSelected);
    }
}

void RecoveryOfferAddOn::DetachChoice() {
    if (UIConfirmationController* screen = UIConfirmationController::Instance())
        screen->choiceSelected.RemoveListener(this, &RecoveryOfferAddOn::ChoiceSelected);
}

void RecoveryOfferAddOn::SendEvent(const std::string& category, const std::string& action) {
    recovery_payment::SendEvent(gameAnalytic.get(), category, action);
}

void RecoveryOfferAddOn::OpenRegen() {
    if (PopupManager* popups = PopupManager::Instance()) {
        try {
            popups->OpenPopup("Recovery");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Recovery offer: {}", e.what());
        }
    }
    UIVillageController* hud = UIVillageController::Instance();
    recoveryGemNeeded = hud ? hud->GetRecoveryGemNeeded() : 0;
    UIConfirmationController* screen = UIConfirmationController::Instance();
    if (screen) {
        // A price of 0, as when there is no HUD to ask, leaves the gem button disabled, so a heal
        // cannot be had for nothing; RecoveryWithGem refuses such an amount as well.
        if (engine::Button* gems = screen->button1.get()) gems->setInteractable(recoveryGemNeeded > 0);
        if (engine::Text* label = screen->button1Label.get())
            label->setText(std::to_string(recoveryGemNeeded));
        if (engine::Button* second = screen->button2.get()) {
            second->gameObject()->SetActive(true);
            second->setInteractable(true);
        }
        if (engine::Button* close = screen->closeButton.get()) close->setInteractable(true);
        const bool charge = HasUsableCharge();
        // A usable charge wins over the ad limit: ads stays null then, and also for a merchant
        // that does not check the limit. The limit branch is passed over in both cases, and the
        // second button stays enabled with the skip or watch text.
        IAdvertisementController* ads =
            charge || !ChecksAdLimit() ? nullptr : AdManager::advertisementController();
        if (ads && ads->IsPlayerHitAdsLimit(IAdvertisementController::AdSource::REGEN)) {
            if (engine::Text* label = screen->button2Label.get())
                label->setText(ScHelper::LocalizedTimeSpanToString(ads->GetRemainingTime()));
            if (engine::Image* icon = screen->adsIcon.get()) icon->setSpriteKey(ads->GetCoolDownSprite());
            if (engine::Button* second = screen->button2.get()) second->setInteractable(false);
        } else {
            if (engine::Text* label = screen->button2Label.get())
                label->setText(Local(charge ? "btn_skip" : WatchTextId()));
            if (engine::Image* icon = screen->adsIcon.get())
                icon->setSpriteKey(charge ? std::string("item_alacrity_ring") : screen->adsSprite);
        }
    }
    AttachChoice();
}

void RecoveryOfferAddOn::ChoiceSelected(int choice) {
    if (choice == 2) {
        // The charge is looked up again at the press, so the choice follows the present state and
        // not the label drawn when the offer opened.
        if (!HasUsableCharge())
            RecoveryAdsButtonClicked();
        else
            OnChargeChosen();
        return;
    }
    if (choice == 1) {
        RecoveryGemButtonClicked();
        return;
    }
    DetachChoice();
    PreviousPopup();
    // On a checkpoint a declined offer brings the go button back here; after a heal
    // Merchant::PlayerFullRegen does it instead.
    if (AtCheckpoint())
        if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnUp(true, 0.3f, 0.6f);
}

void RecoveryOfferAddOn::RecoveryGemButtonClicked() {
    // Pays at once when the helper reports the gems as held; the answer to a top-up arrives later
    // through PurchaseGemFlowCallback.
    if (recovery_payment::GemsHeldOrTopUp(*this, recoveryGemNeeded)) RecoveryWithGem(recoveryGemNeeded);
}

// A successful top-up still passes the full check in RecoveryWithGem, as the balance may remain
// short. A failed one only attaches the choice handler again, so that the open offer keeps
// answering.
void RecoveryOfferAddOn::PurchaseGemFlowCallback(bool result) {
    recovery_payment::TopUpAnswered(*this);
    if (result)
        RecoveryWithGem(recoveryGemNeeded);
    else
        AttachChoice();
}

// The balance is compared at the moment of payment. At a price of 30, 29 gems held spend nothing
// and keep the offer open, while 30 held are enough.
void RecoveryOfferAddOn::RecoveryWithGem(int amount) {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // A top-up that did not bring the balance up to the price spends nothing; the offer stays.
    if (!main || !slot || amount <= 0 || slot->gem < amount) {
        engine::Log::Warningf("Recovery offer: {} gems needed, {} held; nothing spent", amount,
                              slot ? slot->gem : 0);
        AttachChoice();
        return;
    }
    DetachChoice();
    PreviousPopup();
    // AddGem takes the price as a negative change, the gem-use counter below as a positive amount.
    main->AddGem(-amount, "");
    if (CountsGemUse()) slot->CountGemUse(SaveSlot::GemUseLocation::MERCHANT_REGEN, amount);
    PlayerFullRegen(MaxHP());
    SendEvent("Gem", "Recovery - Travelling Merchant");
}

void RecoveryOfferAddOn::RecoveryAdsButtonClicked() {
    IAdvertisementController* ads = board_payment::ReadyAds();
    // The choice handler is still attached at this point, so the player can pick again when no
    // video can start.
    if (!ads) return;
    // A second press before the first video ends could otherwise register the handler twice and
    // heal twice.
    ads->videoFlowCompleted.RemoveListener(this, &RecoveryOfferAddOn::VideoFlowCompleted);
    ads->videoFlowCompleted.AddListener(this, &RecoveryOfferAddOn::VideoFlowCompleted);
    ads->LoadVideo(IAdvertisementController::AdSource::REGEN, true);
}

void RecoveryOfferAddOn::VideoFlowCompleted() {
    IAdvertisementController* ads = AdManager::advertisementController();
    // The ad service is shared: left attached, this handler would also answer the next video,
    // whoever started it. A missing service counts as a failed video.
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &RecoveryOfferAddOn::VideoFlowCompleted);
    AdCloseHandler(ads && ads->GetAdResult() == IAdvertisementController::Result::SUCCESS);
}

// The offer closes whatever the result was; a heal follows only a completed video.
void RecoveryOfferAddOn::AdCloseHandler(bool success) {
    DetachChoice();
    PreviousPopup();
    engine::Log::Info("ad closed");
    if (!success) return;
    // With a maximum of 125 the product is 62.5 and the heal 62.
    PlayerFullRegen(static_cast<int>(std::floor(static_cast<float>(MaxHP()) * 0.5f)));
    SendEvent("Ads", "Recovery - Travelling Merchant");
    Quillora::Resources::UnloadUnusedAssets();
}

// Both merchants' charge heals restore half the knight's health: a charge spent for no heal
// would be a loss to the player.
void RecoveryOfferAddOn::RecoveryWithItem() {
    DetachChoice();
    if (PopupManager* popups = PopupManager::Instance()) {
        // A queued delivery panel has its Blocker switched off before the offer closes. A missing
        // panel or child is passed over, because both callers have already used the charge and the
        // heal must still run.
        if (popups->IsPopupInQueue("Delivery Detail")) {
            try {
                if (engine::GameObject* detail = popups->GetQueuePanel("Delivery Detail", false))
                    if (engine::Transform* blocker = detail->transform()->Find("Blocker"))
                        blocker->gameObject()->SetActive(false);
            } catch (const PopupNotFoundException&) {
            }
        }
        popups->OpenPreviousPopup(true, true);
    }
    PlayerFullRegen(static_cast<int>(std::floor(static_cast<float>(MaxHP()) * 0.5f)));
    SendEvent("Item", "Recovery - Alacrity Amulet");
}

// ---------------------------------------------------------------- the two merchants' differences

void Merchant::OnChargeChosen() {
    // This only asks. The charge is used in ConfirmSkipYesVideo after a yes; until then the offer
    // stays open with its handler attached.
    BundleController* bundles = BundleController::Instance();
    std::shared_ptr<BundleStatus> status = bundles ? bundles->GetBundleStatusByID(kChargeOffer) : nullptr;
    const int left = status ? status->value : 0;
    const std::string count = LocalizationManager::GetPluralTextWithAmt(
        static_cast<float>(left), "skip_confirm_charge_count_msg", false);
    const std::string reset = bundles ? bundles->GetBundleItemResetTime(kChargeOffer) : std::string();
    LocalizationManager* lm = CachedObject::Lm();
    const std::string msg = lm ? lm->GetLocalText("skip_confirm_msg", {count, reset}) : "skip_confirm_msg";
    // The dialog may outlive the merchant. The Ref reads as null once the figure is destroyed, so
    // a late yes then uses no charge.
    engine::Ref<Merchant> self(this);
    QMobileNativeDialog("skip_confirm", msg, "btn_yes", "btn_no", [self] {
        if (Merchant* m = self.get()) m->ConfirmSkipYesVideo();
    });
}

void Merchant::ConfirmSkipYesVideo() {
    if (BundleController* bundles = BundleController::Instance()) bundles->UseBundleItem(kChargeOffer, -1);
    RecoveryWithItem();
}

void Merchant::PlayerFullRegen(int amount) {
    ScHelper::PlayerFullRegen(amount, this);
    if (AtCheckpoint())
        if (UIVillageController* hud = UIVillageController::Instance()) {
            hud->UpdateToBattleBtnSprite();
            hud->SlideGoBtnUp(true, 0.3f, 0.6f);
        }
}

void BundleMerchant::OnChargeChosen() {
    if (BundleController* bundles = BundleController::Instance()) bundles->UseBundleItem(kChargeOffer, -1);
    RecoveryWithItem();
}

void BundleMerchant::PlayerFullRegen(int amount) {
    ScHelper::PlayerFullRegen(amount, nullptr);
    if (MainController* main = MainController::Instance())
        main->PlayAudio(ScHelper::PLAYER_SKILL_POTION_SFX, true);
}
