/*
 * Shows the activated offer and sells it through the store. Init copies the offer from
 * BundleController and fills the picture, texts, price and button, while a routine redraws the
 * countdown from the offer's start stamp. A purchase runs from PurchaseButtonClicked to Trade,
 * which subscribes to the store; its answer comes back through IAPPurchaseComplete to
 * TradingComplete, which grants the items, confirms the transaction, runs Init again and saves.
 * activatedBundle, activatedBundleId and tradingResult carry the state between these steps, so
 * Init has to run before a trade.
 */
#include "game/items/UIBundleController.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/PlayerController.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/AchievementManager.h"
#include "game/services/AdManager.h"
#include "game/services/BaseIapController.h"
#include "game/services/NativeMessageController.h"
#include "game/skills/SkillHelpers.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {

// Through the button's trigger where it has one, so that a bought offer also looks disabled.
void SetPurchasable(engine::Button* button, bool on) {
    if (!button) return;
    button->setInteractable(on);
    if (auto* trigger = button->GetComponent<ButtonEventExtensionTrigger>()) trigger->setInteractable(on);
}
// Stands in for the price while the store lists no product for the offer.
constexpr const char* kNoPrice = "\xE2\x88\x99 \xE2\x88\x99 \xE2\x88\x99";

bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed: toupper is undefined for negative values, which bytes
    // of non-ASCII text have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

std::string Localized(const std::string& id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    // Without a localization manager the id itself is shown, so a label is not left with stale
    // text.
    return lm ? lm->GetLocalText(id) : id;
}

/// The stamp as whole Unix milliseconds; nullopt for anything else.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "1700000000000" passes, while an empty text, "12a", " 12"
    // or a value beyond 64 bits gives nullopt.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void UIBundleController::OnEnable() {
    // Outside the game state the screen is left untouched: no offer is read and no countdown
    // starts.
    if (!InGame()) return;
    Show(freeCoinText.get(), true);
    Show(freeGemText.get(), true);
    Show(chinaFreeCoinText.get(), false);
    Show(chinaFreeGemText.get(), false);
    // Set before Init, which returns early without an offer controller; a tap on a disabled button
    // then shows no connection message.
    metadataPresent = true;
    Init();
    // Ends the routine of an earlier opening, so one countdown runs at a time. It starts after
    // Init because it reads the status Init stores.
    StopRoutine(tick_);
    tick_ = StartRoutine(UpdateRoutine());
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIBundleController::Init() {
    BundleController* bundles = BundleController::Instance();
    if (!bundles) {
        engine::Log::Warning("Bundle screen: no offer controller");
        return;
    }
    activatedBundleId = bundles->statusWrapper.ActivatedBundleID();
    const BundleList* active = bundles->GetActivatedBundle();
    // Without an active offer this is an empty list, and the checks on lines below then skip the
    // picture, texts and amounts.
    activatedBundle = active ? *active : BundleList{};
    activatedBundleStatus = bundles->GetActivatedBundleStatus();
    const std::vector<BundleItem>& lines = activatedBundle.bundleItems;

    // Records whether the offer brought its own picture; if not, the icon of the first item is
    // used further down.
    bool pictured = false;
    if (!lines.empty() && !lines[0].iconPath.empty()) {
        const std::string& path = lines[0].iconPath;
        // The picture comes from offer data: only a key inside the bundle is looked up.
        if (IsBundleRelativePath(path) &&
            Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE)) {
            if (engine::Image* icon = itemIcon.get()) {
                icon->setSpriteKey(Quillora::Resources::KeyOf(path));
                icon->SetNativeSize();
            }
            pictured = true;
        } else {
            engine::Log::Warningf("Bundle screen: no offer picture at '{}'; the item's icon is shown", path);
        }
    }

    bool owned = false;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    // The first line names the item that gives the offer its title, description and ownership
    // check; the second and third supply just amounts.
    if (!lines.empty() && catalogue) {
        if (ItemData::ItemPtr item = catalogue->GetItemAllByName(lines[0].id)) {
            if (!pictured)
                if (UIGameController* ui = UIGameController::Instance())
                    ui->ChangeSprite(itemIcon.get(), item->iconSprite, CachedObjectTag::NONE);
            SetText(titleLabel.get(), Upper(Localized(item->id + "_title")));
            SetText(descriptionLabel.get(), Localized(item->id + "_desc"));
            InventoryController* inventory = INVENTORY();
            owned = inventory && inventory->GetItemInInventory(item->id) != nullptr;
        }
    }
    // Writes a label when the offer has that line and the catalogue knows its item; otherwise the
    // label keeps its text.
    auto amount = [&](std::size_t index, engine::Text* label) {
        if (lines.size() > index && catalogue && catalogue->GetItemAllByName(lines[index].id))
            SetText(label, std::to_string(lines[index].amount));
    };
    amount(1, leftAmountLabel.get());
    amount(2, rightAmountLabel.get());

    std::optional<Quillora::InAppPurchases::Product> product =
        BaseIapController::ListedProduct(activatedBundle.androidID);
    engine::Button* button = purchaseButton.get();
    if (product) {
        SetText(purchaseLabel.get(), product->metadata.localizedPriceString);
        // Owning the item blocks the sale just where the offer asks for that check: with
        // checkOwned false, an owned item can still be bought. An offer already purchased is
        // blocked either way.
        const bool blocked =
            (activatedBundle.checkOwned && owned) || bundles->IsBundlePurchased(activatedBundleId);
        SetPurchasable(button, !blocked);
        metadataPresent = true;
    } else {
        SetText(purchaseLabel.get(), kNoPrice);
        SetPurchasable(button, false);
        // Tells PurchaseButtonClicked that the button is disabled for want of store data, not
        // because the offer was bought.
        metadataPresent = false;
    }
}

void UIBundleController::PurchaseButtonClicked() {
    engine::Button* button = purchaseButton.get();
    // The button's own state decides: the click still arrives here when it is disabled, and then
    // serves to explain why.
    if (button && button->interactable()) {
        Trade(false);
        return;
    }
    // The product is listed, so the button is off for another reason, such as an offer already
    // bought or run out, and the connection message would mislead.
    if (metadataPresent) return;
    IAdvertisementController* ads = AdManager::advertisementController();
    NativeMessageController* messages = NativeMessageController::Instance();
    if (ads && messages) messages->Show(ads->GetNoInternetInfo());
}

void UIBundleController::Trade(bool useGem) {
    insufficientFlow = false;
    // Starts from a fresh result, so a message or success flag from an earlier attempt does not
    // leak into this one.
    tradingResult = TradingResult{};
    tradingResult.useGem = useGem;
    const std::string& productId = activatedBundle.androidID;
    if (!BaseIapController::IsStoreProduct(productId)) {
        // Only store products are sold here.
        tradingResult.success = false;
        TradingComplete(tradingResult);
        return;
    }
    tradingResult.isIAP = true;
    engine::Log::Infof("Bundle purchase: {}", productId);
    // A purchase still owed is granted without asking the store again. It is dressed as a store
    // result and takes the same path as a new purchase, so granting and confirming stay in one
    // place.
    if (HasReceipt(productId)) {
        PurchaseResult held;
        held.isSucess = true;
        Quillora::InAppPurchases::Product product;
        product.definition.id = productId;
        product.hasReceipt = true;
        held.product = product;
        IAPPurchaseComplete(held);
        return;
    }
    BaseIapController* store = BaseIapController::Instance();
    if (!store) {
        engine::Log::Warning("Bundle purchase: no store controller");
        tradingResult.success = false;
        TradingComplete(tradingResult);
        return;
    }
    // Removing first keeps a single subscription when the button is tapped again before the store
    // has answered; two would handle one purchase twice.
    store->OnPurchaseComplete.RemoveListener(this, &UIBundleController::IAPPurchaseComplete);
    store->OnPurchaseComplete.AddListener(this, &UIBundleController::IAPPurchaseComplete);
    store->PurchaseItem(productId);
}

bool UIBundleController::HasReceipt(const std::string& productId) const {
    std::optional<Quillora::InAppPurchases::Product> product = BaseIapController::ListedProduct(productId);
    // A confirmed (consumed) receipt was granted already; only a pending one is still owed.
    return product && product->hasReceipt && product->pendingTransaction;
}

void UIBundleController::IAPPurchaseComplete(const PurchaseResult& result) {
    // A restore re-announces a purchase paid for before: it was granted then; keep waiting.
    if (result.isReplay) return;
    const std::string& productId = activatedBundle.androidID;
    // An answer about another product is ignored and the subscription stays. An answer without any
    // product passes, so a failure that names none still ends the trade.
    if (result.product && result.product->definition.id != productId) return;
    // The awaited answer is here, so listening ends before anything is granted, and a later
    // announcement does not reach this screen until the next trade.
    Unsubscribe();
    // Ends the trade without granting, confirming or saving anything when the check reports a
    // success it cannot tie to a product.
    if (IsUnnamedSuccess(result, "Bundle offer")) {
        insufficientFlow = false;
        return;
    }
    tradingResult.success = result.isSucess;
    if (!result.isSucess) {
        tradingResult.message = std::string(PurchaseFailureReasonName(result.failedReason));
        if (Global::showLog) engine::Log::Infof("IAP Failed: {}", tradingResult.message);
        if (BaseIapController* store = BaseIapController::Instance())
            store->ShowErrorMessage(result.failedReason);
    } else if (Global::showLog) {
        engine::Log::Info("IAP Success");
    }
    tradingResult.insufficientFlow = insufficientFlow;
    TradingComplete(tradingResult);
}

// Finishes a trade for both outcomes: a success plays the sound and grants the items, and the save
// at the end runs after a failure too.
void UIBundleController::TradingComplete(const TradingResult& result) {
    MainController* main = MAIN_GAME();
    if (result.success) {
        if (main) main->PlayAudio("ui_merchant_trade", true);
        if (result.isIAP && !insufficientFlow) {
            // Marked as purchased before Init runs below, which reads that mark to disable the
            // button.
            if (BundleController* bundles = BundleController::Instance())
                bundles->PurchaseBundle(activatedBundleId);
            GetItem();
            // Given: the store may drop the transaction now, so it is never granted twice.
            if (BaseIapController* store = BaseIapController::Instance())
                store->ConfirmPendingPurchase(activatedBundle.androidID);
            // Redraws the offer from its new state, so the ownership and purchase checks are made
            // again.
            Init();
        }
    }
    if (main) main->SaveGame(true, false);
}

// Hands out the items, counts one trade for the achievements and reports the purchase. The report
// tolerates a missing world, knight or game: tier and level fall back to 0 and the level name to
// empty.
void UIBundleController::GetItem() {
    if (BundleController* bundles = BundleController::Instance()) bundles->AddBundleItem(activatedBundleId);
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("trade", 1.0f);
    MainController* main = MAIN_GAME();
    PlayerController* knight = PlayerController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // Joins the highest tier and the latest level name: tier 2 and a level called "A" give "2-A".
    const std::string label = std::to_string(world ? world->maxTier : 0) + "-" +
                              (main ? main->GetLatestLevelName() : std::string());
    const auto stats = knight ? knight->charStats() : nullptr;
    if (gameAnalytic)
        gameAnalytic->SendEventHit("Bundle", "Purchase [" + activatedBundle.bundleName + "]", label,
                                   stats ? stats->LEVEL : 0);
}

// Returns to the previous popup and then restores the town around it; each part is skipped where
// its controller is absent.
void UIBundleController::CloseButtonClicked() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    if (VillageController* town = VILLAGE()) town->MakeEverybodyTalkAgain();
    if (UIVillageController* hud = UI_VILLAGE()) hud->ShowGoButtonAfterUI();
}

// Redraws the countdown once and returns whether to go on ticking. A stamp that is no number ends
// it; a missing stamp leaves the label as it is.
bool UIBundleController::UpdateTimer() {
    const std::string stamp =
        activatedBundleStatus ? activatedBundleStatus->activatedTimeUnix : std::string();
    if (stamp.empty()) return true;
    std::optional<std::int64_t> start = WholeNumber(stamp);
    if (!start) return false;
    // The duration is in minutes, the stamp in milliseconds: 90 minutes add 5,400,000. The cast
    // comes before the multiplication so that the product is formed in 64 bits.
    const std::int64_t endMs = *start + static_cast<std::int64_t>(activatedBundle.duration) * 60000;
    const TimeSpan left = TimeSpan::FromMilliseconds(static_cast<double>(endMs - engine::Clock::UtcNowMs()));
    if (Misc::IsTimeOver(left)) {
        SetText(timerLabel.get(), "00" + Localized("count_down_timer_second"));
        // Ticking goes on after the end, so if Init enables the button again for an expired offer,
        // the next tick disables it.
        SetPurchasable(purchaseButton.get(), false);
    } else {
        SetText(timerLabel.get(), ScHelper::LocalizedTimeSpanToString(left, -1));
    }
    return true;
}

engine::Routine UIBundleController::UpdateRoutine() {
    const std::string stamp =
        activatedBundleStatus ? activatedBundleStatus->activatedTimeUnix : std::string();
    // Checked once before the loop: without a usable start there is nothing to count. A missing
    // stamp ends quietly, a malformed one leaves a warning.
    if (!WholeNumber(stamp)) {
        if (!stamp.empty()) engine::Log::Warningf("Bundle screen: the offer's start '{}' is no time", stamp);
        co_return;
    }
    while (UpdateTimer()) co_await engine::WaitForSeconds(0.15f);
}

// Used after an answer and on destruction; it does nothing when the store controller is already
// gone.
void UIBundleController::Unsubscribe() {
    if (BaseIapController* store = BaseIapController::Instance())
        store->OnPurchaseComplete.RemoveListener(this, &UIBundleController::IAPPurchaseComplete);
}

void UIBundleController::OnDisable() {
    // Stops just the countdown. The store subscription stays, so a purchase answered while the
    // screen is closed is still granted.
    StopRoutine(tick_);
}

void UIBundleController::OnDestroy() {
    StopRoutine(tick_);
    // The store would otherwise keep a listener pointing at a destroyed object. The base class
    // cleanup comes last, after this screen has let go of its own ties.
    Unsubscribe();
    Singleton<UIBundleController>::OnDestroy();
}
