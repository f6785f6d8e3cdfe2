/*
 * Pauses the battle while the popup is open by holding the HUD in SETTING, and puts it back to
 * IDLE on the way out. Two paths lead back: OnDisable, and ResumeGame on the popup manager's
 * last-closed callback; both go through ToIdle, so their order does not matter. Giving up the
 * route hands that callback to the battle controller instead.
 */
#include "game/presentation/UISetting.h"

#include "engine/audio/AudioManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/ProjectileController.h"
#include "game/battle/UIBattleController.h"
#include "game/battle/UIBossPanel.h"
#include "game/battle/UIProjectileIndicator.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UISettingLevels.h"
#include "game/town/UIVillageController.h"

namespace {
constexpr float kGoButtonSlide = 0.2f;
constexpr float kMusicFade = 2.0f;

void ToIdle() {
    // Skips the setter when the HUD is already IDLE, because one closing can come here twice.
    UIBattleController* hud = UIBattleController::Instance();
    if (hud && hud->CurState() != UIBattleController::State::IDLE)
        hud->setCurState(UIBattleController::State::IDLE);
}
}  // namespace

void UISetting::OnEnable() {
    Singleton<UISetting>::OnEnable();
    InitController* init = InitController::Instance();
    // Before the game state the popup leaves the HUD alone and skips its texts and buttons too.
    if (!init || !init->isGameState()) return;
    if (UIBattleController* hud = UIBattleController::Instance())
        hud->setCurState(UIBattleController::State::SETTING);
    RefreshButtons();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UISetting::OnDisable() {
    ToIdle();
}

void UISetting::RefreshButtons() {
    MainController* main = CachedObject::MAIN_GAME();
    if (!main) return;
    setting_levels::ShowLevel(bgmLabel.get(), musicBtn.get(), main->BgmLabels(), main->BgmVolumeIndex());
    setting_levels::ShowLevel(sfxLabel.get(), sfxBtn.get(), main->SfxLabels(), main->SfxVolumeIndex());
    if (engine::Button* b = returnBtn.get())
        b->setInteractable(main->CurState() == MainController::State::BATTLE);
}

void UISetting::OnBtn_Music() {
    // Passes the current index plus one without a bound here; wrapping past the last level is left
    // to the setter.
    if (MainController* main = CachedObject::MAIN_GAME()) main->setBgmVolumeIndex(main->BgmVolumeIndex() + 1);
    RefreshButtons();
}

void UISetting::OnBtn_Sfx() {
    if (MainController* main = CachedObject::MAIN_GAME()) main->setSfxVolumeIndex(main->SfxVolumeIndex() + 1);
    RefreshButtons();
}

void UISetting::OnBtn_Close() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // Removing first keeps a single subscription when the button is pressed again before the popup
    // has closed.
    popups->lastClosedCallback.RemoveListener(this, &UISetting::ResumeGame);
    popups->lastClosedCallback.AddListener(this, &UISetting::ResumeGame);
    popups->HidePopup();
}

void UISetting::ResumeGame() {
    // Unsubscribes itself, so a later closing of some other popup does not run it again.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UISetting::ResumeGame);
    ToIdle();
}

void UISetting::OnBtn_Return() {
    // Projectiles, their warning and the boss panel are stopped before the popup closes, because
    // closing it puts the HUD back to IDLE.
    ProjectileController::UninteractableAll();
    if (UIBattleController* hud = UIBattleController::Instance())
        if (UIProjectileIndicator* warning = hud->projectileIndicator.get()) warning->StopInstantly();
    if (UIBossPanel* boss = UIBossPanel::Instance()) boss->setEnabled(false);
    UIVillageController* town = UIVillageController::Instance();
    if (town)
        if (engine::Button* b = town->settingBtn.get()) b->setInteractable(false);

    PopupManager* popups = PopupManager::Instance();
    BattleController* battle = BattleController::Instance();
    // The listener must be in place before HidePopup below, or the closing could pass without
    // CloseGame being called. It is bound to the battle controller, not to this popup.
    if (popups && battle) {
        popups->lastClosedCallback.RemoveListener(battle, &BattleController::CloseGame);
        popups->lastClosedCallback.AddListener(battle, &BattleController::CloseGame);
    }
    DialogueList::setDialogueRunning(true);
    if (popups) popups->HidePopup();
    if (town) town->SlideGoBtnDown(true, kGoButtonSlide);
    engine::AudioManager::Get().StopMusic(kMusicFade);
}

// The service locator's accessor, beside the class it reads.
UISetting* CachedObject::UI_SETTING() {
    return UISetting::Instance();
}
