#pragma once
// The delivery board's offer list and its period. Offers restore from the set's save between
// rolls; the board re-rolls 360 minutes (by default) after the period start, keeping the new start
// on the grid of the old one, and a forced refresh starts the period at that moment.
#include <memory>
#include <string>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/playerdata/GameData.h"

class UIDeliverySelection : public Singleton<UIDeliverySelection> {
  public:
    float refreshThreshold = 360.0f;  // minutes
    std::string refreshTime;          // period start, Unix milliseconds
    std::vector<GameData::StagePtr> quests;

    /// Brings the offers up to date: save prefers the saved offers, force starts a period now.
    void Refresh(bool save, bool force);
    /// The current world's offer set, looked up again after a world change; null when none.
    GameData::DeliveryQuestSetPtr QuestSet();

    std::string_view typeName() const override { return "UIDeliverySelection"; }

    ENGINE_FIELDS(UIDeliverySelection, ENGINE_FIELD(refreshThreshold))

  private:
    GameData::DeliveryQuestSetPtr questSet_;
    std::string questSetWorld_;
};
