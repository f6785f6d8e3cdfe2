/*
 * Builds the achievement list and handles claims and the way to the game service's view. Opening
 * the screen starts a routine that clears the old rows, waits a frame, copies the template row
 * once per group and then scrolls to a claimable row. RefreshList picks the tier each row shows
 * and passes it to the slot's UpdateThis. A claim runs the other way: the slot marks the model,
 * pays the gems and asks the screen to refresh with its own row index. Both classes share the
 * models held by AchievementManager.
 */
#include "game/quests/UIAchievement.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Prefs.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/quests/QuestSprites.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/town/UIVillageController.h"

using Quillora::GameServices::GameServiceManager;
using Quillora::GameServices::IGameServiceHandler;

namespace {
// The count at which a lowest-wins achievement still has no result; its label then reads 0 instead
// of this number. The value is exact in a float, so comparing with == works.
constexpr float kLowestUntouched = 99999.0f;

std::string Upper(std::string s) {
    // The cast to unsigned char is required: std::toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
std::string Number(float v) {
    return fmt::format("{}", v);
}
bool InGame() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}
// Switches the effect's object off and on before playing, so it also works for claimEffect, which
// Awake leaves inactive. A missing effect is ignored.
void Restart(const engine::Ref<engine::ParticleSystem>& p) {
    engine::ParticleSystem* fx = p.get();
    if (!fx) return;
    fx->gameObject()->SetActive(false);
    fx->gameObject()->SetActive(true);
    fx->Clear();
    fx->Play();
}
// Exact names only; any other achievement keeps the ordinary badge path even in Chinese.
bool HasChineseBadge(std::string_view name) {
    for (const char* n : {"rank_1", "rank_2", "rank_3", "infuse_1", "infuse_2", "infuse_3"})
        if (name == n) return true;
    return false;
}
}  // namespace

// ---------------------------------------------------------------- row

void UIAchievementSlot::Awake() {
    if (engine::ParticleSystem* fx = claimEffect.get()) fx->gameObject()->SetActive(false);
}

// Shows the last badge earned, not the one being worked on. In a group of three, an open tier 2
// gives before = 0 and so the name of the first tier, while a claimed tier 3 shows its own name.
// An open tier 1 gives before = -1 and the unknown badge. This relies on the group being listed in
// tier order.
std::string UIAchievementSlot::BadgePath(bool update) const {
    if (!model) return UNKNOWN_ACH_ICON_PATH;
    if (!update && tier == 1 && !model->isClaimed) return UNKNOWN_ACH_ICON_PATH;
    AchievementManager* manager = AchievementManager::Instance();
    std::vector<AchievementManager::ModelPtr> group =
        manager ? manager->GetAchievementModelByGroup(model->groupName)
                : std::vector<AchievementManager::ModelPtr>{};
    std::string name;
    if (tier >= static_cast<int>(group.size()) && model->isClaimed) {
        name = model->achievementName;
    } else {
        // The badge of the tier before; a first tier has none earned yet.
        const int before = tier - 2;
        if (before < 0 || before >= static_cast<int>(group.size()) ||
            !group[static_cast<std::size_t>(before)])
            return UNKNOWN_ACH_ICON_PATH;
        name = group[static_cast<std::size_t>(before)]->achievementName;
    }
    const bool chinese = !update && ScHelper::IsChineseLanguage() && HasChineseBadge(name);
    return std::string(chinese ? CHINA_ACH_ICON_PATH : ACH_ICON_PATH) + name;
}

void UIAchievementSlot::SetBadge(const std::string& path) {
    engine::Image* icon = achievementIcon.get();
    if (!icon) return;
    // A path that fails to load falls back to the unknown badge, so a reused row does not keep its
    // previous picture.
    if (!quest_sprites::Apply(icon, path, CachedObjectTag::ACHIEVEMENT))
        quest_sprites::Apply(icon, UNKNOWN_ACH_ICON_PATH, CachedObjectTag::ACHIEVEMENT);
}

// Fills the whole row from one model, and is used for new rows and for reused ones. The update
// flag delays the badge and the bar, while the texts and the claim button change at once. A null
// model is stored but leaves the visuals as they were.
void UIAchievementSlot::UpdateThis(AchievementManager::ModelPtr m, int tier_, int rowIndex, bool update) {
    model = std::move(m);
    modelIndex = rowIndex;
    tier = tier_;
    if (!model) return;
    if (engine::Text* t = title.get()) t->setText(Upper(Local(model->achDisplayId)));
    if (engine::Text* d = desc.get()) d->setText(Local(model->achDescId));
    const std::string badge = BadgePath(update);
    if (update) {
        // The row may be gone before the delay ends, so the callback holds a Ref and tests it. The
        // badge path is worked out beforehand and captured by value.
        engine::Ref<UIAchievementSlot> self(this);
        engine::Tweens::DelayedCall(
            this, 0.4f,
            [self, badge] {
                if (UIAchievementSlot* s = self.get()) s->SetBadge(badge);
            },
            true);
    } else {
        SetBadge(badge);
    }
    const float goal = model->achievementGoalCount;
    // A goal of zero or less counts as full, which avoids the division; otherwise 3 of 10 gives
    // 0.3.
    const float fill = goal > 0.0f ? model->achievementCount / goal : 1.0f;
    engine::Image* bar = progressBar.get();
    engine::Text* label = progressLabel.get();
    // RefreshList passes over claimed first and second tiers, so from there a finished row arrives
    // here as tier 3.
    if (tier > 1 && model->isClaimed) {
        if (label) label->setText(Local("achievement_completed"));
        if (bar) bar->setFillAmount(1.0f);
    } else {
        std::string text = Number(model->achievementCount);
        // For a lowest-wins achievement the goal is shown only while there is no result. With a
        // goal of 30 the label reads "0/30" at first and just "42" after a result of 42; other
        // types read "42/30".
        if (model->type == AchievementType::AlwaysTakeLowest) {
            if (model->achievementCount == kLowestUntouched) text = "0/" + Number(goal);
        } else {
            text += "/" + Number(goal);
        }
        if (label) label->setText(text);
        if (bar && update) {
            // The claimed row holds a full bar for 0.7 seconds, then drops to empty and grows to
            // the next tier's fill in 0.2 seconds.
            bar->setFillAmount(1.0f);
            engine::Ref<engine::Image> ref(bar);
            engine::Tweens::DelayedCall(
                this, 0.7f,
                [ref, fill] {
                    engine::Image* b = ref.get();
                    if (!b) return;
                    b->setFillAmount(0.0f);
                    engine::Tweens::To(
                        b, [b] { return b->fillAmount(); }, [b](float v) { b->setFillAmount(v); }, fill, 0.2f)
                        .SetUnscaled();
                },
                true);
        } else if (bar) {
            bar->setFillAmount(fill);
        }
    }
    if (engine::Button* claim = claimButton.get()) {
        claim->gameObject()->SetActive(model->isAchieved && !model->isClaimed);
        if (engine::Text* claimLabel = claim->gameObject()->GetComponentInChildren<engine::Text>(true)) {
            LocalizationManager* lm = Lm();
            claimLabel->setText(
                lm ? lm->GetLocalText("achievement_btn_claim", {std::to_string(GemRewardAmount())})
                   : std::to_string(GemRewardAmount()));
        }
    }
}

// The entry check makes a second click harmless: isClaimed is set before the gems are added, so a
// claimed tier pays nothing more.
void UIAchievementSlot::ClaimButtonClicked() {
    if (!model || !model->isAchieved || model->isClaimed) return;
    // Tier 1 reads entry 0, so the default list gives 10, 20 and 30 particles. A tier beyond the
    // list leaves the effect's limit alone.
    if (engine::ParticleSystem* gems = gemEffect.get())
        if (tier >= 1 && tier <= static_cast<int>(maxParticles.size()))
            gems->setMaxParticles(maxParticles[static_cast<std::size_t>(tier - 1)]);
    Restart(claimEffect);
    if (engine::Button* claim = claimButton.get()) claim->gameObject()->SetActive(false);
    AchievementManager* manager = AchievementManager::Instance();
    // The manager's record is looked up by name and marked along with the row's own model, so both
    // agree even if they are separate objects.
    AchievementManager::ModelPtr stored =
        manager ? manager->GetAchievementModel(model->achievementName) : model;
    if (stored) stored->isClaimed = true;
    model->isClaimed = true;
    Restart(starEffects);
    if (MainController* main = MAIN_GAME()) {
        main->AddGem(GemRewardAmount(), "");
        main->PlayAudio("ui_achievement_claim", true);
    }
    // Must stay last: the refresh gives this row its next model and tier. After a tier 1 claim
    // GemRewardAmount goes from 5 to 10, so gems added later would be counted for the wrong tier.
    if (UIAchievement* screen = UIAchievement::Instance()) screen->RefreshList(true, modelIndex);
}

// ---------------------------------------------------------------- screen

void UIAchievement::Init() {
    // RefreshList records a claimable row only while this is negative, so it is reset before each
    // rebuild.
    hasClaimableIndex = -1;
    StartRoutine(Refresh());
}

void UIAchievement::ClearList() {
    rows.clear();
    engine::RectTransform* holder = contentHolder.get();
    if (!holder) return;
    UIAchievementSlot* templateRow = content.get();
    // Runs backwards so that removing a child cannot shift those still to be visited. The template
    // may live under the same holder and is kept, since later rows are copied from it.
    for (int i = holder->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = holder->GetChild(i);
        if (!child || (templateRow && child == templateRow->transform())) continue;
        engine::Object::Destroy(child->gameObject());
    }
}

engine::Routine UIAchievement::Refresh() {
    ClearList();
    co_await engine::WaitForEndOfFrame{};
    if (engine::ScrollRect* view = scrollView.get()) view->setVerticalNormalizedPosition(0.0f);
    RefreshList(false, -1);
    co_await engine::WaitForEndOfFrame{};
    // Both -1 (nothing to claim) and 0 (the first row) skip the scrolling.
    if (hasClaimableIndex >= 1) {
        ScrollViewSnap* snap = scrollView.get() ? scrollView->GetComponent<ScrollViewSnap>() : nullptr;
        if (snap) snap->FocusOnChildVertical(hasClaimableIndex, false);
    }
    // OnEnable's own pass runs before the rows exist, so the texts are localized again once they
    // do.
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Expects a flat list with three consecutive tiers per group. Index 4 gives p = 1 and row = 1, the
// second tier of the second group. runShown limits each group to one row and is reset at its first
// tier, even when that model is null.
void UIAchievement::RefreshList(bool update, int rowIndex) {
    AchievementManager* manager = AchievementManager::Instance();
    if (!manager) return;
    const auto& models = manager->GetAchievements();
    engine::RectTransform* holder = contentHolder.get();
    UIAchievementSlot* templateRow = content.get();
    bool runShown = false;
    for (std::size_t i = 0; i < models.size(); ++i) {
        const int p = static_cast<int>(i % 3);
        const int row = static_cast<int>(i / 3);
        if (p == 0) runShown = false;
        const AchievementManager::ModelPtr& model = models[i].second;
        if (runShown || !model) continue;
        // Only tiers 1 and 2 are passed over once claimed; the third stays, so a finished group
        // keeps its row.
        if (model->isAchieved && model->isClaimed && p < 2) continue;
        runShown = true;
        UIAchievementSlot* slot = nullptr;
        if (!update) {
            if (!holder || !templateRow) continue;
            engine::GameObject* copy = engine::Instantiate(templateRow->gameObject(), holder->gameObject());
            if (!copy) continue;
            copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            copy->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
            copy->SetActive(true);
            slot = copy->GetComponent<UIAchievementSlot>();
            rows.emplace_back(slot);
        } else if (row < static_cast<int>(rows.size())) {
            // Refreshing reuses the stored rows by group number, so rows must keep one entry per
            // group, in group order.
            slot = rows[static_cast<std::size_t>(row)].get();
        }
        // Every row is refilled, but only the one just claimed gets the animated update.
        if (slot) slot->UpdateThis(model, p + 1, row, update && row == rowIndex);
        if (model->isAchieved && !model->isClaimed && hasClaimableIndex < 0) hasClaimableIndex = row;
    }
}

IGameServiceHandler* UIAchievement::GameServiceHandler() {
    return GameServiceManager::gameServiceHandler.get();
}

void UIAchievement::ShareButtonClicked() {
    IGameServiceHandler* service = GameServiceHandler();
    if (service && service->IsConnected()) {
        service->ShowAchsUI();
        return;
    }
    if (!engine::platform::Network::Get().reachable()) return;
    // The dialog is answered later, possibly after the screen is gone, so its callbacks hold a Ref
    // rather than a bare pointer.
    engine::Ref<UIAchievement> self(this);
    QMobileNativeDialog(
        "activate_google_play_title", "activate_google_play_msg", "btn_login", "btn_no",
        [self] {
            if (UIAchievement* s = self.get()) s->OnCompleteActivateGameServiceYesDialog();
        },
        [self] {
            if (UIAchievement* s = self.get()) s->OnCompleteActivateGameServiceNoDialog();
        });
}

void UIAchievement::OnCompleteActivateGameServiceYesDialog() {
    // Written before the service is looked up, so the player's yes is stored even when there is no
    // service to start.
    engine::PlayerPrefs::SetInt(GameServiceManager::DEFAULT_STATE_PREF, 1);
    IGameServiceHandler* service = GameServiceHandler();
    if (!service) {
        engine::Log::Warning("Achievements: no game service to sign in to");
        return;
    }
    engine::Ref<UIAchievement> self(this);
    service->Init(true, [self](bool result) {
        if (UIAchievement* s = self.get()) s->OnCompleteActivateGameServiceDialog(result);
    });
}

void UIAchievement::OnCompleteActivateGameServiceDialog(bool) {
    if (IGameServiceHandler* service = GameServiceHandler()) service->ShowAchsUI();
}

// Each step checks its own object, so a missing village HUD or popup manager does not stop the
// save.
void UIAchievement::CloseButtonClicked() {
    UIVillageController* hud = UI_VILLAGE();
    if (hud) hud->CheckNewButton();
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
    if (hud) hud->ShowGoButtonAfterUI();
}

void UIAchievement::OnEnable() {
    Singleton<UIAchievement>::OnEnable();
    if (!InGame()) return;
    Init();
    // The routine started by Init waits a frame before making rows, so the tag is in place before
    // their badges load. OnDisable removes it again.
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::ACHIEVEMENT);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIAchievement::OnDisable() {
    if (!InGame()) return;
    ClearList();
    MainController* main = MAIN_GAME();
    // The tag is dropped only when the main controller exists and has finished its initialisation.
    if (main && main->InitCompleted())
        if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::ACHIEVEMENT);
}
