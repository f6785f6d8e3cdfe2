/*
 * Closes a finished or failed delivery in one pass and then plays its aftermath through callbacks.
 * CheckReward opens the line if there is one, works out and gives the reward, clears the record
 * and saves. CheckTreasure follows, either at once or from DialogueComplete when the line closes.
 * AddRemainingRewards comes last, directly or when the treasure screen closes. The members
 * isTreasure, treasureBoxTier and rewardItems carry the result between these steps.
 */
#include "game/quests/DeliveryController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Saturating.h"

#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/DeliveryQuest.h"
#include "game/town/UIVillageController.h"

namespace {
// Builds the dialogue target from the world's name: "Valley of Gold" gives
// "postbox_valley_of_gold". The cast to unsigned char is needed because tolower is undefined for
// negative values.
std::string PostboxTarget(const std::string& worldName) {
    std::string target = "postbox_";
    for (char c : worldName)
        target += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return target;
}
}  // namespace

bool DeliveryController::HasValidQuest() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    return slot && slot->curDelivery && !slot->curDelivery->name.empty();
}

void DeliveryController::CheckReward() {
    if (!HasValidQuest()) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    MainController* main = MAIN_GAME();
    const OngoingDelivery delivery = *slot->curDelivery;

    bool dialogueOpened = false;
    if (DeliveryQuest::current()) {
        GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
        CustomDialogue* reactions = CustomDialogue::Instance();
        if (world && reactions &&
            reactions->CheckDeliveryDialogue(PostboxTarget(world->name), delivery.completed, "")) {
            dialogueOpened = true;
            DialogueList::setDialogueRunning(true);
            if (UIVillageController* hud = UI_VILLAGE()) hud->SlideGoBtnDown(true, 0.2f);
            if (UIDialogueController* box = UIDialogueController::Instance()) {
                // Removed before it is added, so a repeated call cannot hook the handler twice.
                box->onClose.RemoveListener(this, &DeliveryController::DialogueComplete);
                box->onClose.AddListener(this, &DeliveryController::DialogueComplete);
            }
        }
    }

    isTreasure = false;
    treasureBoxTier.clear();
    rewardItems.clear();
    // An uncompleted delivery, or a name the catalogue lacks, gives no stage: no count and no
    // reward, yet the record is still cleared and saved below.
    GameData::StagePtr stage =
        main && delivery.completed ? main->GetDeliveryQuestByName(delivery.name) : nullptr;
    if (stage) {
        // Saturating, so the total stops at its limit instead of overflowing.
        slot->totalQuestCompleted = engine::SatAdd(slot->totalQuestCompleted, 1);
        if (AchievementManager* achievements = AchievementManager::Instance())
            achievements->AddAchievementCountByGroup("deliver", 1.0f);
        std::shared_ptr<ItemData> items = ITEM_DATA();
        InventoryController* inventory = INVENTORY();
        for (const ItemData::CraftReq& line : stage->delivery.rewards) {
            if (!items) break;
            // An id is tried as a treasure box first and as a plain item second; one that is
            // neither adds nothing.
            if (ItemData::ShopPtr box = items->GetTreasureByID(line.itemId)) {
                isTreasure = true;
                for (const auto& stack : box->GenerateRandomTreasures(*items, inventory)) {
                    if (!stack) continue;
                    stack->fromTB = true;
                    rewardItems.push_back(*stack);
                }
                // With several boxes in one reward, the last one sets the look of the reveal.
                treasureBoxTier = box->treasureVisual;
            } else if (ItemData::ItemPtr item = items->GetItemAll(line.itemId)) {
                rewardItems.push_back(item->Simple(line.quantity));
            }
        }
        // Given now, not after the line and the reveal: the line's close saves in between.
        if (inventory)
            for (const ItemData::SimpleItem& stack : rewardItems)
                inventory->Add(std::make_shared<ItemData::SimpleItem>(stack), false, false);
    }
    *slot->curDelivery = OngoingDelivery{};
    // Comes after the stacks are added and the record is blanked, so the save holds both changes
    // together and a reload cannot pay the delivery again.
    if (main) main->SaveGame(false, false);
    // With a line open, DialogueComplete makes this call instead; calling here too would start the
    // reveal over the dialogue.
    if (!dialogueOpened) CheckTreasure();
}

void DeliveryController::CheckTreasure() {
    UITreasureController* screen = UITreasureController::Instance();
    // Plain items get no reveal, and a missing screen must not stop the flow from reaching its
    // end.
    if (!isTreasure || !screen) {
        AddRemainingRewards();
        return;
    }
    screen->closedCallback.RemoveListener(this, &DeliveryController::AddRemainingRewards);
    screen->closedCallback.AddListener(this, &DeliveryController::AddRemainingRewards);
    if (!treasureBoxTier.empty()) screen->SetBoxVisual(treasureBoxTier, true);
    screen->setEnabled(true);
}

// Adds nothing to the inventory, whatever its name says. CheckTreasure also calls it directly,
// when the listener may not be hooked.
void DeliveryController::AddRemainingRewards() {
    if (UITreasureController* screen = UITreasureController::Instance())
        screen->closedCallback.RemoveListener(this, &DeliveryController::AddRemainingRewards);
    rewardItems.clear();
    if (DeliveryQuest* board = DeliveryQuest::current()) board->ToIdle();
}

void DeliveryController::DialogueComplete() {
    // Unhooked first, so that closing some later dialogue does not run the treasure step again.
    if (UIDialogueController* box = UIDialogueController::Instance())
        box->onClose.RemoveListener(this, &DeliveryController::DialogueComplete);
    CheckTreasure();
}
