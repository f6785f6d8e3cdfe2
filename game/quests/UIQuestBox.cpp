/*
 * Fills a box from a quest and its save record, then turns a click on the button into a reward.
 * UpdateThis stores both in currentQuest and currentQuestSave, and the click handlers work on that
 * pair, so it must run first. Ordinary quests are claimed directly in BoxClicked. Ad quests take a
 * detour through a charge confirmation or a video, whose callbacks end in LocalCompleteQuest. Both
 * routes mark the record as claimed before the reward starts and then refill the box to show it.
 */
#include "game/quests/UIQuestBox.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"
#include "game/services/AdManager.h"
#include "game/services/NativeMessageController.h"

namespace {
// Works byte by byte. The cast matters because toupper is undefined for negative values, which
// bytes of non-English UTF-8 text can be where char is signed.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// Falls back to the ID itself, so a missing localization manager shows a readable key instead of
// an empty label.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
}  // namespace

std::string UIQuestBox::FigurePath(const Quest& quest) {
    if (quest.type == Quest::Type::Ads) return MERCHANT_PATH;
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    std::string worldName = world ? world->name : std::string();
    // Bundle folders carry the world name without spaces: a world "Dark Forest" and xID "wolf"
    // give "Prefabs/Enemy/DarkForest/wolf".
    worldName.erase(std::remove(worldName.begin(), worldName.end(), ' '), worldName.end());
    return std::string(ENEMY_PATH) + worldName + "/" + quest.xID;
}

void UIQuestBox::SetFigure(const Quest& quest, CachedObjectTag tag) {
    engine::SkeletonAnimation* figure = skelAnim.get();
    if (!figure) return;
    // The bundle refuses keys that climb out of it, so a catalogue text cannot reach other files.
    engine::GameObject* source = Quillora::Resources::Load<engine::GameObject>(FigurePath(quest), tag);
    engine::SkeletonAnimation* from =
        source ? source->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    std::shared_ptr<const engine::SkeletonData> data = from ? from->skeletonData() : nullptr;
    // Covers a missing bundle entry, a prefab without a skeleton and a skeleton without data
    // alike. Hiding the figure keeps a reused box from showing the previous quest's enemy.
    if (!data) {
        figure->gameObject()->SetActive(false);
        return;
    }
    // An earlier quest may have hidden the figure, so it is shown again first. The data has to be
    // set before Initialize, and the animation and the shadow slot are looked up after it, so that
    // they belong to the new skeleton.
    figure->gameObject()->SetActive(true);
    figure->setSkeletonData(data);
    figure->Initialize(true);
    if (engine::AnimationState* state = figure->state()) state->SetAnimation(0, "idle", true);
    figure->setEnabled(false);
    figure->setEnabled(true);
    if (engine::Skeleton* skeleton = figure->skeleton())
        if (engine::Skeleton::Slot* shadow = skeleton->FindSlot("shadow")) shadow->color.a = 0.5f;
}

// Sets icon, label and visibility together, so a button switched from claim to watch or skip does
// not keep part of its old look.
void UIQuestBox::SetButton(const std::string& sprite, std::string_view labelId, bool shown) {
    if (UIGameController* ui = UIGameController::Instance())
        if (engine::Image* icon = buttonIcon.get()) ui->ChangeSprite(icon, sprite, CachedObjectTag::NONE);
    if (engine::Text* label = buttonLabel.get()) label->setText(Local(labelId));
    if (engine::Button* b = removeBtn.get()) b->gameObject()->SetActive(shown);
}

void UIQuestBox::SetProgress(std::string_view textOrId, bool localize) {
    if (engine::Text* p = progress.get()) p->setText(localize ? Local(textOrId) : std::string(textOrId));
}

void UIQuestBox::UpdateThis(std::shared_ptr<Quest> quest, CachedObjectTag tag) {
    currentQuest = std::move(quest);
    // Cleared before the first return, so a click on a box without a quest or record finds null
    // and does nothing.
    currentQuestSave = nullptr;
    const Quest* q = currentQuest.get();
    if (!q) return;
    if (engine::Text* t = title.get()) t->setText(Upper(Local(q->id + "_title")));
    if (engine::Text* d = desc.get()) d->setText(Local(q->id + "_desc"));
    SetFigure(*q, tag);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    currentQuestSave = slot ? slot->GetQuestSave(*q) : nullptr;
    engine::Image* bar = progressBar.get();
    const QuestSave* record = currentQuestSave.get();
    if (!record) {
        if (bar) bar->setFillAmount(0.0f);
        SetButton(treasureBoxIcon, "quest_box_btn_claim", false);
        return;
    }
    // Starting state for every quest with a record: full bar, claim look, button hidden. The
    // branches below change only what differs.
    if (bar) bar->setFillAmount(1.0f);
    SetButton(treasureBoxIcon, "quest_box_btn_claim", false);
    // An ad quest has no progress of its own: until claimed it reads as completed and offers a way
    // to pay. An available charge comes before the video, the same order BoxClicked follows, so
    // the button matches what a click does.
    if (q->type == Quest::Type::Ads) {
        if (record->claimed) {
            SetProgress("quest_box_progress_claimed", true);
            return;
        }
        SetProgress("quest_box_progress_completed", true);
        if (BoardRefresh::ChargesLeft() >= 1)
            SetButton("item_alacrity_ring", "btn_skip", true);
        else
            SetButton(watchAdsIcon, "quest_box_btn_watch", true);
        return;
    }
    if (record->claimed) {
        SetProgress("quest_box_progress_claimed", true);
    } else if (record->completed) {
        SetProgress("quest_box_progress_completed", true);
        // Only visibility changes here; the claim icon and label were set above.
        if (engine::Button* b = removeBtn.get()) b->gameObject()->SetActive(true);
    } else if (q->type == Quest::Type::Stage_Complete) {
        // A stage quest has no count to show while it is open.
        SetProgress("-/-", false);
    } else if (q->isTriggered()) {
        // A goal of zero or less is taken as 1 to avoid dividing by zero. With qAmt 3 and xAmt 12
        // the bar stands at 0.25 and the text reads "3/12".
        const float goal = q->xAmt > 0 ? static_cast<float>(q->xAmt) : 1.0f;
        if (bar) bar->setFillAmount(static_cast<float>(record->qAmt) / goal);
        SetProgress(std::to_string(record->qAmt) + "/" + std::to_string(q->xAmt), false);
    }
}

void UIQuestBox::StartReward() {
    engine::Routine grant = QuestHandler::State_Rewarded(currentQuest);
    StartRoutine(std::move(grant));
}

void UIQuestBox::BoxClicked() {
    if (!currentQuest || !currentQuestSave) return;
    const Quest& quest = *currentQuest;
    if (quest.type != Quest::Type::Ads) {
        // Only a finished quest that was not taken yet pays.
        if (!currentQuestSave->completed || currentQuestSave->claimed) return;
        MainController* main = MAIN_GAME();
        if (main && main->isChangingState)
            if (UIQuestLoading* loading = UIQuestLoading::Instance()) loading->KillTimer();
        // Marked before the reward routine starts, so a second click while it runs is turned away
        // by the check above.
        currentQuestSave->claimed = true;
        StartReward();
        UpdateThis(currentQuest, CachedObjectTag::QUEST);
        return;
    }
    if (currentQuestSave->claimed) return;
    const int charges = BoardRefresh::ChargesLeft();
    NativeMessageController* messages = NativeMessageController::Instance();
    if (charges >= 1) {
        BundleController* bundles = BundleController::Instance();
        const std::string resetIn =
            bundles ? bundles->GetBundleItemResetTime(BoardRefresh::kChargeOffer) : std::string();
        const std::string count = LocalizationManager::GetPluralTextWithAmt(
            static_cast<float>(charges), "skip_confirm_charge_count_msg", false);
        // The player may answer after this box is gone, so the callback holds a reference that it
        // checks rather than a bare pointer.
        engine::Ref<UIQuestBox> self(this);
        if (messages)
            messages->Show(ScHelper::GetChargeRemainingInfo(resetIn, count, [self] {
                if (UIQuestBox* box = self.get()) box->ConfirmSkipYesVideo();
            }));
        return;
    }
    IAdvertisementController* ads = AdManager::advertisementController();
    if (!ads) return;
    // Connection is checked before video readiness, so an offline player is told about the network
    // and not that no ads are available.
    if (!engine::platform::Network::Get().reachable()) {
        if (messages) messages->Show(ads->GetNoInternetInfo());
        return;
    }
    if (!ads->IsVideoReady()) {
        if (messages) messages->Show(ads->GetNoAdsInfo());
        return;
    }
    // Repeated clicks before the video closes must leave one subscription, or the handler would
    // run several times for one video.
    ads->videoFlowCompleted.RemoveListener(this, &UIQuestBox::AdCloseHandler);
    ads->videoFlowCompleted.AddListener(this, &UIQuestBox::AdCloseHandler);
    ads->LoadVideo(IAdvertisementController::AdSource::NONE, false);
}

// Checks claimed again because the charge and video callbacks arrive some time after the click. A
// second callback for the same record pays nothing.
void UIQuestBox::LocalCompleteQuest() {
    if (!currentQuest || !currentQuestSave || currentQuestSave->claimed) return;
    currentQuestSave->completed = true;
    currentQuestSave->claimed = true;
    StartReward();
    UpdateThis(currentQuest, CachedObjectTag::QUEST);
}

void UIQuestBox::ConfirmSkipYesVideo() {
    // Counted again because the charges may have been used elsewhere while the confirmation was
    // open.
    if (BoardRefresh::ChargesLeft() < 1) return;
    if (BundleController* bundles = BundleController::Instance())
        bundles->UseBundleItem(BoardRefresh::kChargeOffer, -1);
    LocalCompleteQuest();
}

void UIQuestBox::AdCloseHandler() {
    IAdvertisementController* ads = AdManager::advertisementController();
    // Unsubscribed before the result is looked at, so a failed or skipped video does not leave
    // this box listening to the next one, which another screen may have started.
    if (ads) ads->videoFlowCompleted.RemoveListener(this, &UIQuestBox::AdCloseHandler);
    engine::Log::Info("ad closed");
    if (!ads || ads->GetAdResult() != IAdvertisementController::Result::SUCCESS) return;
    LocalCompleteQuest();
    Quillora::Resources::UnloadUnusedAssets();
}
