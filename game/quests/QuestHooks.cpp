/*
 * Ties the quest classes to three moments of the frame: start-up, save and town entry.
 * RegisterQuestHooks only hands callbacks to FrameHooks; the work happens later, when the hooks
 * run. At start-up the catalogue is checked and the achievement and death-flow state loaded, and
 * the save hooks write those two states back. On town entry the quest count feeds the progress
 * overlay.
 */
#include "game/quests/QuestHooks.h"

#include "game/frame/CachedObject.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/DeathFlowController.h"
#include "game/quests/QuestCatalogueCheck.h"
#include "game/quests/QuestController.h"
#include "game/quests/QuestData.h"
#include "game/quests/QuestHandler.h"
#include "game/quests/UIQuestLoading.h"

void RegisterQuestHooks(FrameHooks& hooks) {
    hooks.AddFor<InitController>(FrameHook::StartUp, 210, "quest catalogue check", [](InitController& init) {
        // The check takes references, so it is skipped unless all three catalogues are present.
        if (init.curQuestData() && init.CurGameData() && init.curItemData())
            CheckQuestCatalogue(*init.curQuestData(), *init.CurGameData(), *init.curItemData());
    });
    hooks.AddFor<AchievementManager>(FrameHook::StartUp, 310, "achievements",
                                     [](AchievementManager& a) { a.Load(CachedObject::SAVE_SLOT()); });
    hooks.AddFor<DeathFlowController>(FrameHook::StartUp, 330, "death flow",
                                      [](DeathFlowController& d) { d.Load(); });

    hooks.AddFor<AchievementManager>(FrameHook::Save, 30, "achievements",
                                     [](AchievementManager& a) { a.Save(); });
    hooks.AddFor<DeathFlowController>(FrameHook::Save, 33, "death flow",
                                      [](DeathFlowController& d) { d.Save(); });

    // Back from a route: the quests count their progress and the overlay shows it, holding the
    // entry until the player goes on.
    hooks.AddFor<MainController>(FrameHook::TownEntry, 30, "quest progress", [](MainController& main) {
        // The count comes before Setup, because the overlay shows the lists CheckQuest fills.
        if (QuestHandler* quests = QuestHandler::Instance()) quests->CheckQuest();
        UIQuestLoading* overlay = UIQuestLoading::Instance();
        // Assigned on every entry: with no overlay, or when Setup returns false, waitInput is
        // cleared and does not hold the entry.
        main.waitInput = overlay && overlay->Setup();
    });
    hooks.AddFor<QuestController>(FrameHook::TownEntry, 190, "quest pool",
                                  [](QuestController& board) { board.RefreshQuestPool(true, false); });
    hooks.AddFor<UIQuestLoading>(FrameHook::TownEntry, 210, "quest progress hidden",
                                 [](UIQuestLoading& overlay) { overlay.Hide(); });
}
