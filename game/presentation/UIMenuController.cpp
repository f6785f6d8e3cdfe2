/*
 * Runs the title screen, from the banner and its two buttons to the start of play. Start goes
 * directly to StartGame when the slot's player profile is ready, and otherwise through the name
 * entry popup, whose closing decides whether to start or to unlock the buttons. Delete opens the
 * shared confirmation dialog and acts on its answer. Both popup paths lock the buttons, listen to
 * the popup manager's lastClosedCallback and drop that listener on the first call, so a later,
 * unrelated popup does not trigger them.
 */
#include "game/presentation/UIMenuController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/UIStatistics.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/town/UIVillageController.h"

namespace {
constexpr const char* kNameEntry = "Player Name";
constexpr const char* kConfirmation = "Confirmation";

// Turns a missing popup into false, as with a null manager, so that callers can undo their
// listener and button changes. Other exceptions pass through.
bool Open(PopupManager* pm, const char* name) {
    if (!pm) return false;
    try {
        pm->OpenPopup(name);
        return true;
    } catch (const PopupNotFoundException& e) {
        engine::Log::Warningf("Title screen: {}", e.what());
        return false;
    }
}
}  // namespace

void UIMenuController::Awake() {
    // The banner starts hidden without a tween and both buttons stay locked until Init.
    MoveBanner(kBannerHiddenY, false, engine::Ease::Linear);
    SetButton(startBtn.get(), false);
    SetButton(deleteSaveBtn.get(), false);
}

void UIMenuController::OnDestroy() {
    // Both popup handlers go, since the title can be destroyed while a popup it opened is still
    // up.
    if (PopupManager* pm = POPUP_MANAGER()) {
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnConfirmationClosed);
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnNameEntryClosed);
    }
    Singleton::OnDestroy();
}

bool UIMenuController::SaveExists() {
    MainController* mc = MAIN_GAME();
    // Without a main controller there is no known save, so the delete button stays off.
    return mc && !mc->IsNewSlot();
}

void UIMenuController::SetButton(engine::Button* button, bool on) {
    if (!button) return;
    // The flag first: at creation the trigger may not have found its button yet.
    button->setInteractable(on);
    if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(button))
        trigger->setInteractable(on);
}

void UIMenuController::MoveBanner(float y, bool tween, engine::Ease ease) {
    engine::Transform* banner = titleContainer.get();
    if (!banner) return;
    // A slide still running would fight the new one, or overwrite the position set directly below.
    engine::Tweens::KillTarget(banner);
    if (!tween) {
        engine::Vector3 p = banner->localPosition();
        banner->setLocalPosition({p.x, y, p.z});
        return;
    }
    engine::Tweens::LocalMoveY(banner, y, kBannerTime).SetEase(ease);
}

void UIMenuController::ShowTitle() {
    MoveBanner(kBannerShownY, true, engine::Ease::OutBack);
}

void UIMenuController::HideTitle(bool tween) {
    MoveBanner(kBannerHiddenY, tween, engine::Ease::InBack);
}

void UIMenuController::Init() {
    // Like every screen, the title takes the loaded language each time it comes up.
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    ShowTitle();
    SetButton(startBtn.get(), true);
    SetButton(deleteSaveBtn.get(), SaveExists());
}

void UIMenuController::EnableButtons(bool enable) {
    SetButton(startBtn.get(), enable);
    // Enabling is a request, not a guarantee: with no save, the delete button stays off even when
    // enable is true.
    SetButton(deleteSaveBtn.get(), enable && SaveExists());
}

void UIMenuController::setCurState(State state) {
    curState_ = state;
    // Any other state is only recorded; SetupPlayerProfile is the one that triggers work here.
    if (state != State::SetupPlayerProfile) return;
    EnableButtons(false);
    // The name entry sets itself up for registration when it is switched on.
    PopupManager* pm = POPUP_MANAGER();
    if (pm) {
        // Remove then add leaves a single subscription even when this state is entered twice.
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnNameEntryClosed);
        pm->lastClosedCallback.AddListener(this, &UIMenuController::OnNameEntryClosed);
    }
    if (!Open(pm, kNameEntry)) {
        // Takes back the subscription made above, or the next popup to close would be mistaken for
        // the name entry.
        if (pm) pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnNameEntryClosed);
        engine::Log::Warning("Title screen: no name entry to ask for the knight's name");
        EnableButtons(true);
        return;
    }
    if (UIPlayerName* entry = UI_PLAYER_NAME()) entry->setEnabled(true);
}

void UIMenuController::OnNameEntryClosed() {
    if (PopupManager* pm = POPUP_MANAGER())
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnNameEntryClosed);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // The popup's closing does not say whether a name was given, so the profile itself is asked.
    // If it is not ready, the player is back on the title with working buttons.
    if (slot && slot->playerProfile && slot->playerProfile->isReady())
        StartGame();
    else
        EnableButtons(true);
}

void UIMenuController::OnBtn_Start() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot && slot->playerProfile && slot->playerProfile->isReady())
        StartGame();
    else
        setCurState(State::SetupPlayerProfile);
}

void UIMenuController::StartGame() {
    MainController* mc = MAIN_GAME();
    if (mc) {
        mc->PlayAudio("button_start", true);
        // Runs before the routine starts, because the routine goes on to query the controller's
        // slot and state.
        mc->Init();
    }
    EnableButtons(false);
    StartRoutine(StartGame_c());
}

engine::Routine UIMenuController::StartGame_c() {
    HideTitle(true);
    EnableButtons(false);
    PlayerController* knight = PlayerController::Instance();
    // GetUp returns the seconds to wait before play begins; without a knight the wait is 0.
    const float getUp = knight ? knight->GetUp() : 0.0f;
    co_await engine::WaitForSeconds(getUp);

    MainController* mc = MAIN_GAME();
    // Looked up again because the scene may have changed during the wait, and a pointer taken
    // before it could be stale.
    knight = PlayerController::Instance();
    // A new slot gets InitNew and is saved at once; an existing one gets InitOld and is not saved
    // here. The save happens even when no knight is present.
    if (mc && mc->IsNewSlot()) {
        if (knight) knight->InitNew();
        mc->SaveGame(false, false);
    } else if (knight) {
        knight->InitOld();
    }
    if (!mc) {
        engine::Log::Warning("Title screen: no main controller to start the game");
        co_return;
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const bool freshKnight = knight && knight->level <= 1;
    // A knight of level 1 in world 2 goes straight to battle. Level 1 in world 0, level 5 in world
    // 2, or no knight at all leads to the village.
    if (freshKnight && slot && slot->CurrentWorldIndex() != 0) {
        mc->CheckLatestLevel();
        if (UIVillageController* hud = UIVillageController::Instance()) hud->GoToBattle(true);
        setEnabled(false);
    } else {
        mc->ChangeState(MainController::State::VILLAGE);
    }
}

void UIMenuController::OnBtn_DeleteSave() {
    // Locked until the dialog closes; each early return below unlocks them again, since no closing
    // callback will come.
    EnableButtons(false);
    PopupManager* pm = POPUP_MANAGER();
    if (!pm) {
        EnableButtons(true);
        return;
    }
    pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnConfirmationClosed);
    pm->lastClosedCallback.AddListener(this, &UIMenuController::OnConfirmationClosed);
    if (!Open(pm, kConfirmation)) {
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnConfirmationClosed);
        EnableButtons(true);
        return;
    }
    // The dialog only asks; the title answers it, so that yes deletes and no closes it.
    if (UIConfirmation* dialog = UIConfirmation::Instance()) {
        LocalizationManager* lm = Lm();
        // The texts are written after the popup opens because the dialog localizes its labels on
        // enable, which could replace earlier ones. The answer listener must also be added now, as
        // disabling the dialog drops all of them.
        if (auto* t = dialog->title.get()) t->setText(lm->GetLocalText("delete_save_title"));
        if (auto* d = dialog->desc.get()) d->setText(lm->GetLocalText("delete_save_desc"));
        dialog->choiceSelected.RemoveListener(this, &UIMenuController::OnDeleteSaveChoice);
        dialog->choiceSelected.AddListener(this, &UIMenuController::OnDeleteSaveChoice);
    }
}

void UIMenuController::OnDeleteSaveChoice(int choice) {
    if (UIConfirmation* dialog = UIConfirmation::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIMenuController::OnDeleteSaveChoice);
    // Only the first button deletes; the second button (2) and the close button (3) both fall
    // through to stepping back.
    if (choice == 1) {
        MainController* mc = MAIN_GAME();
        // Comes before the delete call, and passes a null slot when there is no main controller.
        UIStatistics::UpdateSaveSlotRevision(mc ? mc->saveSlot() : nullptr, 1);
        UIStatistics::DeleteAllDataAndRestart();
        return;
    }
    // The buttons are not touched here; OnConfirmationClosed unlocks them once the dialog is gone.
    if (PopupManager* pm = POPUP_MANAGER()) pm->OpenPreviousPopup(true, false);
}

void UIMenuController::OnConfirmationClosed() {
    if (PopupManager* pm = POPUP_MANAGER())
        pm->lastClosedCallback.RemoveListener(this, &UIMenuController::OnConfirmationClosed);
    EnableButtons(true);
}

// The service locator's accessor, beside the class it reads.
UIMenuController* CachedObject::UI_MENU() {
    return UIMenuController::Instance();
}
