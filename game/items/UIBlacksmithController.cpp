/*
 * Runs the blacksmith screen, which lists the armour sets of one tier, and the chooser that
 * switches tiers. Enabling the screen leads to Open, which picks a starting tier and has Setup
 * fill the rows; the chooser later changes the tier through setTierSelected, which calls Setup
 * again. Both classes share tierSelected, which counts from zero, while labels, chooser indices
 * and item tiers count from one. While the chooser is open, the controller's buttons and scrolling
 * are switched off. Closing allows the next enable to reopen, and the cache tag is released once
 * the popup manager reports its last popup closed.
 */
#include "game/items/UIBlacksmithController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIBlacksmithSet.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/ScrollViewSnap.h"
#include "game/quests/AchievementManager.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// An empty type that gives PreviousPiece its own RuntimeStatic instantiation, separate from other
// strings stored that way.
struct PreviousPieceTag {};

std::string Local(std::string_view id, const std::vector<std::string>& args) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}
}  // namespace

// If the button carries a ButtonEventExtensionTrigger, the state goes through that trigger and the
// button itself is not set here.
void SetButtonInteractable(engine::Button* button, bool on) {
    if (!button) return;
    if (auto* trigger = button->GetComponent<ButtonEventExtensionTrigger>())
        trigger->setInteractable(on);
    else
        button->setInteractable(on);
}

std::string& UIBlacksmithController::PreviousPiece() {
    return engine::RuntimeStatic<std::string, PreviousPieceTag>();
}

// The field is stored before Setup runs because Setup reads tierSelected for the label and the
// tutorial flag, not just its argument. Choosing the tier already shown does nothing.
void UIBlacksmithController::setTierSelected(int tier) {
    if (tier == tierSelected) return;
    tierSelected = tier;
    Setup(tierSelected);
}

void UIBlacksmithController::OnEnable() {
    Singleton::OnEnable();
    ShowTierBtn(true);
    ShowCloseBtn(true);
    if (UIIndicatorController* bubbles = UIIndicatorController::Instance())
        bubbles->RemoveIndicator("Armour Indicator");
    InitController* init = INIT();
    // canReopen is cleared by Open and set again by OnBtn_Close, so disabling and enabling the
    // screen without closing it does not pick a new tier.
    if (canReopen && init && init->isGameState()) Open();
}

void UIBlacksmithController::OnDisable() {
    ShowTierBtn(false);
    ShowCloseBtn(false);
    DisableTut();
}

void UIBlacksmithController::Open() {
    if (auto* cache = Quillora::Resources::Instance()) cache->AddTag(CachedObjectTag::BLACKSMITH);
    canReopen = false;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    tierSelected = -1;
    // MaxItemTier counts from one: a value of 3 selects index 2. Zero leaves the selection at -1
    // for the steps below.
    if (slot && slot->MaxItemTier() != 0) {
        tierSelected = slot->MaxItemTier() - 1;
        Setup(tierSelected);
    }
    int best = -1;
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (inventory && catalogue)
        for (const auto& stack : inventory->GetArmours())
            if (ItemData::ItemPtr entry = stack ? catalogue->GetArmour(stack->id) : nullptr)
                best = std::max(best, entry->tier);
    // Lowers the selection to the best armour tier owned and never raises it. With tier 3 reached
    // but tier 2 the best owned, index 2 becomes 1. With no armour, best is -1 and the selection
    // becomes -2, which the fallback below turns into the first tier.
    if (tierSelected + 1 > best && tierSelected != best - 1) {
        tierSelected = best - 1;
        if (tierSelected >= 0) Setup(tierSelected);
    }
    // Without owned equipment (or a reached tier) the list would open on no tier: show the first.
    if (tierSelected < 0) {
        tierSelected = 0;
        Setup(tierSelected);
    }
    CheckUpgradeAchievement();
}

void UIBlacksmithController::Setup(int tier) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    // The conditional yields a temporary copy of the list, kept alive by the const reference. The
    // sets handed to AssignTag are part of that copy and are valid only until Setup returns.
    const auto& tiers = catalogue ? catalogue->armourWrapper.armourSets : std::vector<ArmourSetWrapper>{};
    if (tier < 0 || static_cast<std::size_t>(tier) >= tiers.size()) {
        engine::Log::Warning("Invalid Tier. Please check on the setup again.");
        return;
    }
    const std::vector<ArmourSet>& sets = tiers[static_cast<std::size_t>(tier)].armourSetData;
    ShowTierBtn(true);
    // Reset before the rows are assigned, so that a value from the previous tier cannot steer the
    // scroll snap below.
    highestSet = -1;
    engine::RectTransform* parent = setContainer.get();
    const UIBlacksmithSet* rowTemplate = setTemplate.get();
    // Rows are added but never removed. Going from a tier with 5 sets to one with 3 creates
    // nothing, and the loop below hides the last two rows. A failed Instantiate ends the loop,
    // which would otherwise never finish.
    while (blacksmithSets.size() < sets.size() && parent && rowTemplate) {
        UIBlacksmithSet* row = engine::Instantiate(rowTemplate, parent->gameObject());
        if (!row) break;
        row->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        blacksmithSets.emplace_back(row);
    }
    for (std::size_t j = 0; j < blacksmithSets.size(); ++j) {
        UIBlacksmithSet* row = blacksmithSets[j].get();
        if (!row) continue;
        // Places the centre of row j half a row past the j rows above it: with a rowHeight of 100,
        // rows 0 and 2 sit at -50 and -250. A set with toShow off still keeps its gap, as the
        // container height also counts every set.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->setAnchoredPosition({0.0f, -rowHeight * (static_cast<float>(j) + 0.5f)});
        const bool shown = j < sets.size() && sets[j].toShow;
        row->gameObject()->SetActive(shown);
        if (shown) row->AssignTag(sets[j], static_cast<int>(j));
    }
    if (parent) parent->setSizeDelta({parent->sizeDelta().x, rowHeight * static_cast<float>(sets.size())});
    if (engine::Text* label = btnTierLabel.get())
        label->setText(Local("blacksmith_armour_display_tier", {invariant::ToText(tierSelected + 1)}));
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Showing any tier above the first marks the upgrade tutorial as done. Until then the list
    // cannot be scrolled vertically.
    if (slot && tierSelected > 0 && !slot->tut_upgrade) slot->tut_upgrade = true;
    const bool tutDone = slot && slot->tut_upgrade;
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->setVertical(tutDone);
    if (highestSet > 0)
        if (ScrollViewSnap* snap = scrollSnap.get()) snap->FocusOnChildVertical(highestSet, true);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// Passes on the total as counted now, not the change since the last call.
void UIBlacksmithController::CheckUpgradeAchievement() {
    const int count = FullyUpgradedCount();
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("upgrade", static_cast<float>(count));
}

int UIBlacksmithController::FullyUpgradedCount() {
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!inventory || !catalogue) return 0;
    int count = 0;
    for (const auto& stack : inventory->GetArmours()) {
        ItemData::ItemPtr entry = stack ? catalogue->GetArmour(stack->id) : nullptr;
        // An armour with a single upgrade entry has nothing to upgrade and would otherwise count
        // at level 0. Levels start at zero, so with 5 entries level 4 is full.
        if (!entry || entry->upgrades.size() <= 1) continue;
        if (stack->itemLevel >= static_cast<int>(entry->upgrades.size()) - 1) ++count;
    }
    return count;
}

void UIBlacksmithController::EnableBtns(bool isEnable) {
    if (engine::Button* b = btnTier.get()) b->setInteractable(isEnable);
    if (engine::Button* b = btnClose.get()) b->setInteractable(isEnable);
    if (engine::ScrollRect* scroll = scrollRect.get()) {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        // Enabling brings scrolling back only if the tutorial is done, the same rule Setup
        // applies.
        scroll->setVertical(isEnable && slot && slot->tut_upgrade);
    }
}

engine::Tween UIBlacksmithController::TweenTutBlocker(float alpha) {
    engine::Image* blocker = tutBlocker.get();
    if (!blocker) return {};
    // Stops a fade still running on the blocker, so that two tweens do not compete for its alpha.
    // Without a blocker the caller gets an empty Tween.
    engine::Tweens::KillTarget(blocker);
    blocker->gameObject()->SetActive(true);
    return engine::Tweens::Fade(blocker, alpha, 0.5f);
}

void UIBlacksmithController::ShowTierBtn(bool show) {
    SetButtonInteractable(btnTier.get(), show);
}

void UIBlacksmithController::ShowCloseBtn(bool show) {
    SetButtonInteractable(btnClose.get(), show);
}

void UIBlacksmithController::OnBtn_Tier() {
    if (UIBlacksmithTier* chooser = UI_TIER.get()) chooser->setEnabled(true);
}

void UIBlacksmithController::ReleaseTag() {
    // Removes itself first, so one close releases the tag once.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIBlacksmithController::ReleaseTag);
    if (auto* cache = Quillora::Resources::Instance()) cache->RemoveTag(CachedObjectTag::BLACKSMITH);
}

void UIBlacksmithController::OnBtn_Close() {
    if (PopupManager* popups = PopupManager::Instance()) {
        // Removing before adding avoids a second registration when the screen is closed
        // repeatedly. The listener is in place before HidePopup, so it is not missed if this popup
        // turns out to be the last one.
        popups->lastClosedCallback.RemoveListener(this, &UIBlacksmithController::ReleaseTag);
        popups->lastClosedCallback.AddListener(this, &UIBlacksmithController::ReleaseTag);
    }
    canReopen = true;
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup();
    if (VillageController* village = VillageController::Instance()) village->MakeEverybodyTalkAgain();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot && !slot->tut_upgrade)
        if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

void UIBlacksmithController::DisableTut() {
    engine::Image* blocker = tutBlocker.get();
    if (!blocker) return;
    // The fade has to stop before alpha is cleared, or it could raise it again. Only alpha
    // changes; the blocker keeps its colour.
    engine::Tweens::KillTarget(blocker);
    blocker->setColor({blocker->color().r, blocker->color().g, blocker->color().b, 0.0f});
    blocker->gameObject()->SetActive(false);
    blocker->transform()->SetAsLastSibling();
}

// ---------------------------------------------------------------- the tier chooser

void UIBlacksmithTier::RefreshButtons() {
    // The button of the tier on display is disabled and the others are enabled. Without a
    // controller shown is -1, which matches no button.
    UIBlacksmithController* smith = UIBlacksmithController::Instance();
    const int shown = smith ? smith->tierSelected : -1;
    for (std::size_t i = 0; i < tierBtns.size(); ++i)
        SetButtonInteractable(tierBtns[i].get(), static_cast<int>(i) != shown);
}

void UIBlacksmithTier::OnEnable() {
    UIObjectBase::OnEnable();
    if (!initiated) return;
    RefreshButtons();
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) {
        smith->EnableBtns(false);
        // The blocker moves to the end first and the chooser after it, so among shared siblings
        // the chooser is drawn above the blocker.
        if (engine::Image* b = smith->tutBlocker.get()) b->transform()->SetAsLastSibling();
    }
    transform()->SetAsLastSibling();
    ScHelper::FindAndLocalizedTexts(this);
}

void UIBlacksmithTier::OnDisable() {
    UIObjectBase::OnDisable();
    if (!initiated) return;
    if (UIBlacksmithController* smith = UIBlacksmithController::Instance()) smith->EnableBtns(true);
}

void UIBlacksmithTier::OnBtn_Tier(int index) {
    UIBlacksmithController* smith = UIBlacksmithController::Instance();
    // index counts from one: button 3 selects tier index 2. Pressing the current tier skips the
    // change but still closes the chooser.
    if (smith && index != smith->tierSelected + 1) smith->setTierSelected(index - 1);
    RefreshButtons();
    engine::Ref<UIBlacksmithTier> self(this);
    // The chooser may be gone when the 0.2 second delay ends, so the callback holds a Ref and
    // checks it instead of capturing this. Disabling the chooser then leads to OnDisable, which
    // gives the controller its buttons back.
    engine::Tweens::DelayedCall(this, 0.2f, [self] {
        if (UIBlacksmithTier* t = self.get()) t->Disable();
    });
}

void UIBlacksmithTier::Disable() {
    setEnabled(false);
}
