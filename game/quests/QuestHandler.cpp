/*
 * Moves accepted quests from progress to completion, claim and reward. CheckQuest measures the
 * open records in the save slot against the battle, inventory, stage saves and dialogue variables,
 * and fills the three result lists. Claim then marks a record as taken, while State_Rewarded gives
 * the rewards and opens the treasure screen. Claim and reward are separate steps, so a caller has
 * to do both, with Claim first, since its refusal is what stops a second payout.
 */
#include "game/quests/QuestHandler.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"
#include "game/quests/QuestData.h"
#include "game/records/Shop.h"

namespace {

std::string CurrentWorldName() {
    MainController* main = MainController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world ? world->name : std::string();
}

/// A whole number, parsed without throwing; none for anything else.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" and "-3" pass, while "12a", " 12", "+12", an empty text
    // and a number too big for int do not.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// What one check found out about one quest. CountQuest fills it, and CheckQuest decides from it
// what to store and list.
struct Count {
    bool completed = false;
    bool progressed = false;
    bool listed = true;  // ad quests stay out of every list
};

// Updates the record's amount and judges the quest by its type. Completion is only reported here;
// CheckQuest stores it and pays the counters.
Count CountQuest(const Quest& quest, QuestSave& record, SaveSlot& slot) {
    Count c;
    BattleController* battle = BattleController::Instance();
    switch (quest.type) {
        case Quest::Type::Enemy_Kills:
        case Quest::Type::Item_Collect: {
            int n = 0;
            if (battle)
                n = quest.type == Quest::Type::Enemy_Kills ? battle->GetEnemyKillAmt(quest.xID)
                                                           : battle->GetItemCollectAmt(quest.xID);
            // The battle's tally is added to the stored amount: 7 stored plus 5 now gives 12,
            // which completes a quest for 10. Each call adds the tally again, so a battle should
            // be checked once. The addition saturates instead of overflowing.
            record.qAmt = engine::SatAdd(record.qAmt, n);
            c.completed = record.qAmt >= quest.xAmt;
            c.progressed = n >= 1;
            break;
        }
        case Quest::Type::Item_Upgrade: {
            // An item the player does not own counts as level 0.
            int level = 0;
            if (InventoryController* inventory = InventoryController::Instance())
                if (auto stack = inventory->GetItem(quest.xID, false)) level = stack->itemLevel;
            // Compared before the record is overwritten, since the stored amount is the level seen
            // at the last check. A drop in level counts as progress too.
            c.progressed = level != record.qAmt;
            record.qAmt = level;
            // The level is an absolute value, not a sum. A target of 0 or less completes at once,
            // even for an item not owned.
            c.completed = quest.xAmt <= 0 || level >= quest.xAmt;
            break;
        }
        case Quest::Type::Stage_Complete: {
            InitController* init = InitController::Instance();
            std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
            StageSavePtr done = data ? quest_stage::FindCompletion(*data, slot, quest.xID) : nullptr;
            if (done) {
                // A limit of 0 or less means any clear counts. With a limit of 90, a clear in 75
                // completes the quest, while one in 120 counts only as progress.
                c.completed = quest.xDuration <= 0.0f || done->completeTime <= quest.xDuration;
                c.progressed = true;
            }
            if (!c.completed) record.completed = false;
            break;
        }
        case Quest::Type::Game_Var: {
            DialogueHandler* dialogue = CachedObject::DIALOGUE_HANDLER();
            std::optional<std::string> value;
            if (dialogue) value = dialogue->dialogueData.GetVarValue(quest.xID);
            if (!value || value->empty()) {
                // A variable the dialogues never set cannot have been reached.
                engine::Log::Warningf("No such GameVar : {}", quest.xID);
                break;
            }
            std::optional<int> n = WholeNumber(*value);
            // A value that is not a whole number leaves the stored amount as it was and the quest
            // open.
            if (!n) break;
            // The variable replaces the amount rather than adding to it. This type does not set
            // progressed, so such quests show up under all or completed but not under progressed.
            record.qAmt = *n;
            c.completed = record.qAmt >= quest.xAmt;
            break;
        }
        case Quest::Type::Ads:
            // CheckQuest skips the quest on this flag, so an ad quest is completed through Claim
            // instead.
            c.listed = false;
            break;
        // Types without a case of their own complete at their first check.
        default:
            c.completed = true;
            break;
    }
    return c;
}

}  // namespace

std::shared_ptr<WorldQuests> QuestHandler::WorldQuestSet() {
    const std::string world = CurrentWorldName();
    // The cache is tied to the world's name, so moving to another world triggers a new lookup. A
    // null result is cached as well, which limits the warning to once per change.
    if (tryGetWorldQuests && world == loadedWorldName_) return worldQuests;
    tryGetWorldQuests = true;
    loadedWorldName_ = world;
    std::shared_ptr<QuestData> data = QUEST_DATA();
    worldQuests = data ? data->GetWorldQuests(world) : nullptr;
    if (!worldQuests) engine::Log::Warning("No world quests found. Set it up in QuestEditor > World.");
    return worldQuests;
}

// The three flags only choose which lists are filled; amounts, completion and achievements are
// updated regardless. The lists are cleared first, so they describe this call alone and stay empty
// without a slot or catalogue.
void QuestHandler::CheckQuest(bool all, bool progressed, bool completed) {
    progressedQuests.clear();
    completedQuests.clear();
    allQuests.clear();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<QuestData> data = QUEST_DATA();
    if (!slot || !data) return;
    AchievementManager* achievements = AchievementManager::Instance();
    // A copy: nothing here adds records, but the achievement hooks may touch the slot.
    const auto records = slot->questSaves;
    for (const auto& record : records) {
        // Skipping completed records is what makes the total and the achievement count once per
        // record. The copied list holds pointers, so changes still reach the saved records.
        if (!record || record->id.empty() || record->completed) continue;
        std::shared_ptr<Quest> quest = data->GetQuest(record->id, record->listType);
        // A record whose quest the catalogue no longer has is passed over but kept in the save.
        if (!quest) continue;
        const Count c = CountQuest(*quest, *record, *slot);
        if (!c.listed) continue;
        if (c.completed) {
            record->completed = true;
            slot->totalQuestCompleted = engine::SatAdd(slot->totalQuestCompleted, 1);
            if (achievements) achievements->AddAchievementCountByGroup("quest", 1.0f);
            if (completed) completedQuests.push_back(quest);
        }
        // This list includes quests completed just now; the progressed list below leaves them out,
        // so a quest is not announced as both.
        if (all) allQuests.push_back(quest);
        if (progressed && c.progressed && !c.completed) progressedQuests.push_back(quest);
    }
}

// Takes on the world's normal quests without asking the player. The limit in CanAddQuest is not
// consulted here.
void QuestHandler::AutoAcceptQuests() {
    std::shared_ptr<WorldQuests> set = WorldQuestSet();
    std::shared_ptr<QuestData> data = QUEST_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!set || !data || !slot) return;
    for (const auto& quest : set->GenerateRandomQuests(QuestListType::Normal, *data, *slot, false))
        if (quest) slot->AddQuestSave(*quest, true);
}

// Completed quests free their place even before they are claimed. Without a save slot the answer
// is no.
bool QuestHandler::CanAddQuest() const {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return false;
    int open = 0;
    for (const auto& r : slot->questSaves)
        if (r && !r->completed) ++open;
    return open < MAX_QUEST_COUNT;
}

// Marks the reward as taken but gives nothing itself. False means there is no record or it was
// claimed before, and the caller should then not grant the rewards.
bool QuestHandler::Claim(const Quest& quest, bool completedByAd) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<QuestSave> record = slot ? slot->GetQuestSave(quest) : nullptr;
    if (!record || record->claimed) {
        engine::Log::Warningf("Quest \"{}\" has no claimable record", quest.id);
        return false;
    }
    record->claimed = true;
    // Ad quests get their completion here because CheckQuest passes over them. The flag has no
    // effect on other types.
    if (completedByAd && quest.type == Quest::Type::Ads) record->completed = true;
    return true;
}

// Adds the rewards to the player and returns copies of the items for the treasure screen. The
// returned list is filled even when there is no inventory to add to.
std::vector<ItemData::SimpleItem> QuestHandler::GrantRewards(const Quest& quest) {
    std::vector<ItemData::SimpleItem> reveal;
    std::shared_ptr<ItemData> items = ITEM_DATA();
    InventoryController* inventory = InventoryController::Instance();
    for (const Quest::Reward& reward : quest.rewards) {
        switch (reward.type) {
            case Quest::Reward::rType::treasure: {
                ItemData::ShopPtr box = items ? items->GetTreasureByID(reward.id) : nullptr;
                if (!box) {
                    engine::Log::Warningf("Quest \"{}\" rewards an unknown box \"{}\"", quest.id, reward.id);
                    break;
                }
                // One box can yield several stacks, and each is added and revealed separately.
                for (const auto& stack : box->GenerateRandomTreasures(*items, inventory)) {
                    if (!stack) continue;
                    if (inventory) inventory->Add(stack, false, false);
                    reveal.push_back(*stack);
                }
                break;
            }
            case Quest::Reward::rType::item: {
                ItemData::ItemPtr item = items ? items->GetItemAll(reward.id) : nullptr;
                if (!item) break;
                auto stack = std::make_shared<ItemData::SimpleItem>(item->Simple(reward.quantity));
                if (inventory) inventory->Add(stack, false, false);
                // A second stack is built for the screen, so whatever the inventory does with the
                // first one cannot change what is shown.
                reveal.push_back(item->Simple(reward.quantity));
                break;
            }
            case Quest::Reward::rType::exp:
                // Experience goes to the player's running total, capped instead of overflowing,
                // and does not appear among the revealed items. Without a player it is skipped.
                if (PlayerController* player = PLAYER())
                    player->accEXP = engine::SatAdd(player->accEXP, reward.quantity);
                break;
        }
    }
    return reveal;
}

// The quest is taken by value so that the routine shares ownership of it while suspended.
engine::Routine QuestHandler::State_Rewarded(std::shared_ptr<Quest> quest) {
    std::vector<ItemData::SimpleItem> reveal;
    // Rewards are given before the wait below, so they do not depend on the routine resuming or on
    // the screen existing. A null quest gives nothing but still opens the screen with an empty
    // list.
    if (quest) reveal = GrantRewards(*quest);
    co_await engine::NextFrame{};
    UITreasureController* screen = UITreasureController::Instance();
    if (!screen) {
        engine::Log::Warning("No treasure screen: the quest's rewards are given without it");
        co_return;
    }
    screen->SetBoxVisual("A", true);
    // The box and its items are set before the screen is enabled, so it does not start with the
    // contents of an earlier reward.
    screen->SetItems(std::move(reveal));
    screen->setEnabled(true);
}

// The service locator's accessor, beside the class it reads.
QuestHandler* CachedObject::QUEST_HANDLER() {
    return QuestHandler::Instance();
}
