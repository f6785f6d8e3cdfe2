/*
 * Takes one delivery offer from its popup to the departure from town. Open finds the offer by
 * index on the selection board and fills in its texts, picture and rewards; Go then starts the
 * sealing coroutine or, when health is short, a recovery dialog. Sealing ends in the GO state,
 * which closes the popups and lets the popup manager's last-closed callback call GoToBattle, where
 * the delivery is saved and the battle requested. Recovery only heals and goes back to the idle
 * popup, so Go has to be pressed again.
 */
#include "game/quests/UIDeliveryDetail.h"

#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelper.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/BoardPayment.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/QuestSprites.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/records/OngoingDelivery.h"
#include "game/records/SelectedLevel.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// The cast matters because toupper is undefined for negative values, which bytes of non-ASCII text
// have where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Without a localization manager the id itself is returned, so a label shows its key instead of
// staying blank.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
void Usable(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->setInteractable(on);
}
void Particles(const engine::Ref<engine::ParticleSystem>& p, bool on) {
    engine::ParticleSystem* fx = p.get();
    if (!fx) return;
    fx->gameObject()->SetActive(on);
    if (on) fx->Play();
}
// Gives 0 without a player or stats, so the heal amounts computed from it become 0 as well.
// Fractions are cut off.
int MaxHP() {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    return stats ? static_cast<int>(stats->MAXHP()) : 0;
}
}  // namespace

// A missing board and the initial index -1 also give null, so callers test the result and not the
// index. The offer is looked up on each call; nothing is cached here.
GameData::StagePtr UIDeliveryDetail::CurDeliveryQuest() const {
    UIDeliverySelection* board = UIDeliverySelection::Instance();
    if (!board || curDeliveryQuestIndex < 0 ||
        curDeliveryQuestIndex >= static_cast<int>(board->deliveryQuests.size()))
        return nullptr;
    return board->deliveryQuests[static_cast<std::size_t>(curDeliveryQuestIndex)];
}

// An index without an offer only logs a warning: the popup still becomes idle, with its earlier
// texts and pictures, and GoToBattle checks for the offer again before leaving.
void UIDeliveryDetail::Open(int index) {
    if (engine::CanvasGroup* b = blocker.get()) b->gameObject()->SetActive(false);
    if (ScHelper::IsChineseLanguage() && !chinaGoSprite.empty())
        quest_sprites::Apply(goButtonTextImage.get(), chinaGoSprite, CachedObjectTag::DELIVERY, true);
    curDeliveryQuestIndex = index;
    GameData::StagePtr stage = CurDeliveryQuest();
    if (stage) {
        if (engine::Text* t = title.get()) t->setText(Upper(Local(stage->specialID + "_title")));
        if (engine::Text* d = desc.get()) d->setText(Local(stage->specialID + "_delivery_desc"));
        // Rank 0 gives tier A, 1 gives B and anything higher C; a negative rank keeps the previous
        // tier. The letter becomes part of the animation name in State_scroll, so rank 1 plays
        // "scrollB_animation".
        const int rank = stage->delivery.rank;
        if (rank >= 0) scrollTier = rank == 0 ? "A" : rank == 1 ? "B" : "C";
        std::shared_ptr<ItemData> items = ITEM_DATA();
        ItemData::ItemPtr parcel = items ? items->GetItem(stage->delivery.itemID) : nullptr;
        if (parcel)
            if (UIGameController* ui = UIGameController::Instance())
                if (engine::Image* icon = itemIcon.get())
                    ui->ChangeSprite(icon, parcel->GetIconSprite(0), CachedObjectTag::DELIVERY);
        if (UIItemCraftReq* rewards = uiItemCraftReq.get())
            rewards->Setup(&stage->delivery.rewards, false, CachedObjectTag::DELIVERY);
    } else {
        engine::Log::Warningf("Delivery detail: no offer at index {}", index);
    }
    // A finished sealing leaves the state at GO, and OnBtn_GO ignores presses in any state but
    // IDLE. If the state is idle already, the call still enables the Go button.
    setCurState(State::IDLE);
    Setup();
}

// Undoes what a sealing leaves behind: the icon shrunk to nothing, the Back button disabled, and
// the effects and scroll still active. The cover's alpha returns to 0 so that its next fade starts
// from transparent.
void UIDeliveryDetail::Setup() {
    for (const auto* fx : {&scrollOpen, &scrollClose})
        if (engine::ParticleSystem* p = fx->get()) p->gameObject()->SetActive(false);
    if (engine::SkeletonAnimation* anim = scrollAnim.get()) anim->gameObject()->SetActive(false);
    if (engine::CanvasGroup* cover = scrollBlocker.get()) {
        cover->gameObject()->SetActive(false);
        cover->setAlpha(0.0f);
    }
    if (engine::Image* icon = itemIcon.get()) icon->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    Usable(btnBack, true);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Entry actions run only on a real change of state. Repeating the current state just refreshes the
// Go button, which keeps a second SCROLL request from starting a second coroutine.
void UIDeliveryDetail::setCurState(State state) {
    if (state == curState_) {
        Usable(btnGO, state == State::IDLE);
        return;
    }
    curState_ = state;
    Usable(btnGO, state == State::IDLE);
    if (state == State::GO) {
        Usable(btnBack, false);
        if (PopupManager* popups = PopupManager::Instance()) {
            // Removing first keeps this to one subscription. It has to be in place before
            // HidePopup, because the close requested there may be the last one and its callback
            // would be missed.
            popups->lastClosedCallback.RemoveListener(this, &UIDeliveryDetail::GoToBattle);
            popups->lastClosedCallback.AddListener(this, &UIDeliveryDetail::GoToBattle);
            popups->ClearQueue();
            popups->HidePopup();
        }
        if (UIVillageController* hud = UI_VILLAGE()) hud->SlideGoBtnDown(true, 0.2f);
    } else if (state == State::SCROLL) {
        StartRoutine(State_scroll());
    }
}

// A missing player controller counts as healthy enough, so recovery is offered only when there is
// a player whose health can be checked.
void UIDeliveryDetail::OnBtn_GO() {
    if (curState_ != State::IDLE) return;
    PlayerController* knight = PlayerController::Instance();
    if (!knight || knight->HpIsEnough()) {
        setCurState(State::SCROLL);
        return;
    }
    OpenRecovery();
}

// Fits the confirmation dialog for recovery: button 1 sells a heal for gems, button 2 uses a
// charge or an ad. If no dialog can be found, the blocker is faded out again so that it does not
// stay over the popup.
void UIDeliveryDetail::OpenRecovery() {
    if (engine::CanvasGroup* b = blocker.get()) {
        // A fade from HideBlocker may still be running, and its completion would deactivate the
        // blocker that is being shown here.
        engine::Tweens::KillTarget(b);
        b->setAlpha(0.0f);
        b->gameObject()->SetActive(true);
        engine::Tweens::Fade(b, 1.0f, 0.3f);
    }
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* panel = nullptr;
    // An unknown popup name arrives as an exception. It is logged, panel stays null, and the
    // dialog is then taken from its singleton.
    if (popups) try {
            panel = popups->OpenPopup("Recovery");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Delivery detail: {}", e.what());
        }
    UIConfirmationController* dialog = panel ? panel->GetComponentInChildren<UIConfirmationController>(true)
                                             : UIConfirmationController::Instance();
    if (!dialog) {
        HideBlocker();
        return;
    }
    UIVillageController* hud = UI_VILLAGE();
    // Without the village screen the price is 0, which disables the gem button below;
    // RecoveryChoiceSelected refuses such a price too.
    const int price = hud ? hud->GetRecoveryGemNeeded() : 0;
    if (engine::Button* second = dialog->button2.get()) second->gameObject()->SetActive(true);
    if (engine::Text* gemLabel = dialog->button1Label.get()) gemLabel->setText(std::to_string(price));
    if (engine::Button* gems = dialog->button1.get()) gems->setInteractable(price > 0);
    if (engine::Button* close = dialog->closeButton.get()) close->setInteractable(true);
    UIGameController* ui = UIGameController::Instance();
    engine::Button* second = dialog->button2.get();
    engine::Text* secondLabel = dialog->button2Label.get();
    auto icon = [&](const std::string& name) {
        if (ui && dialog->adsIcon.get()) ui->ChangeSprite(dialog->adsIcon.get(), name, CachedObjectTag::NONE);
    };
    // Charges come before ads. RecoveryChoiceSelected tests in the same order, so the label and
    // the action agree; change both together.
    if (BoardRefresh::ChargesLeft() >= 1) {
        icon("item_alacrity_ring");
        if (secondLabel) secondLabel->setText(Local("btn_skip"));
        if (second) second->setInteractable(true);
    } else {
        IAdvertisementController* ads = AdManager::advertisementController();
        // limited can be true only when ads is non-null, which is what makes the unguarded
        // ads->GetRemainingTime() below valid. Without an ad controller the button stays enabled
        // with the watch label.
        const bool limited = ads && ads->IsPlayerHitAdsLimit(IAdvertisementController::AdSource::REGEN);
        icon(limited && ads ? ads->GetCoolDownSprite() : dialog->adsSprite);
        if (secondLabel)
            secondLabel->setText(limited ? ScHelper::LocalizedTimeSpanToString(ads->GetRemainingTime())
                                         : Local("btn_watch"));
        if (second) second->setInteractable(!limited);
    }
    dialog->choiceSelected.RemoveListener(this, &UIDeliveryDetail::RecoveryChoiceSelected);
    dialog->choiceSelected.AddListener(this, &UIDeliveryDetail::RecoveryChoiceSelected);
}

void UIDeliveryDetail::Heal(int amount) {
    ScHelper::PlayerFullRegen(amount, nullptr);
}

// A choice that cannot be carried out returns without EndRecovery, so the listener stays attached
// for another answer. Any choice other than 1 or 2 ends recovery without healing.
void UIDeliveryDetail::RecoveryChoiceSelected(int choice) {
    MainController* main = MAIN_GAME();
    if (choice == 1) {
        UIVillageController* hud = UI_VILLAGE();
        // The price is read again rather than taken from the label, and the gem balance is checked
        // before anything is deducted. Gems buy a heal of the full maximum health.
        const int price = hud ? hud->GetRecoveryGemNeeded() : 0;
        if (price <= 0 || !main || !main->CheckEnoughGem(price)) return;
        main->AddGem(-price, "");
        Heal(MaxHP());
        EndRecovery();
        return;
    }
    if (choice == 2) {
        const int charges = BoardRefresh::ChargesLeft();
        if (charges >= 1) {
            // The confirmation is answered later, when this popup may be gone or the charge
            // already spent, so the callback checks both again before using one up.
            engine::Ref<UIDeliveryDetail> self(this);
            board_payment::ConfirmCharge(charges, [self] {
                UIDeliveryDetail* s = self.get();
                BundleController* bundles = BundleController::Instance();
                if (!s || !bundles || BoardRefresh::ChargesLeft() < 1) return;
                bundles->UseBundleItem(BoardRefresh::kChargeOffer, -1);
                // Half the maximum health, rounded down: 125 gives 62.5 and heals 62. A watched ad
                // heals the same amount.
                s->Heal(static_cast<int>(std::floor(static_cast<float>(MaxHP()) * 0.5f)));
                s->EndRecovery();
            });
            return;
        }
        IAdvertisementController* ads = board_payment::ReadyAds();
        if (!ads) return;
        // The heal waits for RecoveryAdClosed. Subscribing before LoadVideo makes sure the
        // completion is not missed, and removing first avoids healing twice for one video.
        ads->videoFlowCompleted.RemoveListener(this, &UIDeliveryDetail::RecoveryAdClosed);
        ads->videoFlowCompleted.AddListener(this, &UIDeliveryDetail::RecoveryAdClosed);
        ads->LoadVideo(IAdvertisementController::AdSource::REGEN, true);
        return;
    }
    EndRecovery();
}

// Unsubscribes before looking at the result, so a later video started elsewhere cannot heal here.
// Any result but SUCCESS leaves recovery open.
void UIDeliveryDetail::RecoveryAdClosed() {
    IAdvertisementController* ads = AdManager::advertisementController();
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIDeliveryDetail::RecoveryAdClosed);
    engine::Log::Info("ad closed");
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    Heal(static_cast<int>(std::floor(static_cast<float>(MaxHP()) * 0.5f)));
    EndRecovery();
}

// The dialog is a shared singleton; a listener left on it would receive answers to other
// questions.
void UIDeliveryDetail::EndRecovery() {
    if (UIConfirmationController* dialog = UIConfirmationController::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIDeliveryDetail::RecoveryChoiceSelected);
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    HideBlocker();
}

// The object is deactivated only when the fade has finished, and through a Ref because the group
// may be destroyed in the meantime.
void UIDeliveryDetail::HideBlocker() {
    engine::CanvasGroup* b = blocker.get();
    if (!b) return;
    engine::Tweens::KillTarget(b);
    engine::Ref<engine::CanvasGroup> ref(b);
    engine::Tweens::Fade(b, 0.0f, 0.3f).OnComplete(this, [ref] {
        if (engine::CanvasGroup* g = ref.get()) g->gameObject()->SetActive(false);
    });
}

void UIDeliveryDetail::OnBtn_Back() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

// Counted from the start of the cover's fade-in, the scroll appears at 0.5 seconds and the closing
// effect at 1.0. After that effect's own duration the cover fades out for 0.5 seconds and GO
// follows. Components are fetched again after each wait, since they may be destroyed while the
// coroutine is suspended.
engine::Routine UIDeliveryDetail::State_scroll() {
    engine::Image* icon = itemIcon.get();
    if (!itemCanvas && icon) {
        // The parcel draws above the scroll while it shrinks into it.
        auto* canvas = icon->gameObject()->AddComponent<engine::Canvas>();
        canvas->setOverrideSorting(true);
        canvas->setSortingLayerName("PopupOverlay");
        canvas->setSortingOrder(9);
        // Kept so that the end of the routine can destroy it; while it is set, no second canvas is
        // added.
        itemCanvas = engine::Ref<engine::Canvas>(canvas);
        co_await engine::NextFrame{};
    }
    Usable(btnBack, false);
    if (engine::CanvasGroup* cover = scrollBlocker.get()) {
        cover->gameObject()->SetActive(true);
        engine::Tweens::Fade(cover, 1.0f, 0.5f);
    }
    if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_delivery_scroll_close", true);
    co_await engine::WaitForSeconds(0.5f);
    Particles(scrollOpen, true);
    if (engine::SkeletonAnimation* anim = scrollAnim.get()) {
        anim->gameObject()->SetActive(true);
        if (anim->state()) anim->state()->SetAnimation(0, "scroll" + scrollTier + "_animation", false);
    }
    if ((icon = itemIcon.get()))
        engine::Tweens::Scale(icon->transform(), 0.0f, 0.45f).SetEase(engine::Ease::InBack);
    // The shrinking takes 0.45 seconds, so the icon is gone before the closing effect starts.
    co_await engine::WaitForSeconds(0.5f);
    Particles(scrollClose, true);
    engine::ParticleSystem* closeFx = scrollClose.get();
    co_await engine::WaitForSeconds(closeFx ? closeFx->duration() : 0.0f);
    if (engine::CanvasGroup* cover = scrollBlocker.get()) engine::Tweens::Fade(cover, 0.0f, 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    if (engine::CanvasGroup* cover = scrollBlocker.get()) cover->gameObject()->SetActive(false);
    // Removing the canvas ends the icon's sorting override, and clearing the reference lets the
    // next sealing add a new one.
    if (engine::Canvas* canvas = itemCanvas.get()) engine::Object::Destroy(canvas);
    itemCanvas = {};
    setCurState(State::GO);
}

// Unsubscribes first; otherwise the next time the last popup closes, the departure would run
// again. Offer, save slot and main controller are all checked before the save is touched, so a
// failure leaves no half-started delivery.
void UIDeliveryDetail::GoToBattle() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIDeliveryDetail::GoToBattle);
    GameData::StagePtr stage = CurDeliveryQuest();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    if (!stage || !slot || !main) {
        engine::Log::Warning("Delivery detail: no offer to start; staying in town");
        return;
    }
    auto delivery = std::make_shared<OngoingDelivery>();
    // The stage name is the key by which the hand-over scroll later finds the offer again and
    // picks its tier.
    delivery->name = stage->name;
    slot->curDelivery = delivery;
    main->setCurSelectedLevel(SelectedLevel(stage->levelIndex, stage->index, false, true));
    if (VillageController* town = VILLAGE()) town->GoToBattleOrNextWorld(false, true);
}

// The popup can be destroyed between hiding and the last-closed callback, which would then call
// into a dead object.
void UIDeliveryDetail::OnDestroy() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIDeliveryDetail::GoToBattle);
    Singleton<UIDeliveryDetail>::OnDestroy();
}
