/*
 * Attaches the town to the frame's lists: at start-up the content checks and the knight's reset,
 * on pause and loss of focus the saving of the idle time, and on return the idle health, reward
 * and girl hate calculations. AddFor hands its callback the object it works on; Add takes a
 * callback that needs none, as the static SaveCurrentTime does.
 */
#include "game/town/TownHooks.h"

#include "engine/assets/Bundle.h"
#include "engine/core/SoftFail.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"
#include "game/town/TownContentCheck.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

void RegisterTownHooks(FrameHooks& hooks) {
    hooks.AddFor<InitController>(FrameHook::StartUp, 210, "town content check", [](InitController& init) {
        // The returned lines are dropped, since the check has logged them already.
        if (engine::Bundle* bundle = engine::Bundle::Current();
            bundle && init.CurGameData() && init.curCharData())
            (void)CheckTownContent(*init.CurGameData(), *init.curCharData(), *bundle);
        // Needs only the bundle, so the figure is checked even when the game or character data is
        // absent.
        if (engine::Bundle* bundle = engine::Bundle::Current()) (void)CheckKnightFigureContent(*bundle);
    });
    hooks.AddFor<InitController>(FrameHook::StartUp, 210, "ranking content check", [](InitController& init) {
        if (RankingController* ranking = RankingController::Instance(); ranking && init.curItemData())
            (void)ranking->CheckContent(*init.curItemData());
    });
    // The town knight reports his reset through DoneLoading; without the HUD it is reported at once.
    hooks.AddFor<InitController>(FrameHook::StartUp, 360, "town knight reset", [](InitController& init) {
        auto* town = UIVillageController::Instance();
        // The else branch relies on SoftFail giving back its condition, as town is dereferenced
        // there.
        if (engine::SoftFail(!town, "No town HUD in the scene; its knight's reset is reported at once"))
            init.DoneLoading(InitController::Knight::Town);
        else
            town->InitKnight();
    });

    hooks.AddFor<GameIdle>(FrameHook::Pause, 40, "idle reward notification",
                           [](GameIdle& idle) { idle.CheckNotification(); });
    hooks.Add(FrameHook::Pause, 40, "idle time stamp", [] { GameIdle::SaveCurrentTime(false); });
    hooks.AddFor<MainController>(FrameHook::Resume, 20, "idle health regeneration", [](MainController& main) {
        // Resuming in a battle adds no idle health here; it is worked out only outside one.
        if (main.CurState() == MainController::State::BATTLE) return;
        if (VillageController* town = VillageController::Instance()) town->CalculateIdleHPRegen(false);
    });
    hooks.Add(FrameHook::FocusLost, 10, "idle time stamp", [] { GameIdle::SaveCurrentTime(false); });
    hooks.AddFor<GameIdle>(FrameHook::FocusRegained, 20, "idle reward",
                           [](GameIdle& idle) { idle.CalculateIdleReward(false); });
    hooks.AddFor<GameIdle>(FrameHook::FocusRegained, 30, "girl hate",
                           [](GameIdle& idle) { idle.CalculateGirlHate(); });
}
