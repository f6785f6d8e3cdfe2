/*
 * Shared steps for paying for a board roll with gems, a skip charge or a video ad. PrepareChoice
 * sets up the popup and returns the charge count, which tells the caller whether the second button
 * stands for a charge or an ad. ConfirmCharge and ReadyAds only ask or check; the actual
 * deductions happen in SpendGems and SpendCharge, which test the balance again and return false
 * without taking anything when it is too low.
 */
#include "game/quests/BoardPayment.h"

#include "engine/platform/Network.h"
#include "game/frame/CachedObject.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/items/UIShopConfirmation.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/BoardRefresh.h"
#include "game/services/NativeMessageController.h"

namespace board_payment {
namespace {
// Without a localization manager the text id itself is shown.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

int PrepareChoice(UIShopConfirmation& popup, int price, IAdvertisementController::AdSource source) {
    popup.requiredGem = price;
    const int charges = BoardRefresh::ChargesLeft();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    // Must come before HasRefreshCount, so that room is read from the checked count. With no slot,
    // room stays false and the second button is disabled.
    if (slot) slot->CheckRefreshCount();
    const bool room = slot && slot->HasRefreshCount();
    UIGameController* ui = UIGameController::Instance();
    engine::Button* second = popup.adsButton.get();
    engine::Text* label = popup.adsButtonLabel.get();
    auto icon = [&](const std::string& name) {
        if (ui && popup.adsIcon.get()) ui->ChangeSprite(popup.adsIcon.get(), name, CachedObjectTag::NONE);
    };
    // Charges take precedence over ads: with 2 charges the button offers a skip even if the ad
    // limit is reached, and 2 is returned even when room is false and the button is disabled.
    if (charges >= 1) {
        icon("item_alacrity_ring");
        if (label) label->setText(Local("btn_skip"));
        if (second) second->setInteractable(room);
        return charges;
    }
    IAdvertisementController* ads = AdManager::advertisementController();
    // At the ad limit the label shows the remaining wait and the button is disabled whatever room
    // says. The text is set once per call, so it does not count down by itself.
    if (ads && ads->IsPlayerHitAdsLimit(source)) {
        icon(ads->GetCoolDownSprite());
        if (label) label->setText(ScHelper::LocalizedTimeSpanToString(ads->GetRemainingTime()));
        if (second) second->setInteractable(false);
    } else {
        icon(popup.adsSprite);
        if (label) label->setText(Local("btn_watch"));
        if (second) second->setInteractable(room);
    }
    return charges;
}

// Takes no charge itself; onYes has to do that. Without a message controller nothing is shown and
// onYes is dropped.
void ConfirmCharge(int charges, std::function<void()> onYes) {
    BundleController* bundles = BundleController::Instance();
    const std::string resetIn = bundles ? bundles->GetBundleItemResetTime(BoardRefresh::kChargeOffer) : "";
    const std::string count = LocalizationManager::GetPluralTextWithAmt(
        static_cast<float>(charges), "skip_confirm_charge_count_msg", false);
    if (NativeMessageController* messages = NativeMessageController::Instance())
        messages->Show(ScHelper::GetChargeRemainingInfo(resetIn, count, std::move(onYes)));
}

IAdvertisementController* ReadyAds() {
    IAdvertisementController* ads = AdManager::advertisementController();
    if (!ads) return nullptr;
    NativeMessageController* messages = NativeMessageController::Instance();
    // The network is tested before the video, so an offline player is told about the connection
    // and not about missing ads. A null result means the caller must not start an ad.
    if (!engine::platform::Network::Get().reachable()) {
        if (messages) messages->Show(ads->GetNoInternetInfo());
        return nullptr;
    }
    if (!ads->IsVideoReady()) {
        if (messages) messages->Show(ads->GetNoAdsInfo());
        return nullptr;
    }
    return ads;
}

std::string AnalyticsLabel() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return "-";
    GameData::WorldPtr world = main->CurrentWorld();
    // With maxTier 3 and a latest level named "L12" this gives "3-L12"; without a world the first
    // part is 0.
    return std::to_string(world ? world->maxTier : 0) + "-" + main->GetLatestLevelName();
}

int PlayerLevel() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return slot ? slot->level : 0;
}

bool SpendGems(int amount, const char* board) {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!main || !slot) return false;
    // An exact balance is enough: 50 gems pay for a roll of 50, 49 do not. The test comes before
    // AddGem, so a refusal changes neither the gems nor the usage count.
    if (slot->gem < amount) {
        engine::Log::Warningf("{}: {} gems are not enough for a roll of {}", board, slot->gem, amount);
        return false;
    }
    main->AddGem(-amount, "");
    // Usage is counted as a positive amount, although the same amount is passed to AddGem as a
    // negative one.
    slot->CountGemUse(SaveSlot::GemUseLocation::REFRESH, amount);
    return true;
}

bool SpendCharge() {
    BundleController* bundles = BundleController::Instance();
    // Reads the charges afresh instead of relying on the count PrepareChoice returned, which may
    // be out of date by the time the player confirms.
    if (!bundles || BoardRefresh::ChargesLeft() < 1) return false;
    bundles->UseBundleItem(BoardRefresh::kChargeOffer, -1);
    return true;
}

}  // namespace board_payment
