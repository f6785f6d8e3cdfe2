/*
 * Runs the delivery quest board: it rolls or restores a set of offers, shows them as slots, counts
 * down to the next roll and starts the chosen delivery. Refresh fills deliveryQuests and the saved
 * record, and Setup then sorts the offers and puts them into the slot boxes, so Setup has to
 * follow a Refresh before the boxes match. An early refresh goes through the confirmation panel
 * and the payment helpers and ends in PaidRefreshDone. refreshTime mirrors the saved time stamp
 * and drives both the countdown and the gem price. Listeners on shared objects are dropped when
 * the board closes.
 */
#include "game/divisions/UIDivisionQuest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/DateTime.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ListRefreshTween.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/BoardPayment.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/DeliveryQuestSetRoll.h"
#include "game/services/AdManager.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
constexpr const char* kDeliveryRoute = "Delivery Quest";
constexpr auto kAdSource = IAdvertisementController::AdSource::DIVISION_QUEST;

bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

// Empty without a main controller or a world. OnEnable compares it with loadedWorld to notice a
// change of world.
std::string CurrentWorldID() {
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world ? world->worldID : std::string();
}

std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

// ---------------------------------------------------------------- an offer

void UIDivisionQuestSlot::UpdateThis(const GameData::StagePtr& stage, CachedObjectTag tag) {
    if (!stage) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // An existing save for this stage under the delivery route marks the offer as done, which
    // hides its view button.
    const bool done = slot && slot->GetStageSave(kDeliveryRoute, stage->name, false) != nullptr;
    // The text key is the lower-cased id plus "_title", so "Bakery" looks up "bakery_title"; the
    // translation is then upper-cased for display.
    if (engine::Text* t = title.get())
        t->setText(invariant::ToUpper(Local(invariant::ToLower(stage->specialID) + "_title")));
    if (engine::Button* b = viewButton.get()) {
        b->setInteractable(!done);
        b->gameObject()->SetActive(!done);
    }
    if (engine::Image* word = rankWord.get()) {
        const int rank = stage->delivery.rank;
        // The rank is a 0-based index into rankingWords. Outside it the picture is hidden, because
        // a reused box could still show the rank of an earlier offer.
        if (rank >= 0 && static_cast<std::size_t>(rank) < rankingWords.size()) {
            word->setSpriteKey(rankingWords[static_cast<std::size_t>(rank)]);
            word->gameObject()->SetActive(true);
        } else {
            engine::Log::Warningf("Division quest board: no rank picture for rank {} of \"{}\"", rank,
                                  stage->name);
            word->gameObject()->SetActive(false);
        }
    }
    engine::SkeletonAnimation* figure = skelAnim.get();
    if (!figure) return;
    std::string enemy;
    // The offer is pictured by the first enemy of the first spawn of the first area; each level is
    // checked because any of the lists may be empty.
    if (!stage->areas.empty() && !stage->areas[0].spawns.empty() &&
        !stage->areas[0].spawns[0].enemies.empty())
        enemy = stage->areas[0].spawns[0].enemies[0];
    // The bundle resolves keys inside itself only; a miss logs its "Asset not found" line.
    engine::GameObject* source = enemy.empty() ? nullptr
                                               : Quillora::Resources::Load<engine::GameObject>(
                                                     "Prefabs/Enemy/DeliveryQuest/" + enemy, tag);
    engine::SkeletonAnimation* from =
        source ? source->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    std::shared_ptr<const engine::SkeletonData> data = from ? from->skeletonData() : nullptr;
    // With no enemy, prefab or skeleton the figure is hidden, so it cannot show the enemy of the
    // previous offer.
    if (!data) {
        figure->gameObject()->SetActive(false);
        return;
    }
    figure->gameObject()->SetActive(true);
    figure->setSkeletonData(data);
    // Initialize rebuilds the animation state for the new skeleton, so the state is fetched and
    // "idle" started only after it.
    figure->Initialize(true);
    if (engine::AnimationState* state = figure->state()) state->SetAnimation(0, "idle", true);
}

void UIDivisionQuestSlot::EngageButtonClicked() {
    UIDivisionQuest* board = UIDivisionQuest::Instance();
    if (!board) return;
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    // The slot finds its own position among its siblings and passes it on as the index into
    // deliveryQuests. This holds only while the boxes keep the order in which Setup created them,
    // with no other child in front.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i) == transform()) {
            board->OnBtn_Slot(i);
            return;
        }
}

// ---------------------------------------------------------------- the set and its roll

GameData::DeliveryQuestSetPtr UIDivisionQuest::QuestSet() {
    // The lookup runs once and its result is kept even when it is null. OnEnable clears
    // tryGetQuestSet after a change of world, which makes the next call look again.
    if (!tryGetQuestSet) {
        loadedWorld = CurrentWorldID();
        InitController* init = InitController::Instance();
        const std::shared_ptr<GameData>& data = init ? init->CurGameData() : nullptr;
        questSet_ = data ? data->GetDeliveryQuestSet(loadedWorld) : nullptr;
        tryGetQuestSet = true;
    }
    return questSet_;
}

// A zero or negative threshold falls back to the default, which also keeps the fmod in Refresh
// from dividing by zero.
float UIDivisionQuest::Period() const {
    return refreshThreshold > 0.0f ? refreshThreshold : kDefaultPeriod;
}

// Restores or rolls the offers. Refresh(true, false) restores the saved ones unless the period is
// over; Refresh(false, true) restarts the period now and rolls. Without a quest set, catalogue or
// saved record it returns and leaves the current offers alone.
void UIDivisionQuest::Refresh(bool getFromSave, bool forceTime) {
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
        engine::Log::Warningf("Division quest board: no catalogue or no saved state for \"{}\"",
                              set->specialID);
        return;
    }
    refreshTime = record->refreshedTimeUnix;
    const std::int64_t now = engine::Clock::UtcNowMs();
    bool roll = false;
    if (forceTime) {
        // A forced refresh starts a full new period from this moment. The roll follows from
        // getFromSave being false, not from the roll flag.
        record->refreshedTimeUnix = std::to_string(now);
        refreshTime = record->refreshedTimeUnix;
    } else {
        const float period = Period();
        const std::optional<std::int64_t> stamp = BoardRefresh::ParseStamp(record->refreshedTimeUnix);
        // An unreadable stamp counts as due now: left is 0, the new stamp is the current time and
        // the offers are rolled.
        const float left = stamp ? BoardRefresh::MinutesToDue(record->refreshedTimeUnix, period) : 0.0f;
        if (left <= 0.0f) {
            // Whole missed periods are dropped and the rest is kept, so the schedule does not
            // drift. With a period of 60 and left at -130, back is -10: the stamp is set 10
            // minutes into the past and the next roll comes in 50 minutes.
            const float back = std::fmod(left, period);
            record->refreshedTimeUnix = std::to_string(
                now + static_cast<std::int64_t>(std::llround(static_cast<double>(back) * 60000.0)));
            refreshTime = record->refreshedTimeUnix;
            roll = true;
        }
    }
    // An empty saved list, as on a first visit, falls through to a roll even though the period is
    // not over.
    if (!roll && getFromSave && !record->stages.empty()) {
        deliveryQuests = DeliveryQuests::GenerateQuestsViaSave(*data, record.get());
        return;
    }
    deliveryQuests.clear();
    // Every listed stage is offered here, whatever the knight's rank.
    deliveryQuests = DeliveryQuests::GenerateRandomQuests(*set, *data, slot.get(), record.get(), false);
    // The ids are saved so that a later Refresh can rebuild the same offers through
    // GenerateQuestsViaSave.
    record->stages.clear();
    for (const auto& stage : deliveryQuests)
        if (stage) record->stages.push_back(stage->specialID);
}

void UIDivisionQuest::Setup() {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* list = view ? view->content() : nullptr;
    UIDivisionQuestSlot* tpl = content.get();
    // Boxes are added only when there are more offers than before; they are never removed, and the
    // spare ones are hidden below.
    while (list && tpl && deliveryBoxes.size() < deliveryQuests.size()) {
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), list->gameObject());
        if (!copy) break;
        copy->setName("Division Quest Slot " + std::to_string(deliveryBoxes.size()));
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        // The entry is added even if the copy has no slot component, so the size still grows and
        // the loop ends; the fill loop skips such an entry.
        deliveryBoxes.emplace_back(copy->GetComponent<UIDivisionQuestSlot>());
    }
    // Sorted by name in descending order, compared as text, so "Quest 9" comes before "Quest 10".
    // It sorts deliveryQuests itself, which keeps box positions and offer indices the same for
    // OnBtn_Slot.
    std::stable_sort(
        deliveryQuests.begin(), deliveryQuests.end(),
        [](const GameData::StagePtr& a, const GameData::StagePtr& b) { return a && b && a->name > b->name; });
    for (std::size_t i = 0; i < deliveryBoxes.size(); ++i) {
        UIDivisionQuestSlot* box = deliveryBoxes[i].get();
        if (!box) continue;
        const bool shown = i < deliveryQuests.size() && deliveryQuests[i];
        box->gameObject()->SetActive(shown);
        if (shown) box->UpdateThis(deliveryQuests[i], CachedObjectTag::DIVISION_QUEST);
    }
}

// ---------------------------------------------------------------- countdown

engine::Routine UIDivisionQuest::UpdateRoutine() {
    // Endless by design; OnDisable and OnDestroy stop it through tick_. The update comes before
    // the wait, so the label is right as soon as the board opens.
    while (true) {
        UpdateCountdown();
        co_await engine::WaitForSeconds(0.15f);
    }
}

void UIDivisionQuest::UpdateCountdown() {
    // Still empty until a Refresh has reached the saved record, so there is nothing to count down
    // from.
    if (refreshTime.empty()) return;
    const TimeSpan left = TimeSpan::FromMinutes(BoardRefresh::MinutesToDue(refreshTime, Period()));
    // When the time runs out with the board open, a new period starts from now and the boxes are
    // refilled at once, without the refresh animation.
    if (Misc::IsTimeOver(left)) {
        Refresh(false, true);
        Setup();
    } else if (engine::Text* label = refreshButtonLabel.get()) {
        label->setText(ScHelper::LocalizedTimeSpanToString(left, -1));
    }
}

// ---------------------------------------------------------------- early refresh

void UIDivisionQuest::OnBtn_Refresh() {
    UIShopConfirmation* popup = shopConfirmation.get();
    if (!popup) return;
    if (refreshTime.empty()) engine::Log::Warning("Refresh time is empty");
    board_payment::PrepareChoice(*popup, BoardRefresh::GemPrice(refreshTime, Period()), kAdSource);
    // Removed before it is added, so that opening the panel repeatedly leaves one listener and a
    // choice is handled once.
    popup->choiceSelected.RemoveListener(this, &UIDivisionQuest::ConfirmationCallback);
    popup->choiceSelected.AddListener(this, &UIDivisionQuest::ConfirmationCallback);
    popup->ShowPopup(true, true);
    if (engine::Text* desc = popup->descLabel.get()) desc->setText(Local("division_quest_refresh_desc"));
}

void UIDivisionQuest::ConfirmationCallback(int choice) {
    // Only 1 and 2 are ways to pay; any other choice closes the panel.
    if (choice != 1 && choice != 2) {
        // Closing the panel ends the purchase: nothing answered later may refresh the board.
        DropHandlers();
        if (UIShopConfirmation* popup = shopConfirmation.get()) popup->ShowPopup(false, true);
        return;
    }
    board_payment::OnChoice(*this, choice, kAdSource);
}

void UIDivisionQuest::GemButtonClicked() {
    board_payment::PayGems(*this);
}

void UIDivisionQuest::PurchaseGemFlowCallback(bool result) {
    board_payment::GemTopUpDone(*this, result);
}

void UIDivisionQuest::GemFlow(int amount) {
    // The board is refreshed only after SpendGems reports success, so a failed payment changes no
    // offer.
    if (board_payment::SpendGems(amount, "Division quest board")) PaidRefreshDone();
}

void UIDivisionQuest::ConfirmSkipYesVideo() {
    if (board_payment::SpendCharge()) ItemFlow();
}

void UIDivisionQuest::ItemFlow() {
    PaidRefreshDone();
}

void UIDivisionQuest::AdCloseHandler() {
    engine::Log::Info("ad closed");
    // A video that does not count as watched ends here, with no refresh.
    if (!board_payment::VideoWatched(*this)) return;
    PaidRefreshDone();
    Quillora::Resources::UnloadUnusedAssets();
}

// The common end of the three ways to pay: gems, a charge and a video. The new offers are rolled
// and saved here, while the boxes change later, when the animation calls Setup.
void UIDivisionQuest::PaidRefreshDone() {
    Refresh(false, true);
    RefreshAnimation();
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->UseRefreshCount();
    if (UIShopConfirmation* popup = shopConfirmation.get()) {
        // The listener goes before the panel is hidden, so nothing the panel reports while closing
        // is taken as another choice.
        popup->choiceSelected.RemoveListener(this, &UIDivisionQuest::ConfirmationCallback);
        popup->ShowPopup(false, true);
    }
}

// Undoes the subscriptions of an early refresh on the panel, the ad controller and the main
// controller. These objects live apart from the board, so a late answer could otherwise refresh it
// after it was closed.
void UIDivisionQuest::DropHandlers() {
    if (UIShopConfirmation* popup = shopConfirmation.get())
        popup->choiceSelected.RemoveListener(this, &UIDivisionQuest::ConfirmationCallback);
    if (IAdvertisementController* ads = AdManager::advertisementController())
        ads->videoFlowCompleted.RemoveListener(this, &UIDivisionQuest::AdCloseHandler);
    if (MainController* main = MainController::Instance())
        main->GemFlowCallback.RemoveListener(this, &UIDivisionQuest::PurchaseGemFlowCallback);
}

void UIDivisionQuest::RefreshAnimation() {
    engine::ScrollRect* view = scrollView.get();
    engine::RectTransform* list = view ? view->content() : nullptr;
    // With no list to animate, the boxes are simply filled, so the new offers still appear.
    if (!view || !list) {
        Setup();
        return;
    }
    engine::Ref<UIDivisionQuest> self(this);
    // Setup is handed to the animation as a callback, and the Ref makes it do nothing if the board
    // is gone by then. OnDisable ends the sequence by its id.
    ListRefreshTween::Play(this, kRefreshSequence, *view, *list, animationBlocker.get(), list->rect().height,
                           [self] {
                               if (UIDivisionQuest* s = self.get()) s->Setup();
                           });
}

// ---------------------------------------------------------------- starting a delivery

void UIDivisionQuest::OnBtn_Slot(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= deliveryQuests.size() || !deliveryQuests[index]) {
        engine::Log::Warningf("Division quest board: no offer at {}", index);
        return;
    }
    // A copy of the shared pointer keeps the stage alive even if the list is rolled again
    // meanwhile.
    const GameData::StagePtr stage = deliveryQuests[static_cast<std::size_t>(index)];
    PlayerController* player = PLAYER();
    if (!player) engine::Log::Warning("Division quest board: no knight to check; the delivery starts");
    // A missing player counts as fit: the warning is logged and the delivery starts anyway.
    if (!player || player->HpIsEnough()) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        MainController* main = MAIN_GAME();
        PopupManager* popups = POPUP_MANAGER();
        // Checked together before anything is written, so a delivery is not left half prepared.
        if (!slot || !main || !popups) return;
        slot->curDelivery = std::make_shared<OngoingDelivery>();
        slot->curDelivery->name = stage->name;
        main->setCurSelectedLevel(SelectedLevel(stage->levelIndex, stage->index, false, true));
        // The battle starts from the popup manager's callback once the last popup has closed. The
        // subscription must be in place before HidePopup, and removing it first keeps a double
        // click from starting the battle twice.
        popups->lastClosedCallback.RemoveListener(this, &UIDivisionQuest::GoToBattle);
        popups->lastClosedCallback.AddListener(this, &UIDivisionQuest::GoToBattle);
        popups->ClearQueue();
        popups->HidePopup(nullptr, false, "");
        if (UIVillageController* hud = UI_VILLAGE()) hud->SlideGoBtnDown(true, 0.2f);
        return;
    }
    if (engine::Image* cover = blocker.get()) {
        // Too little health: the cover is made transparent before it is activated, so it fades in
        // without a flash, and the recovery panel opens over the board. A fade still running is
        // stopped first, or both would change the same alpha.
        engine::Tweens::KillTarget(cover);
        engine::Color c = cover->color();
        c.a = 0.0f;
        cover->setColor(c);
        cover->gameObject()->SetActive(true);
        engine::Tweens::Fade(cover, 1.0f, 0.3f).SetUnscaled();
    }
    if (UIVillageController* hud = UI_VILLAGE()) hud->OpenRecovery();
}

void UIDivisionQuest::GoToBattle() {
    // The listener removes itself first, so closing some other popup later does not send the
    // player to battle again.
    if (PopupManager* popups = POPUP_MANAGER())
        popups->lastClosedCallback.RemoveListener(this, &UIDivisionQuest::GoToBattle);
    if (VillageController* town = VILLAGE()) town->GoToBattleOrNextWorld(false, true);
}

void UIDivisionQuest::HideBlocker() {
    engine::Image* image = blocker.get();
    if (!image) return;
    // Stops a fade-in that is still running. The cover is switched off only when the fade-out has
    // finished, so it stays active until then.
    engine::Tweens::KillTarget(image);
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::Fade(image, 0.0f, 0.3f).SetUnscaled().OnComplete(this, [ref] {
        if (engine::Image* b = ref.get()) b->gameObject()->SetActive(false);
    });
}

// ---------------------------------------------------------------- lifecycle

void UIDivisionQuest::OnEnable() {
    Singleton::OnEnable();
    if (!InGame()) return;
    // Only logs; the value itself is replaced in Period on each use.
    if (refreshThreshold <= 0.0f)
        engine::Log::Warningf("Division quest board: a period of {} minutes counts as {}", refreshThreshold,
                              kDefaultPeriod);
    // OnDisable may cut a refresh animation short, so both covers are put back to transparent and
    // inactive before the board is shown again.
    if (engine::CanvasGroup* cover = animationBlocker.get()) {
        cover->setAlpha(0.0f);
        cover->gameObject()->SetActive(false);
    }
    if (engine::Image* cover = blocker.get()) {
        engine::Color c = cover->color();
        c.a = 0.0f;
        cover->setColor(c);
        cover->gameObject()->SetActive(false);
    }
    // Offers already in memory are kept when the board is reopened; their expiry is then left to
    // the countdown.
    if (deliveryQuests.empty()) Refresh(true, false);
    // After a change of world the cached quest set belongs to the old one, so it is looked up
    // again and the offers are replaced. On a first opening the Refresh above has already recorded
    // the world, so this does not run twice.
    if (loadedWorld != CurrentWorldID()) {
        tryGetQuestSet = false;
        Refresh(true, false);
    }
    Setup();
    // Set before CheckNewButton, so that the check already sees the new value.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->new_postbox = true;
    if (UIVillageController* hud = UI_VILLAGE()) hud->CheckNewButton();
    if (engine::GameObject* bar = bottomBox.get()) bar->SetActive(true);
    if (engine::Button* b = refreshButton.get()) b->gameObject()->SetActive(true);
    // Enabling again must not leave two countdown loops running.
    StopRoutine(tick_);
    tick_ = StartRoutine(UpdateRoutine());
    if (engine::ScrollRect* view = scrollView.get()) {
        // The list is put at its top before vertical scrolling is switched off, as the player
        // cannot move it afterwards.
        view->setVerticalNormalizedPosition(1.0f);
        view->setVertical(false);
    }
    // Paired with RemoveTag in OnDisable; the slots load their enemy prefabs under the same tag.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::DIVISION_QUEST);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIDivisionQuest::OnDisable() {
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    DropHandlers();
    MainController* main = MAIN_GAME();
    // The tag is removed only when the main controller exists and has finished its initialisation.
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::DIVISION_QUEST);
}

void UIDivisionQuest::OnDestroy() {
    // Repeats the stops of OnDisable, so that no routine or tween is left on a destroyed board.
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    Singleton::OnDestroy();
}

void UIDivisionQuest::OnBtn_Close() {
    // The handlers go before the popup is hidden, so an answer to a payment still under way no
    // longer reaches the board.
    DropHandlers();
    if (PopupManager* popups = POPUP_MANAGER()) popups->HidePopup(nullptr, false, "");
    if (VillageController* town = VILLAGE()) {
        town->ShowIndicators();
        town->MakeEverybodyTalkAgain();
    }
}
