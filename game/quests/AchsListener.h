#pragma once
// Announces achievements to the platform's game service: each one as it is achieved, and every
// achieved one again 5 s (real time) after the set is loaded, so unlocks made offline or on
// another device reach the service. Both submit only while the service is connected. It sits on
// the achievement manager's object.
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/BaseListener.h"

class AchievementManager;
class AchievementModel;

class AchsListener : public Quillora::BaseListener {
  public:
    void Init() override {}
    /// Subscribes to the manager's loaded and achieved events, each once.
    engine::Routine RegisterListeners() override;
    /// Unsubscribes from the achieved event.
    void RemoveListeners() override;

    void OnAchievementAchieved(AchievementModel& model);
    void OnAchievementsLoaded();
    /// Resubmits every achieved model after a 5 s real-time delay.
    void ReSubmitAchs();
    /// When connected, submits every achieved model's name in set order.
    void TryReSubmitAchs();

    std::string_view typeName() const override { return "AchsListener"; }

  private:
    AchievementManager* Manager() const;
};
