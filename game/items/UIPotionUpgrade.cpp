// The infusion rules of the alchemy panel: one infusion, the held button's repeat and the
// usable state of the infuse button. The carousel and the presentation are in UIPotionUpgradeView.
#include "game/items/UIPotionUpgrade.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPotionMaterial.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/quests/AchievementManager.h"

namespace {
// Without a localization manager the id itself becomes the text.
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
std::string Local(std::string_view id, const std::vector<std::string>& args) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}
ButtonEventExtensionTrigger* Trigger(engine::Button* b) {
    return b ? b->GetComponent<ButtonEventExtensionTrigger>() : nullptr;
}
}  // namespace

// Keeps the order of upgradeByItems and copies the entries, so the result does not depend on the
// potion staying alive. The tier must equal the world's maxTier exactly; a material of a lower
// tier is left out too. Empty when the catalogue or the world is missing.
std::vector<ItemData::Item::UpgradeByItem> UIPotionUpgrade::OfferedMaterials(const ItemData::Item& potion) {
    std::vector<ItemData::Item::UpgradeByItem> offered;
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    if (!catalogue || !world) return offered;
    for (const auto& entry : potion.upgradeByItems) {
        ItemData::ItemPtr material = catalogue->GetItem(entry.itemID);
        if (material && material->tier == world->maxTier) offered.push_back(entry);
    }
    return offered;
}

// The first flag set wins: a material marked for both healing and effect counts as healing, 0.
int UIPotionUpgrade::TrackIndex(const ItemData::Item::UpgradeByItem& material) {
    if (material.affectHealing) return 0;
    if (material.affectCooldown) return 1;
    if (material.affectEffect) return 2;
    return -1;
}

// ContinueInfuse counts an infusion before asking for the delay, so the first asks with 1.
// Infusions 1 and 2 are followed by 0.5 s, 3 and 4 by 0.3 s, 5 to 9 by 0.1 s and later ones by
// 0.03 s.
float UIPotionUpgrade::UpgradeDelay(int upgradeTime) {
    if (upgradeTime < 3) return 0.5f;
    if (upgradeTime < 5) return 0.3f;
    if (upgradeTime < 10) return 0.1f;
    return 0.03f;
}

bool UIPotionUpgrade::FloorsCooldown() const {
    return currentUpgrade && TrackIndex(*currentUpgrade) == 1 && potionSave &&
           potionSave->cooldown() <= kCooldownFloor;
}

bool UIPotionUpgrade::UpgradeButtonUsable() const {
    if (!currentUpgrade) return false;
    InventoryController* inventory = INVENTORY();
    if (!inventory || !inventory->GetItem(currentUpgrade->itemID, false)) return false;
    return !FloorsCooldown();
}

// The trigger component, when the button has one, holds the usable state in place of the button.
// With checkSame the setter is skipped if the state would not change.
void UIPotionUpgrade::UpdateUpgradeBtn(bool checkSame) {
    engine::Button* button = upgradeBtn.get();
    if (!button) return;
    const bool usable = UpgradeButtonUsable();
    ButtonEventExtensionTrigger* trigger = Trigger(button);
    const bool now = trigger ? trigger->Interactable() : button->interactable();
    if (checkSame && now == usable) return;
    if (trigger)
        trigger->setInteractable(usable);
    else
        button->setInteractable(usable);
}

void UIPotionUpgrade::OnBtn_Upgrade() {
    if (!currentUpgrade || !activePotionData) return;
    InventoryController* inventory = INVENTORY();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!inventory || !slot) return;
    InventoryController::StackPtr stack = inventory->GetItem(currentUpgrade->itemID, false);
    // Fetched before FloorsCooldown, which judges the cooldown from potionSave.
    potionSave = slot->GetPotionSave(activePotionData);
    const bool floored = FloorsCooldown();
    if (floored || !stack || stack->quantity <= 0) {
        if (floored) ShowCooldownTooltip(cooldownMaxText);
        UpdateUpgradeBtn(false);
        ShakeIngredient();
        return;
    }
    // Stops at the largest value, since signed overflow is undefined.
    if (slot->totalHerbsInfused < INT32_MAX) ++slot->totalHerbsInfused;
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("infuse", 1.0f);
    const std::string id = stack->id;
    inventory->Use(id, 1);
    const int track = TrackIndex(*currentUpgrade);
    const UpgradeResult result = potionSave ? potionSave->Upgrade(track, &*currentUpgrade) : UpgradeResult{};
    MainController* main = MAIN_GAME();
    if (result.upgraded) {
        // Clearing canUpgrade ends the loop in ContinueInfuse after its current wait, which is at
        // most 0.5 s and so over well before the 1.7 s pause. upgradeFlowRunning blocks presses
        // and releases until EndLevelUpPause.
        canUpgrade = false;
        upgradeFlowRunning = true;
        if (main) main->PlayAudio("ui_alchemist_infuse_level_up", true);
        EnableCarousel(false);
        engine::Ref<UIPotionUpgrade> self(this);
        engine::Tweens::DelayedCall(
            this, kLevelUpPause,
            [self] {
                if (UIPotionUpgrade* p = self.get()) p->EndLevelUpPause();
            },
            false);
    } else {
        if (main)
            main->PlayAudio(result.critical ? "ui_alchemist_infuse_double" : "ui_alchemist_infuse_normal",
                            true);
        UpdateUpgradeBtn(true);
    }
    PlayPresentation(result, track);
    // Runs after Upgrade has changed the save, so the labels still hold the old figures and the
    // save the new ones; SetupUI works out the differences from that.
    SetupUI(result.upgraded);
    RefreshCards(result.upgraded);
}

void UIPotionUpgrade::EndLevelUpPause() {
    // Both flags are restored before InfuseButtonDown is called: it returns at once while
    // upgradeFlowRunning is set, and the loop it starts would not run with canUpgrade false.
    upgradeFlowRunning = false;
    EnableCarousel(true);
    canUpgrade = true;
    ButtonEventExtensionTrigger* trigger = Trigger(upgradeBtn.get());
    if (trigger && trigger->buttonState == ButtonEventExtensionTrigger::State::MOUSE_DOWN)
        InfuseButtonDown();
    else
        UpdateUpgradeBtn(false);
}

void UIPotionUpgrade::InfuseButtonDown() {
    if (upgradeFlowRunning) return;
    if (!currentUpgrade) {
        // No material of this world for the potion: nothing to infuse.
        if (!loggedNoMaterial_) engine::Log::Info("Alchemy: no material is offered for this potion here");
        loggedNoMaterial_ = true;
        return;
    }
    if (UpgradeButtonUsable()) {
        // The old loop is stopped first so that two loops never infuse side by side.
        StopRoutine(continueInfuse_);
        continueInfuse_ = StartRoutine(ContinueInfuse());
        return;
    }
    if (FloorsCooldown()) ShowCooldownTooltip(cooldownMaxText);
    ShakeIngredient();
}

void UIPotionUpgrade::InfuseButtonUp() {
    if (upgradeFlowRunning) return;
    // Back to 0, so the next hold starts at the slow pace again.
    upgradeTime = 0;
    canUpgrade = true;
    StopRoutine(continueInfuse_);
    continueInfuse_ = {};
}

engine::Routine UIPotionUpgrade::ContinueInfuse() {
    while (canUpgrade) {
        OnBtn_Upgrade();
        ++upgradeTime;
        co_await engine::WaitForSeconds(UpgradeDelay());
    }
}

void UIPotionUpgrade::OnEnable() {
    Singleton::OnEnable();
    InitController* init = INIT();
    if (!init || !init->isGameState()) return;
    // The 3 is written by hand and has to agree with kCooldownFloor.
    cooldownMaxText = Local("alchemy_cooldown_maxed") + Local("upgrade_cooldown", {": 3"});
    StartRoutine(InitPanel());
}
