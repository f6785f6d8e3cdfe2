// The conversation box's close sequence and the per-conversation flags it shares with the gift
// buttons. The order of the steps matters to callers that resume after the box: popups first,
// then the world transfer, the pickers and presents, the save, and the next starter last.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/battle/BattleController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/dialogue/UIMemoriesUnlockedController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/services/BaseNotificationsController.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

// True while a button press is pending, a present is being followed up or a popup opened by a line
// is still referenced. OnClose and OnUIClose hold back the go button meanwhile.
bool UIDialogueController::ExtraAction() const {
    return continousAction || giftClicked || receiveClicked || feedClicked || getClicked || uiToOpen;
}

// Runs once per arming: the first call drops canReset, and further calls do nothing until it is
// set again. localGiftClicked is left alone on purpose of the flow, as ResetGiftStatus clears it.
void UIDialogueController::ResetStatus() {
    if (!canReset) return;
    Global::npcInteracted.clear();
    canReset = false;
    treasureGifts = false;
    giftClicked = receiveClicked = feedClicked = getClicked = false;
}

// Runs the numbered steps in one pass. Flags raised early, such as knightLeaving_ and
// presentShown, decide later whether the conversation flag may be cleared, so moving a step can
// change the outcome of those after it.
void UIDialogueController::OnClose() {
    // Unsubscribes first, so the sequence runs once per subscription and has to be registered
    // again for the next close.
    onClose.RemoveListener(this, &UIDialogueController::OnClose);
    MainController* main = MainController::Instance();
    PopupManager* popups = PopupManager::Instance();
    UIVillageController* hud = UIVillageController::Instance();
    VillageController* village = VillageController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    // The shared copy keeps the line alive for the popup and transfer steps even if a call made
    // here replaces curDialogue_.
    DialoguePtr line = curDialogue_;
    knightLeaving_ = false;

    // 1. A figure a step moved goes home.
    if (engine::Transform* moved = flowChangedTransform.get())
        moved->SetParent(flowChangedParent.get(), true);
    // Both references are dropped so that a later close does not move the figure again.
    flowChangedTransform.reset();
    flowChangedParent.reset();

    // 2.
    if (main) main->setCanSaveGameVar(main->IsGameInit() && !uiClosedHasDialogue);

    // 3. The line's popup.
    if (line && !line->uiToOpenAfter.empty() && popups) {
        // The conversation flag is released before the popup opens, except when a present is
        // pending, since step 7 still has to deal with that.
        if (!receiveClicked) DialogueList::setDialogueRunning(false);
        try {
            // OpenPopup may throw, so the listener and the save lock come after it and are set
            // just for a popup that opened. Until OnUIClose clears uiToOpen, ExtraAction stays
            // true.
            uiToOpen = engine::Ref<engine::GameObject>(popups->OpenPopup(line->uiToOpenAfter));
            // Removing before adding keeps a single subscription when several lines in a row open
            // popups.
            popups->lastClosedCallback.RemoveListener(this, &UIDialogueController::OnUIClose);
            popups->lastClosedCallback.AddListener(this, &UIDialogueController::OnUIClose);
            if (main) main->setCanSaveGameVar(false);
        } catch (const PopupNotFoundException& e) {
            // A content slip must not leave the conversation flag set for good.
            engine::Log::Warning(std::string("The line '") + line->name +
                                 "' names a popup that does not exist: " + e.what());
        }
    }
    // 4.
    if (uiClosedHasDialogue) DialogueList::setDialogueRunning(true);

    // 5. Transfer.
    const bool allDone = hud && hud->allLevelsDone && !Global::ignoreFinalChecking;
    if (line && !line->transferToVillage.empty() && slot && !allDone) {
        InitController* init = InitController::Instance();
        const GameData* data = init ? init->CurGameData().get() : nullptr;
        // The text is tried as a location ID first and as a world name second. Without game data
        // the index stays -1 and ends in the warning.
        int index = data ? data->GetWorldIndexByLocationID(line->transferToVillage) : -1;
        if (index < 0 && data) index = data->GetWorldIndexByName(line->transferToVillage);
        if (index < 0) {
            engine::Log::Warning("The line '" + line->name + "' transfers to '" + line->transferToVillage +
                                 "', which is no world; the transfer is ignored");
        } else {
            // The destination is written to the slot before the save in step 8. Without
            // transferImmediate it just waits there; with it the departure starts now, and
            // knightLeaving_ keeps step 11 from clearing the conversation flag.
            slot->nextWorldIndex = index;
            slot->transferToBattle = line->transferToBattle;
            if (line->transferImmediate && village) {
                village->GoToBattleOrNextWorld(true, false);
                knightLeaving_ = true;
            }
        }
    }

    // 6. The inventory as gift or food picker.
    if ((giftClicked || feedClicked) && popups) {
        try {
            popups->OpenPopup("Inventory");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warning(std::string("The gift picker cannot open: ") + e.what());
        }
    }

    // 7. A received present.
    continousAction = false;
    // Becomes true when the treasure screen really opened. If there is none, step 11 is free to
    // clear the conversation flag instead of waiting for a close that would not come.
    bool presentShown = false;
    if (receiveClicked || getClicked) {
        // The press is used up here and continousAction takes its place, so ExtraAction remains
        // true for the rest of the sequence.
        receiveClicked = getClicked = false;
        continousAction = true;
        if (treasureGifts) {
            DialogueList::setDialogueRunning(true);
            if (UITreasureController* screen = UITreasureController::Instance()) {
                screen->closedCallback.RemoveListener(this, &UIDialogueController::OnUIClose);
                screen->closedCallback.AddListener(this, &UIDialogueController::OnUIClose);
                screen->setEnabled(true);
                presentShown = true;
            } else {
                engine::Log::Warning("The received present has no treasure screen to open on");
            }
            treasureGifts = false;
        }
    }

    // 8.
    uiClosedHasDialogue = false;
    // The old line has to go before step 11, where a starter may bring in a new one that a later
    // reset would wipe.
    curDialogue_.reset();
    if (main) main->SaveGame(false, false);

    // 9.
    if (CustomDialogue* reactions = CustomDialogue::Instance()) reactions->ResetDialogueType();

    // 10. The end of the dating tutorial.
    DialogueHandler* handler = DialogueHandler::Find();
    // Without a handler the answer is "-1", which matches none of the values compared below, so
    // those steps are skipped.
    auto var = [handler](const char* name) {
        return handler ? handler->GetGameVars(name)->value : std::string("-1");
    };
    // Must run while customDialogue still tells whether this was a reaction line; step 12 clears
    // it.
    if (slot && slot->tut_dating_receive && slot->tut_dating_gift && customDialogue &&
        var("dating_tutorial") == "3" && var("notification_permission") == "1") {
        // Level 15 and up clears both tutorial flags, which also rules out step 13 in this pass.
        // Level 14 and below queues a location check that step 11 carries out at once.
        if (slot->level > 14) {
            slot->tut_dating_receive = slot->tut_dating_gift = false;
        } else {
            checkForDialogueAfter = "LOCATION";
        }
    }

    // 11. The next starter.
    if (!checkForDialogueAfter.empty()) {
        // On this path the conversation flag is not touched here; the check for a starter is left
        // to settle it.
        DialogueList::CheckForDialogue(checkForDialogueAfter, false, true);
    } else if (!knightLeaving_ && !presentShown) {
        // The conversation goes on while the present is revealed; its close clears the flag.
        DialogueList::setDialogueRunning(false);
    }
    // 12.
    checkForDialogueAfter.clear();
    customDialogue = false;
    if (village) village->ShowIndicators();

    // 13. Notification permission.
    if (slot && slot->tut_dating_receive && slot->tut_dating_gift && !slot->tut_notification_permission &&
        var("notification_permission") == "2" && popups) {
        // Set before the popup is tried, so the question is not repeated on later closes even if
        // the popup cannot open.
        slot->tut_notification_permission = true;
        try {
            popups->OpenPopup("Confirmation");
            if (UIConfirmation* dialog = UIConfirmation::Instance()) {
                LocalizationManager* lm = LocalizationManager::Instance();
                if (engine::Text* desc = dialog->desc.get())
                    desc->setText(lm ? lm->GetLocalText("receive_notification_msg")
                                     : "receive_notification_msg");
                // The answer arrives in ChoiceSelected after this sequence has gone on.
                dialog->choiceSelected.RemoveListener(this, &UIDialogueController::ChoiceSelected);
                dialog->choiceSelected.AddListener(this, &UIDialogueController::ChoiceSelected);
            }
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warning(std::string("The notification question cannot open: ") + e.what());
        }
    }

    // 14. Memories unlocked by a gift.
    if (memoriesUnlocked && popups) {
        memoriesUnlocked = false;
        try {
            popups->OpenPopup("Memories Unlocked");
            if (UIMemoriesUnlockedController* memories = UIMemoriesUnlockedController::Instance())
                memories->SetupPopup(Global::dateableTalked, true);
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warning(std::string("The memories popup cannot open: ") + e.what());
        }
    }

    // 15. A newly adopted pet gets its name.
    if (pet && slot && popups) {
        InitController* init = InitController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<NPC::Save> save = chars ? slot->GetNPCSave(chars, npcName) : nullptr;
        // Tested on each close of a pet's conversation, so the name entry comes back until
        // nameEditted is set in the save.
        if (save && save->pet.isAdopted && !save->pet.nameEditted) {
            try {
                popups->OpenPopup("Player Name");
                if (UIPlayerName* naming = UIPlayerName::Instance()) {
                    // The save is handed over before Setup, so it is in place when the pet variant
                    // is prepared.
                    naming->npcSave = save;
                    naming->Setup(UIPlayerName::KeyInType::PET);
                }
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warning(std::string("The pet's name entry cannot open: ") + e.what());
            }
        }
    }

    // 16. The pet comes home once nothing else is going on.
    if (!DialogueList::DialogueRunning() && village && village->petHidden && main &&
        main->CurState() == MainController::State::VILLAGE && popups && popups->popupQueue.empty())
        village->MovePetToSatchelier();

    // 17.
    const bool running = DialogueList::DialogueRunning();
    if (Global::showLog)
        engine::Log::Info(
            fmt::format("{} : {} : {} : {}", openUI, ExtraAction(), running,
                        static_cast<int>(main ? main->CurState() : MainController::State::NONE)));
    // 18. The go button returns once nothing else is going on.
    if (!openUI && !ExtraAction() && !running && main && main->CurState() != MainController::State::BATTLE &&
        hud)
        hud->SlideGoBtnUp(true, 0.3f, 0.0f);

    // 19. A post-battle line on a normal route ends with the treasure result.
    if (main && main->CurState() == MainController::State::BATTLE)
        if (BattleController* battle = BattleController::Instance()) {
            GameData::LevelPtr level = battle->CurLevel();
            if (level && level->type == GameData::Level::Type::Normal && battle->GameIsEnd() &&
                battle->CurState() != BattleController::State::RESULT_TREASURE)
                battle->setCurState(BattleController::State::RESULT_TREASURE);
        }

    // 20. Seasonal variables hold for one conversation only.
    if (handler)
        for (const char* name : {"christmas_event", "halloween_event", "valentine_event"})
            handler->GetGameVars(name)->value = "0";

    // 21.
    OnDialogueClose.Invoke(DialogueList::DialogueRunning());
}

// Shared end for a line's popup and the treasure screen. It looks for a location starter and
// either lets that conversation run or brings back the indicators, the hidden pet and the go
// button.
void UIDialogueController::OnUIClose() {
    // Cleared first, since ExtraAction below would otherwise still count the popup as open.
    uiToOpen.reset();
    // Both sources are unsubscribed whichever one fired, so a later close of the other does not
    // run this again.
    if (PopupManager* popups = PopupManager::Instance())
        popups->lastClosedCallback.RemoveListener(this, &UIDialogueController::OnUIClose);
    if (UITreasureController* screen = UITreasureController::Instance())
        screen->closedCallback.RemoveListener(this, &UIDialogueController::OnUIClose);
    uiClosedHasDialogue = DialogueList::CheckForDialogue("LOCATION", false, true);
    // The flag first: the bubbles stay away while a conversation runs.
    DialogueList::setDialogueRunning(uiClosedHasDialogue);
    VillageController* village = VillageController::Instance();
    if (village) village->ShowIndicators();
    if (!uiClosedHasDialogue && village && village->petHidden) village->MovePetToSatchelier();
    // The go button returns when the box is not enabled, no action is pending and no starter was
    // found.
    if (!enabled() && !ExtraAction() && !uiClosedHasDialogue)
        if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

// Only choice 1 turns notifications on; other answers change no setting. The popup is left through
// OpenPreviousPopup in either case.
void UIDialogueController::ChoiceSelected(int choice) {
    // Unsubscribed at once, so another question asked through the same dialog does not end up
    // here.
    if (UIConfirmation* dialog = UIConfirmation::Instance())
        dialog->choiceSelected.RemoveListener(this, &UIDialogueController::ChoiceSelected);
    MainController* main = MainController::Instance();
    if (choice == 1 && main) {
        // The setting is written before the service starts and before the save below, which runs
        // even when the scene has no such service.
        if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) slot->notificationAll = true;
        if (BaseNotificationsController* notifications = BaseNotificationsController::Instance())
            notifications->Init();
        else
            engine::Log::Warning("Notifications allowed, but the scene has no notification service");
        main->SaveGame(true, false);
    }
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}
