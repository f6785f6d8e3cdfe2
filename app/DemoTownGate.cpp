#include "app/DemoTownGate.h"

#include "game/dialogue/DialogueList.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/presentation/UIPlayerName.h"
#include "game/town/VillageController.h"

namespace app {

bool DemoTownGate::Pass(const std::function<void(InitController&, MainController&)>& setup) {
    if (ready_) return true;
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    if (!setUp_) {
        if (!init || !init->isGameState() || !main || main->CurState() != MainController::State::VILLAGE ||
            main->isChangingState)
            return false;
        setUp_ = true;
        setup(*init, *main);
    }
    // A fresh game asks for the knight's name first; the demo answers as a player would.
    if (UIPlayerName* naming = UIPlayerName::Instance(); naming && naming->isActiveAndEnabled()) {
        if (!named_) {
            named_ = true;
            naming->OnEndEdit("AVELINE");
            naming->OnBtn_Confirm();
        }
        return false;
    }
    // The town's own entry (its walk-in and any location line) finishes first.
    VillageController* town = VillageController::Instance();
    if (!town || town->CurState() != VillageController::State::IDLE || town->transitionInProcess ||
        DialogueList::DialogueRunning())
        return false;
    ready_ = true;
    return true;
}

}  // namespace app
