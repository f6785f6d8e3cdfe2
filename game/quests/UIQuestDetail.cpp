/*
 * Shows one quest and takes it from acceptance to payout. Open finds the quest's save record and
 * picks a state from it, and setCurState turns that state into visible widgets. The button
 * handlers change the record and then come back through these two methods. An ad quest goes from a
 * finished video through LocalCompleteQuest straight into OnBtn_Claim, while other quests only
 * gain a record and return to the previous popup. A claim ends in the State_Rewarded routine,
 * which grants the rewards and hands them to the treasure screen.
 */
#include "game/quests/UIQuestDetail.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/quests/BoardPayment.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestController.h"

namespace {
std::string Upper(std::string s) {
    // std::toupper is undefined for negative values, hence the cast to unsigned char. The work is
    // done byte by byte, so in the C locale only a to z change and the bytes of a UTF-8 letter
    // such as é stay as they are.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Falls back to the id itself, so a missing localization manager shows the key instead of an empty
// label.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void ShowButton(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->gameObject()->SetActive(on);
}
// True while the main controller is changing state. The popup then sits on another sorting layer
// and has no back button.
bool Switching() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->isChangingState;
}
}  // namespace

// The texts are written only when a different quest comes in; a null quest leaves the old ones in
// place. This does not touch curQuestSave, so use Open to change both together.
void UIQuestDetail::setCurQuest(std::shared_ptr<Quest> quest) {
    if (quest && quest != _curQuest) {
        if (engine::Text* t = title.get()) t->setText(Upper(Local(quest->id + "_title")));
        if (engine::Text* d = desc.get()) d->setText(Local(quest->id + "_desc"));
    }
    _curQuest = std::move(quest);
}

std::string UIQuestDetail::treasureAnimPrefix() const {
    return _curQuest ? _curQuest->RewardChestPrefix() : std::string("treasureA_");
}

void UIQuestDetail::PlayChest(const char* name, bool loop) {
    engine::SkeletonAnimation* chest = treasureAnim.get();
    if (!chest || !chest->state()) return;
    // With no quest and the idle name this gives "treasureA_default". A name the skeleton lacks is
    // only logged, and the popup carries on.
    const std::string animation = treasureAnimPrefix() + name;
    if (!chest->state()->SetAnimation(0, animation, loop))
        engine::Log::Warningf("Quest detail: the chest has no animation \"{}\"", animation);
}

void UIQuestDetail::Open(std::shared_ptr<Quest> quest) {
    setCurQuest(std::move(quest));
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Null without a quest, a slot or a record, and each of these cases ends in the Accept state.
    curQuestSave = _curQuest && slot ? slot->GetQuestSave(*_curQuest) : nullptr;
    // Runs before the state is chosen, so that setCurState already finds the claim button's final
    // value. A record exists only if there is a quest, which makes the use of _curQuest valid
    // here.
    if (curQuestSave && !curQuestSave->claimed && _curQuest->rewards.empty()) curQuestSave->claimed = true;
    // Completed is tested first and covers claimed records too: those show the same layout with
    // the claim button disabled.
    if (curQuestSave && curQuestSave->completed)
        setCurState(State::Completed);
    else if (curQuestSave)
        setCurState(State::Ongoing);
    else
        setCurState(State::Accept);
}

// Entering a state has side effects. Rewarded starts the payout routine each time it is set and
// checks nothing itself; the guard against paying twice is in OnBtn_Claim.
void UIQuestDetail::setCurState(State state) {
    _curState = state;
    const bool claimed = curQuestSave && curQuestSave->claimed;
    switch (state) {
        case State::Accept:
        case State::Ongoing: {
            Show(bgAccept, true);
            if (engine::Animator* banner = bannerAnimator.get()) banner->gameObject()->SetActive(false);
            ShowButton(btnClaim, false);
            ShowButton(btnAccept, state == State::Accept);
            if (engine::Button* accept = btnAccept.get()) {
                // Only an ad quest can have a disabled accept button: it needs a video that is
                // ready when the state is set.
                bool usable = true;
                if (_curQuest && _curQuest->type == Quest::Type::Ads) {
                    IAdvertisementController* ads = AdManager::advertisementController();
                    usable = ads && ads->IsVideoReady();
                }
                accept->setInteractable(usable);
            }
            if (state == State::Ongoing)
                SetupCounter();
            else
                Show(counterGO, false);
            PlayChest(treasureIdle, true);
            break;
        }
        case State::Completed:
            Show(bgAccept, true);
            if (engine::Animator* banner = bannerAnimator.get()) banner->gameObject()->SetActive(true);
            ShowButton(btnAccept, false);
            ShowButton(btnClaim, true);
            if (engine::Button* claim = btnClaim.get()) claim->setInteractable(!claimed);
            Show(counterGO, false);
            PlayChest(treasureIdle, true);
            if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_result_level_up", true);
            break;
        case State::Rewarded:
            if (engine::Button* claim = btnClaim.get()) claim->setInteractable(!claimed);
            StartRoutine(State_Rewarded());
            break;
        case State::Closed:
            break;
    }
}

// A stage quest shows its xID followed by "not complete", as it has no amount to count. For the
// others a qAmt of 3 and an xAmt of 10 give "3/10". "-/-" stands for a missing quest or record.
void UIQuestDetail::SetupCounter() {
    Show(counterGO, true);
    engine::Text* label = counterLabel.get();
    if (!label) return;
    if (!curQuestSave || !_curQuest)
        label->setText("-/-");
    else if (_curQuest->type == Quest::Type::Stage_Complete)
        label->setText(_curQuest->xID + " not complete");
    else
        label->setText(std::to_string(curQuestSave->qAmt) + "/" + std::to_string(_curQuest->xAmt));
}

void UIQuestDetail::OnBtn_Accept() {
    if (!_curQuest) return;
    // No ad is needed here: the record is requested at once and the popup goes back. An ad quest
    // stays open, because its result arrives later in AdCloseHandler.
    if (_curQuest->type != Quest::Type::Ads) {
        if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->AddQuestSave(*_curQuest, true);
        OnBtn_Back();
        return;
    }
    IAdvertisementController* ads = board_payment::ReadyAds();
    if (!ads) return;
    // Remove, then add, so that repeated taps leave one registration. Both come before LoadVideo,
    // so the handler is in place however soon the video flow ends.
    ads->videoFlowCompleted.RemoveListener(this, &UIQuestDetail::AdCloseHandler);
    ads->videoFlowCompleted.AddListener(this, &UIQuestDetail::AdCloseHandler);
    ads->LoadVideo(IAdvertisementController::AdSource::NONE, false);
}

void UIQuestDetail::AdCloseHandler() {
    IAdvertisementController* ads = AdManager::advertisementController();
    // Unregisters whatever the result was; otherwise a later video started from another screen
    // could complete this quest.
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIQuestDetail::AdCloseHandler);
    engine::Log::Info("ad closed");
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    LocalCompleteQuest();
    Quillora::Resources::UnloadUnusedAssets();
}

void UIQuestDetail::LocalCompleteQuest() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!_curQuest || !slot) return;
    std::shared_ptr<QuestSave> record = slot->GetQuestSave(*_curQuest);
    // A quest that already has a record keeps it; a new one is requested only when none is found.
    if (!record) record = slot->AddQuestSave(*_curQuest, true);
    if (!record) {
        engine::Log::Warningf("Quest \"{}\": its triggers do not hold; the watched ad completes nothing",
                              _curQuest->id);
        return;
    }
    // The order matters: Open reads completed to choose the state and refreshes curQuestSave,
    // which OnBtn_Claim then tests. For a quest without rewards Open marks the record claimed, and
    // OnBtn_Claim returns at once.
    record->completed = true;
    Open(_curQuest);
    OnBtn_Claim();
}

void UIQuestDetail::OnBtn_Claim() {
    if (!curQuestSave || !curQuestSave->completed || curQuestSave->claimed) return;
    if (Switching())
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    // Set before the state changes, because setCurState reads it to disable the button and a
    // second tap must fail the guard above. The save comes after it, so the saved record is
    // already marked.
    curQuestSave->claimed = true;
    setCurState(State::Rewarded);
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
}

void UIQuestDetail::OnBtn_Back() {
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

// Depends on OnEnable having run Open, which sets the state tested here.
void UIQuestDetail::OnOpen() {
    if (_curState != State::Completed) return;
    if (engine::Animator* banner = bannerAnimator.get()) banner->Play("flag_scale_animation");
}

// With three rewards, indices 0 to 2 leave the state alone and 3 sets Closed. The size is cast to
// int because -1 compared with an unsigned size would count as past the end.
void UIQuestDetail::setRewardIndex(int index) {
    if (index == _rewardIndex) return;
    _rewardIndex = index;
    if (_curQuest && _rewardIndex >= static_cast<int>(rewardList.size())) _curState = State::Closed;
}

engine::Routine UIQuestDetail::State_Rewarded() {
    std::shared_ptr<Quest> quest = _curQuest;
    rewardList.clear();
    // The rewards are granted before the wait and before the treasure screen is looked up, so a
    // missing screen costs the player only the display.
    if (quest) rewardList = QuestHandler::GrantRewards(*quest);
    co_await engine::NextFrame{};
    if (rewardList.empty()) co_return;
    UITreasureController* screen = UITreasureController::Instance();
    if (!screen) {
        engine::Log::Warning("No treasure screen: the quest's rewards are given without it");
        co_return;
    }
    // The screen gets its box and items before it is enabled, so it does not start up without
    // them.
    screen->SetBoxVisual("A", true);
    screen->SetItems(rewardList);
    screen->setEnabled(true);
}

// The canvas and the chest's skeleton renderer are sorted separately, so both must move together.
// Both callers give the chest one order more than the canvas (2 and 3, or 0 and 1), which keeps it
// in front.
void UIQuestDetail::SetLayers(const std::string& layer, int canvasOrder, int chestOrder) {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->setSortingLayerName(layer);
        canvas->setSortingOrder(canvasOrder);
    }
    if (engine::SkeletonAnimation* chest = treasureAnim.get())
        if (auto* r = chest->GetComponent<engine::SkeletonRenderer>()) {
            r->setSortingLayerName(layer);
            r->setSortingOrder(chestOrder);
        }
}

void UIQuestDetail::OnEnable() {
    Singleton<UIQuestDetail>::OnEnable();
    if (Switching()) {
        SetLayers("ScreenFade", 2, 3);
        ShowButton(btnBack, false);
    } else {
        ShowButton(btnBack, true);
    }
    UIQuestController* board = UIQuestController::Instance();
    // The quest must be in the board's selectedQuest before this popup is enabled. Without a board
    // Open gets null and shows the Accept state.
    Open(board ? board->selectedQuest : nullptr);
}

void UIQuestDetail::OnDisable() {
    if (Switching()) SetLayers("Popup", 0, 1);
    if (engine::Animator* banner = bannerAnimator.get()) {
        engine::Vector3 s = banner->transform()->localScale();
        // Flattens the banner's width and keeps its height and depth, so the next opening does not
        // begin with the banner at full size.
        banner->transform()->setLocalScale({0.0f, s.y, s.z});
    }
    // Back to -1, so that index 0 counts as a change next time. Clearing the quest also makes
    // setCurQuest write the texts again when the same quest is reopened.
    _rewardIndex = -1;
    _curQuest = nullptr;
}
