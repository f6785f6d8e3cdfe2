/*
 * Keeps the notice board's current quests and their refresh stamp in step with the save. A refresh
 * finds the current world's quest set, takes the saved offer or draws a new one, and shuffles it
 * onto the board. QuestRefresher triggers a new draw once the stamp is due, and SetNotification
 * keeps at most one pending notification id in the save slot.
 */
#include "game/quests/QuestController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/QuestData.h"
#include "game/services/BaseNotificationsController.h"

namespace {
std::string CurrentWorldName() {
    MainController* main = MainController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    return world ? world->name : std::string();
}
}  // namespace

std::shared_ptr<WorldQuests> QuestController::WorldQuestSet() {
    // The flag is set even when the lookup finds nothing, so a world without quests is searched
    // and warned about once, not on each call.
    if (!tryGetWorldQuests) {
        tryGetWorldQuests = true;
        loadedQuestWorldName = CurrentWorldName();
        std::shared_ptr<QuestData> data = QUEST_DATA();
        worldQuests = data ? data->GetWorldQuests(loadedQuestWorldName) : nullptr;
        if (!worldQuests) engine::Log::Warning("No world quests found. Set it up in QuestEditor > World.");
    }
    return worldQuests;
}

void QuestController::RefreshQuestPool(bool getFromSave, bool forceTime) {
    // WorldQuestSet does not notice a change of world by itself. Clearing the flag here is what
    // makes it look again; without this the previous world's quests would stay on the board.
    if (CurrentWorldName() != loadedQuestWorldName) tryGetWorldQuests = false;
    std::shared_ptr<WorldQuests> set = WorldQuestSet();
    std::shared_ptr<QuestData> data = QUEST_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Leaving before the clear keeps the old board when a part is missing; past this point the
    // board is emptied.
    if (!set || !data || !slot) return;
    curQuests.clear();
    std::shared_ptr<WorldQuests::Save> record = slot->GetWorldQuestSave(set->specialID);
    if (!record) return;
    refreshTime = record->refreshedTimeUnix;

    std::vector<std::shared_ptr<Quest>> list;
    bool restored = false;
    if (getFromSave) {
        list = WorldQuests::GenerateQuestsViaSave(QuestListType::NoticeBoard, *data, record);
        restored = !list.empty();
        // This fallback draw leaves the stamp as the save had it, so filling an empty board does
        // not postpone the next refresh.
        if (!restored) list = set->GenerateRandomQuests(QuestListType::NoticeBoard, *data, *slot, true);
    } else {
        if (forceTime) {
            refreshTime = std::to_string(engine::Clock::UtcNowMs());
        } else {
            // A stamp that does not read counts as none: the board is then not yet due.
            if (!BoardRefresh::ParseStamp(refreshTime)) refreshTime.clear();
            // The new stamp comes from the old one and the threshold rather than from the current
            // time alone, which keeps refreshes on a fixed rhythm however late the player returns.
            refreshTime = BoardRefresh::DueStamp(refreshTime, refreshThreshold);
        }
        record->refreshedTimeUnix = refreshTime;
        list = set->GenerateRandomQuests(QuestListType::NoticeBoard, *data, *slot, true);
    }
    // Shuffles by drawing at random and removing: from A, B, C with k = 1, B goes first and A, C
    // remain. Removal is what prevents repeats and ends the loop.
    while (!list.empty()) {
        const int k = engine::Random::Range(0, static_cast<int>(list.size()));
        curQuests.push_back(list[static_cast<std::size_t>(k)]);
        // A new draw is saved in the order shown. A restored offer is already in the save, and
        // adding it again would double its ids. It is reshuffled, though, so its order on the
        // board can change.
        if (!restored) record->quests_NB.push_back(list[static_cast<std::size_t>(k)]->id);
        list.erase(list.begin() + k);
    }
}

void QuestController::QuestRefresher() {
    // Without a stamp there is nothing to measure from, so the board stays until RefreshQuestPool
    // supplies one.
    if (refreshTime.empty()) return;
    if (!BoardRefresh::IsDue(refreshTime, refreshThreshold)) return;
    RefreshQuestPool(false, false);
    if (!Global::showLog) return;
    engine::Log::Infof("refreshed: {}", refreshTime);
    for (std::size_t i = 0; i < curQuests.size(); ++i)
        if (const auto& q = curQuests[i])
            engine::Log::Infof("Quest {}: {}[{} x{}]", i + 1, q->title, q->xID, q->xAmt);
}

void QuestController::SetNotification(int seconds) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    BaseNotificationsController* notifications = BaseNotificationsController::Instance();
    if (!slot || !notifications) return;
    // An id above 0 marks a notification set earlier. It is cancelled first so that two do not end
    // up pending.
    if (slot->notificationNoticeBoardID > 0) {
        notifications->CancelLocalNotificationByID(slot->notificationNoticeBoardID);
        engine::Log::Infof("cancel notice board notification: {}", slot->notificationNoticeBoardID);
    }
    LocalizationManager* lm = Lm();
    // Without a localization manager the text keys themselves are shown.
    const std::string title = lm ? lm->GetLocalText("notification_title_notice_board_refreshed")
                                 : "notification_title_notice_board_refreshed";
    const std::string text = lm ? lm->GetLocalText("notification_desc_notice_board_refreshed")
                                : "notification_desc_notice_board_refreshed";
    // The id goes into the save slot, so the next call can find and cancel this notification.
    slot->notificationNoticeBoardID = notifications->SetLocalNotification(title, text, seconds);
    engine::Log::Infof("set notice board notification: {}", seconds);
}
