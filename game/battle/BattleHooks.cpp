/*
 * Adds the battle's share of work to the frame's start-up, save, pause, resume and route-entry
 * lists. Registration only stores the lambdas; the knight, the battle and the popups are looked up
 * when a hook runs, so they need not exist earlier. Pause and resume work as a pair: pausing opens
 * the settings over a running fight, and resuming restores the time scale only if those settings
 * are not in the queue.
 */
#include "game/battle/BattleHooks.h"

#include "engine/core/SoftFail.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"

void RegisterBattleHooks(FrameHooks& hooks) {
    hooks.AddFor<InitController>(FrameHook::StartUp, 210, "weapon spell check", [](InitController& init) {
        // The result is dropped on purpose; the call is made for the check itself.
        if (init.curItemData()) (void)PlayerController::CheckWeaponSpellData(*init.curItemData());
    });
    // The knight reports his reset through DoneLoading; without him it is reported at once.
    hooks.AddFor<InitController>(FrameHook::StartUp, 361, "battle knight reset", [](InitController& init) {
        auto* knight = PlayerController::Instance();
        if (engine::SoftFail(!knight, "No battle knight in the scene; his reset is reported at once"))
            init.DoneLoading(InitController::Knight::Battle);
        else
            knight->ResetWeapon();
    });

    hooks.AddFor<MainController>(FrameHook::Save, 80, "knight health", [](MainController& main) {
        // The health goes into the record now being written; with no record or no knight the
        // stored value stays as it was.
        SaveSlot* record = main.recordBeingSaved();
        PlayerController* knight = PlayerController::Instance();
        if (record && knight) record->HP = knight->GetHp();
    });

    // A fight left running behind the app is paused behind its settings.
    hooks.AddFor<MainController>(FrameHook::Pause, 20, "battle settings", [](MainController& main) {
        BattleController* battle = BattleController::Instance();
        PopupManager* popups = PopupManager::Instance();
        // Nothing is opened when the fight is already over, stands at a checkpoint or has a result
        // or stat panel queued.
        if (main.CurState() != MainController::State::BATTLE || !battle || battle->IsOver() ||
            battle->isCheckpoint || !popups || popups->IsPopupInQueue("Result Panel") ||
            popups->IsPopupInQueue("Stat Panel"))
            return;
        // A missing settings popup is logged and must not break off the pause.
        try {
            popups->OpenPopup("Settings");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Pause: {}", e.what());
        }
    });
    // Behind the settings the fight stays stopped; else its own time scale comes back.
    hooks.AddFor<MainController>(FrameHook::Resume, 10, "battle time scale", [](MainController& main) {
        if (main.CurState() != MainController::State::BATTLE) return;
        if (PopupManager* popups = PopupManager::Instance(); popups && popups->IsPopupInQueue("Settings"))
            return;
        if (BattleController* battle = BattleController::Instance()) {
            // Read before the 0 overwrites it. Passing through 0 makes the second call a real
            // change, as in 10, 0, 10; a fight halted at 0 by the potion hint stays halted.
            const int previous = battle->CurTimeScale();
            battle->setCurTimeScale(0);
            battle->setCurTimeScale(previous);
        }
    });

    hooks.AddFor<MainController>(FrameHook::BattleEntry, 110, "knockback originals",
                                 [](MainController& main) { main.SetBattleOriVariables(); });
}
