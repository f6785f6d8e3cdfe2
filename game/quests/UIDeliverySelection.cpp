#include "game/quests/UIDeliverySelection.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/frame/CachedObject.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/BoardRefresh.h"
#include "game/quests/DeliveryQuestSetRoll.h"

GameData::DeliveryQuestSetPtr UIDeliverySelection::QuestSet() {
    MainController* main = MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    const std::string worldID = world ? world->worldID : std::string();
    if (!questSet_ || questSetWorld_ != worldID) {
        InitController* init = InitController::Instance();
        const std::shared_ptr<GameData>& data = init ? init->CurGameData() : nullptr;
        questSet_ = data ? data->GetDeliveryQuestSet(worldID) : nullptr;
        questSetWorld_ = worldID;
    }
    return questSet_;
}

void UIDeliverySelection::Refresh(bool save, bool force) {
    GameData::DeliveryQuestSetPtr set = QuestSet();
    if (!set) {
        engine::Log::Warning("Quest Set is null");
        return;
    }
    InitController* init = InitController::Instance();
    const std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    std::shared_ptr<DeliveryQuestSet::Save> record =
        slot ? slot->GetDeliveryQuestSave(set->specialID) : nullptr;
    if (!data || !record) {
        engine::Log::Warningf("Delivery board: no catalogue or no saved state for \"{}\"", set->specialID);
        return;
    }
    refreshTime = record->refreshedTimeUnix;
    const std::int64_t now = engine::Clock::UtcNowMs();
    bool roll = false;
    if (force) {
        record->refreshedTimeUnix = std::to_string(now);
        refreshTime = record->refreshedTimeUnix;
    } else {
        // An empty or unreadable stamp is due at once and starts the period now.
        const std::optional<std::int64_t> stamp = BoardRefresh::ParseStamp(record->refreshedTimeUnix);
        const float left =
            stamp ? BoardRefresh::MinutesToDue(record->refreshedTimeUnix, refreshThreshold) : 0.0f;
        if (left <= 0.0f) {
            const float back = refreshThreshold > 0.0f ? std::fmod(left, refreshThreshold) : 0.0f;
            record->refreshedTimeUnix = std::to_string(
                now + static_cast<std::int64_t>(std::llround(static_cast<double>(back) * 60000.0)));
            refreshTime = record->refreshedTimeUnix;
            roll = true;
        }
    }
    if (!roll && save && !record->stages.empty()) {
        quests = DeliveryQuests::GenerateQuestsViaSave(*data, record.get());
        return;
    }
    quests.clear();
    quests = DeliveryQuests::GenerateRandomQuests(*set, *data, slot.get(), record.get(), true);
    record->stages.clear();
    for (const auto& stage : quests) record->stages.push_back(stage->specialID);
}
