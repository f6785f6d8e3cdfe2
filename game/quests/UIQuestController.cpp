/*
 * Fills the notice-board panel and pays for early re-rolls. Enabling it in the game state rebuilds
 * the list and starts the countdown routine; disabling stops that routine and the re-roll tween.
 * InitQuestPanel picks the list by Global::questOpenType, which must therefore be set before the
 * panel is enabled, and SetupQuests lays it onto a growing pool of boxes. The gem, charge and
 * video paths each pay first and then meet in CommonEnd, which re-rolls the pool before the
 * animation rebuilds the boxes from it.
 */
#include "game/quests/UIQuestController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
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
#include "game/quests/QuestController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Without an init controller this is false, so OnEnable then does no more than the singleton's own
// part.
bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
}  // namespace

// The local list starts empty and replaces curQuests on each call, so with another open type
// SetupQuests gets no quests and hides the boxes already made.
void UIQuestController::InitQuestPanel() {
    if (engine::ScrollRect* view = questScrollView.get()) view->gameObject()->SetActive(true);
    std::vector<std::shared_ptr<Quest>> list;
    if (Global::questOpenType == kBoardOpenType) {
        if (engine::Text* label = panelTitleLabel.get()) {
            LocalizationManager* lm = Lm();
            label->setText(lm ? lm->GetLocalText("quest_selection_title") : "quest_selection_title");
        }
        if (engine::Button* b = refreshButton.get()) b->gameObject()->SetActive(true);
        if (engine::Image* g = gradient.get()) g->gameObject()->SetActive(true);
        if (QuestController* quests = QuestController::Instance()) list = quests->CurQuestData();
    }
    curQuests = std::move(list);
    SetupQuests(curQuests);
    // While a re-roll animation runs the scroll position is left alone, because the tween works on
    // this same view; any other rebuild sets it back to the start of the list.
    if (!refreshAnimation)
        if (engine::ScrollRect* view = questScrollView.get()) view->setVerticalNormalizedPosition(1.0f);
}

// Box i shows quest i. With 5 boxes and 3 quests nothing is copied and boxes 3 and 4 are hidden;
// with 7 quests two copies are added first. A null quest hides its box instead of moving the later
// ones up. Without a holder or a template the pool cannot grow, and only the existing boxes are
// filled.
void UIQuestController::SetupQuests(const std::vector<std::shared_ptr<Quest>>& quests) {
    engine::RectTransform* holder = contentHolder.get();
    UIQuestBox* templateBox = content.get();
    while (holder && templateBox && questBoxes.size() < quests.size()) {
        engine::GameObject* copy = engine::Instantiate(templateBox->gameObject(), holder->gameObject());
        if (!copy) break;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        // The entry is added even when the copy has no UIQuestBox, so the pool grows on each pass
        // and the loop ends; the loop below skips such an empty entry.
        questBoxes.emplace_back(copy->GetComponent<UIQuestBox>());
    }
    for (std::size_t i = 0; i < questBoxes.size(); ++i) {
        UIQuestBox* box = questBoxes[i].get();
        if (!box) continue;
        const bool shown = i < quests.size() && quests[i];
        box->gameObject()->SetActive(shown);
        if (shown) box->UpdateThis(quests[i], CachedObjectTag::QUEST);
    }
}

// Shows the given quests whatever the open type is. They last until the next InitQuestPanel, which
// replaces curQuests.
void UIQuestController::Open(std::vector<std::shared_ptr<Quest>> quests) {
    curQuests = std::move(quests);
    SetupQuests(curQuests);
}

void UIQuestController::OnCloseBtn() {
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup(gameObject());
    if (UIVillageController* hud = UI_VILLAGE()) hud->ShowGoButtonAfterUI();
    if (VillageController* town = VILLAGE()) town->ShowIndicators();
    // -1 differs from kBoardOpenType, so the board lists nothing until an opener sets the type
    // again.
    Global::questOpenType = -1;
    MainController* main = MAIN_GAME();
    if (!main) return;
    if (main->CurState() == MainController::State::BATTLE) {
        if (BattleController* battle = BattleController::Instance())
            battle->setCurState(BattleController::State::RESULT_FINAL);
    } else {
        main->SaveGame(false, false);
    }
}

// ---------------------------------------------------------------- countdown

engine::Routine UIQuestController::UpdateRoutine() {
    // The loop has no exit of its own: it ends only through StopRoutine on tick_. The step comes
    // before the wait, so the label is right as soon as the routine first runs.
    while (true) {
        UpdateCountdown();
        co_await engine::WaitForSeconds(0.15f);
    }
}

// With an empty refresh stamp there is nothing to count from, and both the pool and the label stay
// as they are.
void UIQuestController::UpdateCountdown() {
    QuestController* quests = QuestController::Instance();
    if (!quests || quests->refreshTime.empty()) return;
    const float left = BoardRefresh::MinutesToDue(quests->refreshTime, quests->refreshThreshold);
    const TimeSpan span = TimeSpan::FromMinutes(left);
    // A due re-roll makes the same RefreshQuestPool call as a paid one but bypasses CommonEnd: no
    // paid refresh is counted, no animation plays and the list is rebuilt at once.
    if (Misc::IsTimeOver(span)) {
        quests->RefreshQuestPool(false, true);
        InitQuestPanel();
    } else if (engine::Text* label = refreshButtonLabel.get()) {
        label->setText(ScHelper::LocalizedTimeSpanToString(span, -1));
    }
}

// ---------------------------------------------------------------- early re-roll

void UIQuestController::OnBtn_Refresh() {
    UIShopConfirmation* popup = shopConfirmation.get();
    QuestController* quests = QuestController::Instance();
    if (!popup || !quests) return;
    // The price is worked out from the stamp at each tap, so it belongs to the time left at that
    // moment.
    const int price = BoardRefresh::GemPrice(quests->refreshTime, quests->refreshThreshold);
    board_payment::PrepareChoice(*popup, price, IAdvertisementController::AdSource::NOTICE_BOARD);
    // Removing before adding keeps a single registration when the popup is opened several times
    // without a payment; otherwise one choice would run the callback more than once.
    popup->choiceSelected.RemoveListener(this, &UIQuestController::ConfirmationCallback);
    popup->choiceSelected.AddListener(this, &UIQuestController::ConfirmationCallback);
    popup->ShowPopup(true, true);
}

void UIQuestController::ConfirmationCallback(int choice) {
    board_payment::OnChoice(*this, choice, IAdvertisementController::AdSource::NOTICE_BOARD);
}

void UIQuestController::GemButtonClicked() {
    board_payment::PayGems(*this);
}

void UIQuestController::PurchaseGemFlowCallback(bool success) {
    board_payment::GemTopUpDone(*this, success);
}

// When SpendGems returns false nothing is re-rolled, and the confirmation popup is left as it is.
void UIQuestController::GemFlow(int amount) {
    if (board_payment::SpendGems(amount, "Notice board")) CommonEnd("Gem", "Refresh - Quest");
}

void UIQuestController::ConfirmSkipYesVideo() {
    if (board_payment::SpendCharge()) ItemFlow();
}

// Takes no charge itself, so a caller must have spent one first, as ConfirmSkipYesVideo does.
void UIQuestController::ItemFlow() {
    CommonEnd("Item", "Quest - Alacrity Amulet");
}

// Only a video that VideoWatched accepts leads to the re-roll. Unused assets are unloaded last,
// after the re-roll has been started.
void UIQuestController::AdCloseHandler() {
    if (!board_payment::VideoWatched(*this)) return;
    CommonEnd("Ads", "Refresh - Quest");
    Quillora::Resources::UnloadUnusedAssets();
}

// Callers come here only after payment has succeeded, since nothing is checked again. The pool is
// re-rolled before RefreshAnimation because the rebuild reads CurQuestData; in the other order the
// old quests could be shown again.
void UIQuestController::CommonEnd(const char* category, const char* action) {
    if (QuestController* quests = QuestController::Instance()) quests->RefreshQuestPool(false, true);
    RefreshAnimation();
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->UseRefreshCount();
    if (UIShopConfirmation* popup = shopConfirmation.get()) {
        popup->choiceSelected.RemoveListener(this, &UIQuestController::ConfirmationCallback);
        popup->ShowPopup(false, true);
    }
    if (gameAnalytic)
        gameAnalytic->SendEventHit(category, action, board_payment::AnalyticsLabel(),
                                   board_payment::PlayerLevel());
}

void UIQuestController::RefreshAnimation() {
    engine::ScrollRect* view = questScrollView.get();
    engine::RectTransform* list = contentHolder.get();
    // Without a view or a list there is nothing to animate, but the new quests must still appear,
    // so the panel is rebuilt directly.
    if (!view || !list) {
        InitQuestPanel();
        return;
    }
    auto* viewRect = dynamic_cast<engine::RectTransform*>(view->transform());
    const float height = viewRect ? viewRect->rect().height : list->rect().height;
    // The tween callbacks go through this Ref and test it, so they do nothing if the panel is gone
    // by the time they run.
    engine::Ref<UIQuestController> self(this);
    ListRefreshTween::Play(
        this, kRefreshSequence, *view, *list, animationBlocker.get(), height,
        [self] {
            if (UIQuestController* s = self.get()) s->InitQuestPanel();
        },
        [self] {
            if (UIQuestController* s = self.get()) s->refreshAnimation = false;
        });
    // Tells the rebuild made during the tween to leave the scroll position alone; the second
    // callback clears it.
    refreshAnimation = true;
}

// ---------------------------------------------------------------- lifecycle

void UIQuestController::OnEnable() {
    Singleton<UIQuestController>::OnEnable();
    if (!InGame()) return;
    // OnDisable may kill the sequence halfway, which can leave the cover visible over the list, so
    // it is reset on each opening.
    if (engine::CanvasGroup* cover = animationBlocker.get()) {
        cover->setAlpha(0.0f);
        cover->gameObject()->SetActive(false);
    }
    // Comes before InitQuestPanel, so that the list is read only after the quest controller has
    // had its chance to refresh.
    if (QuestController* quests = QuestController::Instance()) quests->QuestRefresher();
    InitQuestPanel();
    refreshAnimation = false;
    // Stopping the old handle first keeps two countdown routines from running side by side.
    StopRoutine(tick_);
    tick_ = StartRoutine(UpdateRoutine());
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::QUEST);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIQuestController::OnDisable() {
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    MainController* main = MAIN_GAME();
    // Takes back the tag that OnEnable added, the same one SetupQuests hands to the boxes.
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::QUEST);
}

// Repeats the stop and the kill, so that neither the routine nor the tween goes on once the
// singleton is torn down.
void UIQuestController::OnDestroy() {
    StopRoutine(tick_);
    engine::Tweens::Kill(kRefreshSequence);
    Singleton<UIQuestController>::OnDestroy();
}
