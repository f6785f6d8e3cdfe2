/*
 * Puts the dialogue's work into the frame's lists: memories load at start-up and are written on
 * save, the game variables go into the save slot, and the variable "rank" is refreshed on entering
 * town or battle. The steps look up their objects when they run, so registering them needs no
 * handler or slot yet.
 */
#include "game/dialogue/DialogueHooks.h"

#include <string>

#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/MemoryController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/FrameHooks.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/RankingController.h"

namespace {
/// The game variable "rank" reads the knight's general rank on every entry.
void SetRankVariable() {
    DialogueHandler* dialogue = DialogueHandler::Find();
    if (!dialogue) return;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    RankingController* ranking = RankingController::Instance();
    // The controller's rank wins; without one the slot's rank is converted, and with neither the
    // conversion starts from 1.
    const int rank = ranking ? ranking->GeneralRank() : RankingController::GeneralRank(slot ? slot->rank : 1);
    dialogue->GetGameVars("rank")->value = std::to_string(rank);
}
}  // namespace

void RegisterDialogueHooks(FrameHooks& hooks) {
    hooks.AddFor<MemoryController>(FrameHook::StartUp, 321, "memories",
                                   [](MemoryController& m) { m.Load(); });
    hooks.AddFor<MemoryController>(FrameHook::Save, 32, "memories", [](MemoryController& m) { m.Save(); });
    hooks.Add(FrameHook::Save, 60, "game variables", [] {
        DialogueHandler* dialogue = DialogueHandler::Find();
        std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
        if (!dialogue || !slot) return;
        for (const auto& var : dialogue->dialogueData.gameVars)
            if (var) slot->SetGameVarValue(var->id, var->value);
    });
    hooks.Add(FrameHook::TownEntry, 130, "rank variable", SetRankVariable);
    hooks.Add(FrameHook::BattleEntry, 80, "rank variable", SetRankVariable);
}
