/*
 * Keeps two things apart: the offers with their period start, which Refresh loads or rolls into
 * deliveryQuests and refreshTime, and the boxes, which Setup fills from deliveryQuests. Refresh
 * therefore has to be followed by Setup, directly or at the end of the roll animation, before the
 * player sees the new offers. OnEnable loads, fills and starts the countdown routine, which rolls
 * by itself when the period runs out. The gem, charge and video payments meet in CommonEnd, which
 * rolls, animates and closes the confirmation. QuestSet caches the offer set by world ID, and
 * OnEnable compares that same ID to notice a world change.
 */
#include "game/quests/UIDeliverySelection.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/CachedObject.h"
#include "game/frame/DateTime.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ListRefreshTween.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/BoardPayment.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/DeliveryQuestSetRoll.h"
#include "game/quests/UIDeliveryDetail.h"
#include "game/services/BaseNotificationsController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// A missing InitController counts as not being in the game, so OnEnable stops early instead of
// touching game data.
bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
// Returns an empty string when there is no main controller or no current world. QuestSet and
// OnEnable compare that value like any other ID.
std::string CurrentWorldID() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world ? world->worldID : std::string();
}
}  // namespace

GameData::DeliveryQuestSetPtr UIDeliverySelection::QuestSet() {
    const std::string worldID = CurrentWorldID();
    // The flag is separate from the pointer because null is a valid cached answer: a world without
    // a set is not looked up again on every call. A different world ID forces a new lookup even
    // when the flag is set.
    if (!tryGetQuestSet_ || loadedWorld != worldID) {
        loadedWorld = worldID;
        InitController* init = InitController::Instance();
        const std::shared_ptr<GameData>& data = init ? init->CurGameData() : nullptr;
        questSet_ = data ? data->GetDeliveryQuestSet(worldID) : nullptr;
        tryGetQuestSet_ = true;
    }
    return questSet_;
}

// Linear search that returns the first stage with the name. Null entries are skipped, so the list
// may hold them.
GameData::StagePtr UIDeliverySelection::GetQuest(std::string_view name) const {
    for (const auto& stage : deliveryQuests)
        if (stage && stage->name == name) return stage;
    return nullptr;
}

// ---------------------------------------------------------------- boxes

void UIDeliverySelection::Setup() {
    engine::RectTransform* holder = contentHolder.get();
    UIDeliveryBox* templateBox = content.get();
    // Adds only the missing boxes: with 2 boxes and 5 offers it makes "Delivery Box 2" to
    // "Delivery Box 4". Each pass adds an entry even when the copy has no UIDeliveryBox, so the
    // size grows and the loop ends; a failed copy has to break out, or the loop would never
    // finish.
    while (holder && templateBox && deliveryBoxes.size() < deliveryQuests.size()) {
        engine::GameObject* copy = engine::Instantiate(templateBox->gameObject(), holder->gameObject());
        if (!copy) break;
        copy->setName("Delivery Box " + std::to_string(deliveryBoxes.size()));
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform()))
            rect->setAnchoredPosition({0.0f, 0.0f});
        deliveryBoxes.emplace_back(copy->GetComponent<UIDeliveryBox>());
    }
    // Walks the boxes, not the offers, so boxes beyond the end of a shorter list are hidden. A
    // null offer hides its box too, and the offers after it keep their own index, which is what
    // OnBtn_Slot expects.
    for (std::size_t i = 0; i < deliveryBoxes.size(); ++i) {
        UIDeliveryBox* box = deliveryBoxes[i].get();
        if (!box) continue;
        const bool shown = i < deliveryQuests.size() && deliveryQuests[i];
        box->gameObject()->SetActive(shown);
        if (shown) box->UpdateThis(deliveryQuests[i]);
    }
}

void UIDeliverySelection::OnBtn_Slot(int index) {
    // The index addresses deliveryQuests, so a click from a box whose offer is gone is ignored.
    if (index < 0 || index >= static_cast<int>(deliveryQuests.size())) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    engine::GameObject* detailGo = nullptr;
    try {
        detailGo = popups->OpenPopup("Delivery Detail");
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Delivery board: {}", e.what());
    }
    // The opened popup's own screen first: a reference taken earlier may name its template.
    UIDeliveryDetail* detail = detailGo ? detailGo->GetComponentInChildren<UIDeliveryDetail>(true) : nullptr;
    if (!detail) detail = deliveryDetail.get();
    if (!detail) detail = UIDeliveryDetail::Instance();
    if (!detail) return;
    // Kept as the fallback for later clicks, used when an opened popup has no detail screen among
    // its children.
    deliveryDetail = engine::Ref<UIDeliveryDetail>(detail);
    detail->Open(index);
    // The board hides itself, by object, only after a detail screen was found and opened. Every
    // earlier return leaves the board up.
    popups->HidePopup(gameObject());
}

void UIDeliverySelection::OnBtn_Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup();
    if (UIVillageController* hud = UI_VILLAGE()) hud->ShowGoButtonAfterUI();
    if (VillageController* town = VILLAGE()) town->ShowIndicators();
}

// ---------------------------------------------------------------- countdown

engine::Routine UIDeliverySelection::UpdateRoutine() {
    while (true) {
        UpdateCountdown();
        co_await engine::WaitForSeconds(0.15f);
    }
}

void UIDeliverySelection::UpdateCountdown() {
    // No period start has been loaded yet, so there is nothing to count down and no reason to
    // roll.
    if (refreshTime.empty()) return;
    const float left = BoardRefresh::MinutesToDue(refreshTime, refreshThreshold);
    const TimeSpan span = TimeSpan::FromMinutes(left);
    if (Misc::IsTimeOver(span)) {
        // Forced, so the next period runs from this moment and refreshTime moves forward, which
        // keeps the next step from rolling again. This step leaves the label alone; the following
        // one writes the new time left.
        Refresh(false, true);
        Setup();
    } else if (engine::Text* label = refreshButtonLabel.get()) {
        label->setText(ScHelper::LocalizedTimeSpanToString(span, -1));
    }
}

// ---------------------------------------------------------------- early roll

void UIDeliverySelection::OnBtn_Refresh() {
    UIShopConfirmation* popup = shopConfirmation.get();
    if (!popup) return;
    if (refreshTime.empty()) engine::Log::Warning("Refresh time is empty");
    const int price = BoardRefresh::GemPrice(refreshTime, refreshThreshold);
    board_payment::PrepareChoice(*popup, price, IAdvertisementController::AdSource::DELIVERY);
    // Removing before adding keeps one subscription however often the button is pressed. With two,
    // a single choice would run the payment twice.
    popup->choiceSelected.RemoveListener(this, &UIDeliverySelection::ConfirmationCallback);
    popup->choiceSelected.AddListener(this, &UIDeliverySelection::ConfirmationCallback);
    popup->ShowPopup(true, true);
}

void UIDeliverySelection::ConfirmationCallback(int choice) {
    board_payment::OnChoice(*this, choice, IAdvertisementController::AdSource::DELIVERY);
}

void UIDeliverySelection::GemButtonClicked() {
    board_payment::PayGems(*this);
}

void UIDeliverySelection::PurchaseGemFlowCallback(bool success) {
    board_payment::GemTopUpDone(*this, success);
}

// One of three ways to pay, with ConfirmSkipYesVideo and AdCloseHandler. Each reaches CommonEnd
// only after its own board_payment check succeeds, so a failed or cancelled payment changes no
// offers.
void UIDeliverySelection::GemFlow(int amount) {
    if (board_payment::SpendGems(amount, "Delivery board")) CommonEnd("Gem", "Refresh - Delivery Quest");
}

void UIDeliverySelection::ConfirmSkipYesVideo() {
    if (board_payment::SpendCharge()) ItemFlow();
}

void UIDeliverySelection::ItemFlow() {
    CommonEnd("Item", "Recovery - Alacrity Amulet");
}

void UIDeliverySelection::AdCloseHandler() {
    if (!board_payment::VideoWatched(*this)) return;
    CommonEnd("Ads", "Refresh - Delivery Quest");
    Quillora::Resources::UnloadUnusedAssets();
}

// Shared end of every paid roll, to be called once per payment since it counts a refresh and
// reports an event each time. The offers are replaced first; the boxes keep showing the old ones
// until the animation calls Setup.
void UIDeliverySelection::CommonEnd(const char* category, const char* action) {
    Refresh(false, true);
    RefreshAnimation();
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->UseRefreshCount();
    if (UIShopConfirmation* popup = shopConfirmation.get()) {
        // Dropped along with the popup, so a later choice in this confirmation does not reach the
        // board unless OnBtn_Refresh subscribes again.
        popup->choiceSelected.RemoveListener(this, &UIDeliverySelection::ConfirmationCallback);
        popup->ShowPopup(false, true);
    }
    if (gameAnalytic)
        gameAnalytic->SendEventHit(category, action, board_payment::AnalyticsLabel(),
                                   board_payment::PlayerLevel());
}

void UIDeliverySelection::RefreshAnimation() {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* list = contentHolder.get();
    // Without a view or list there is nothing to animate, and no callback would come, so the boxes
    // are filled at once.
    if (!view || !list) {
        Setup();
        return;
    }
    // The callback runs later and goes through this reference, so it does nothing if the board is
    // gone by then.
    engine::Ref<UIDeliverySelection> self(this);
    ListRefreshTween::Play(this, kRefreshSequence, *view, *list, animationBlocker.get(), list->rect().height,
                           [self] {
                               if (UIDeliverySelection* s = self.get()) s->Setup();
                           });
}

void UIDeliverySelection::SetNotification(int seconds) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    BaseNotificationsController* notifications = BaseNotificationsController::Instance();
    if (!slot || !notifications) return;
    // An ID above zero means a notification was scheduled earlier. It is cancelled before its ID
    // is overwritten below, because afterwards nothing here could name it and the player would get
    // both.
    if (slot->notificationDeliveryID > 0) {
        notifications->CancelLocalNotificationByID(slot->notificationDeliveryID);
        engine::Log::Infof("cancel delivery notification: {}", slot->notificationDeliveryID);
    }
    LocalizationManager* lm = Lm();
    const std::string title = lm ? lm->GetLocalText("notification_title_delivered_refreshed")
                                 : "notification_title_delivered_refreshed";
    const std::string text = lm ? lm->GetLocalText("notification_desc_delivered_refreshed")
                                : "notification_desc_delivered_refreshed";
    slot->notificationDeliveryID = notifications->SetLocalNotification(title, text, seconds);
    engine::Log::Infof("set delivery notification: {}", seconds);
}

// ---------------------------------------------------------------- lifecycle

void UIDeliverySelection::OnEnable() {
    Singleton<UIDeliverySelection>::OnEnable();
    if (!InGame()) return;
    if (!deliveryDetail)
        if (PopupManager* popups = PopupManager::Instance()) try {
                if (engine::GameObject* panel = popups->GetPopupPanel("Delivery Detail"))
                    deliveryDetail =
                        engine::Ref<UIDeliveryDetail>(panel->GetComponentInChildren<UIDeliveryDetail>(true));
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Delivery board: {}", e.what());
            }
    // OnDisable can kill the roll animation halfway and leave the cover up. Clearing it here keeps
    // an old cover from lying over the reopened board.
    if (engine::CanvasGroup* cover = animationBlocker.get()) {
        cover->setAlpha(0.0f);
        cover->gameObject()->SetActive(false);
    }
    // On a first opening this also makes QuestSet store the current world, so the check below does
    // not load a second time. That check serves a board reopened in another world with the
    // previous world's offers still in its list.
    if (deliveryQuests.empty()) Refresh(true, false);
    if (loadedWorld != CurrentWorldID()) {
        tryGetQuestSet_ = false;
        Refresh(true, false);
    }
    Setup();
    // Set before CheckNewButton, so the HUD looks at its button with the flag already in place.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->new_postbox = true;
    if (UIVillageController* hud = UI_VILLAGE()) hud->CheckNewButton();
    const bool lobby = CurrentWorldID() == kLobby;
    if (engine::GameObject* bar = bottomBox.get()) bar->SetActive(!lobby);
    if (engine::Button* b = refreshButton.get()) b->gameObject()->SetActive(!lobby);
    // Stops a countdown left from an earlier enable, so at most one runs. In the lobby none is
    // started, so offers there do not roll while the board stays open.
    StopRoutine(tick_);
    if (!lobby) tick_ = StartRoutine(UpdateRoutine());
    if (engine::ScrollRect* view = scrollView.get()) view->setVerticalNormalizedPosition(1.0f);
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::DELIVERY);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIDeliverySelection::OnDisable() {
    StopRoutine(tick_);
    // A killed animation may never reach its Setup callback. The boxes then catch up in OnEnable,
    // which calls Setup itself.
    engine::Tweens::Kill(kRefreshSequence);
    MainController* main = MAIN_GAME();
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::DELIVERY);
}

void UIDeliverySelection::OnDestroy() {
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    Singleton<UIDeliverySelection>::OnDestroy();
}

// Works in two steps: settle the period start, then either restore the saved offers or roll new
// ones. Without a set, game data or a record it returns early and leaves the current offers and
// refreshTime as they were.
void UIDeliverySelection::Refresh(bool save, bool force) {
    GameData::DeliveryQuestSetPtr set = QuestSet();
    if (!set) {
        engine::Log::Warning("Quest Set is null");
        return;
    }
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<DeliveryQuestSet::Save> record =
        slot ? slot->GetDeliveryQuestSave(set->specialID) : nullptr;
    if (!data || !record) {
        engine::Log::Warningf("Delivery board: no catalogue or no saved state for \"{}\"", set->specialID);
        return;
    }
    refreshTime = record->refreshedTimeUnix;
    const std::int64_t now = engine::Clock::UtcNowMs();
    bool roll = false;
    // A forced call moves the start to now but leaves roll false; it is save being false that
    // makes it roll below. Called with both true, it would restore the saved offers under a new
    // period start.
    if (force) {
        record->refreshedTimeUnix = std::to_string(now);
        refreshTime = record->refreshedTimeUnix;
    } else {
        // An empty or unreadable stamp is due at once and starts the period now.
        const std::optional<std::int64_t> stamp = BoardRefresh::ParseStamp(record->refreshedTimeUnix);
        const float left =
            stamp ? BoardRefresh::MinutesToDue(record->refreshedTimeUnix, refreshThreshold) : 0.0f;
        if (left <= 0.0f) {
            // fmod keeps the sign of left, so back is zero or negative and says how far into the
            // current period we are. With a threshold of 360 and left at -400, back is -40: the
            // new start lies 40 minutes ago and the next roll comes in 320 minutes. A threshold of
            // zero skips fmod, which would give NaN.
            const float back = refreshThreshold > 0.0f ? std::fmod(left, refreshThreshold) : 0.0f;
            record->refreshedTimeUnix = std::to_string(
                now + static_cast<std::int64_t>(std::llround(static_cast<double>(back) * 60000.0)));
            refreshTime = record->refreshedTimeUnix;
            roll = true;
        }
    }
    // Restoring needs a period that is still running, a caller that asks for it and a saved list.
    // An empty list, as in a record never rolled, falls through to a roll.
    if (!roll && save && !record->stages.empty()) {
        deliveryQuests = DeliveryQuests::GenerateQuestsViaSave(*data, record.get());
        return;
    }
    deliveryQuests.clear();
    deliveryQuests = DeliveryQuests::GenerateRandomQuests(*set, *data, slot.get(), record.get(), true);
    // Replaced only after the roll, so the generator above receives the record with the previous
    // offers still in it. The order of the IDs is the order of the offers.
    record->stages.clear();
    for (const auto& stage : deliveryQuests) record->stages.push_back(stage->specialID);
}
