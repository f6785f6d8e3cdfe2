// The back key with the quit prompt. A press is refused while the town's knight walks, a popup
// tweens or a state change runs, so it can never reach a screen that is half built.

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/battle/BattleController.h"
#include "game/frame/Localized.h"
#include "game/frame/MainController.h"
#include "game/items/UITreasureController.h"
#include "game/presentation/BaseUIPanel.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIObjectBase.h"
#include "game/services/NativeMessageController.h"
#include "game/town/VillageController.h"

void MainController::BackKey() {
    const bool escape = engine::Input::GetKeyDown(engine::Key::Back);
    const bool backspace = engine::Input::GetKeyDown(engine::Key::Backspace);
    if (escape || backspace) {
        quitKeyCodePressed = escape ? engine::Key::Back : engine::Key::Backspace;
        showQuitConfirmation = false;
        VillageController* town = VillageController::Instance();
        PopupManager* popups = PopupManager::Instance();
        const bool allowed = (!town || town->walkingTo == VillageController::WalkingTo::NONE) &&
                             (!popups || !popups->AnyPopupTweening()) && !isChangingState;
        if (allowed) HandleBackPress();
    }
    if (engine::Input::GetKeyUp(quitKeyCodePressed)) {
        if (showQuitConfirmation) {
            NativeMessageController* messages = NativeMessageController::Instance();
            if (!quitPromptOpen) {
                OpenQuitPrompt();
            } else if (messages) {
                if (UINativeMessage* panel = messages->nativeMessagePanelLocal.get())
                    panel->gameObject()->SetActive(false);
                quitPromptOpen = false;
            }
        }
        if (PopupManager* popups = PopupManager::Instance(); popups && popups->escapeClicked)
            popups->escapeClicked = false;
    }
}

void MainController::HandleBackPress() {
    PopupManager* popups = PopupManager::Instance();
    if (popups) popups->escapeClicked = true;
    // A box being revealed takes the press as a tap.
    if (UITreasureController* reveal = UITreasureController::Instance(); reveal && reveal->enabled()) {
        reveal->NextButtonClicked();
        return;
    }
    // The conversation box takes the press first once it exists.
    if (UIObjectBase* panel = UIObjectBase::activeUI()) {
        panel->setEnabled(false);
        return;
    }
    if (popups && popups->IsPopupInQueue("Memories Unlocked")) {
        popups->OpenPreviousPopup(true, true);
        return;
    }
    if (popups && popups->TotalPopups() >= 2) {
        popups->OpenPreviousPopup(true, false);
        return;
    }
    if (popups && popups->AnyPopupInQueue()) {
        engine::GameObject* first = popups->popupQueue.front().get();
        BasePopupAnimator* animator = first ? first->GetComponent<BasePopupAnimator>() : nullptr;
        if (!animator || animator->escapeCloseActivation) {
            // A screen with inner popups closes those first; others step back in the queue.
            if (BaseUIPanel* panel = first ? first->GetComponent<BaseUIPanel>() : nullptr)
                panel->EscapeButtonClicked();
            else
                popups->OpenPreviousPopup(true, false);
            if (curState == State::VILLAGE)
                if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
        }
        return;
    }
    if (curState == State::VILLAGE) {
        showQuitConfirmation = true;
    } else if (BattleController* battle = BattleController::Instance(); battle && battle->canOpenSettings) {
        if (popups) {
            try {
                popups->OpenPopup("Settings");
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Back key: {}", e.what());
            }
        }
    }
    if (popups) popups->escapeClicked = false;
    onKeyDown.Invoke(engine::Key::Back);
}

void MainController::OpenQuitPrompt() {
    NativeMessageController* messages = NativeMessageController::Instance();
    UINativeMessage* panel = messages ? messages->nativeMessagePanelLocal.get() : nullptr;
    if (!panel) {
        engine::Log::Warning("No message panel: the quit prompt cannot open");
        return;
    }
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = Localized("quit_satchelier");
    info.description = Localized("quit_satchelier_msg");
    // The panel's first choice reads "No" and answers no; the second, "Yes", quits.
    info.labels = {Localized("btn_no"), Localized("btn_yes")};
    engine::Ref<MainController> self(this);
    auto closed = [self] {
        if (MainController* m = self.get()) m->OnQuitGamePromptClosed();
    };
    info.dismissCallback = closed;
    info.noCallback = closed;
    info.yesCallback = [self] {
        if (MainController* m = self.get()) m->OnQuitGameConfirmationYesClose();
    };
    // The panel's buttons read their callbacks from the controller's record; the mailbox itself
    // stays idle, so no native alert shows the prompt too.
    messages->nativeMessageInfo = info;
    panel->Show(info);
    quitPromptOpen = true;
}

void MainController::OnQuitGamePromptClosed() {
    quitPromptOpen = false;
}

void MainController::OnQuitGameConfirmationYesClose() {
    engine::Application::Quit();
}
