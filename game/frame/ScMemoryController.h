#pragma once
// The memory guard. Every town and battle set-up empties the asset cache, and when the player has
// moved to another world it also unloads the assets nothing references any more (slow, so only
// then). Outside battle, the low-memory warning and the plain developer request log the memory
// figures; the forced request drops the cache entries of no required tag and unloads, at most
// once per 30 seconds of unscaled time. Requests during a battle, or with no main controller, are
// ignored silently. Registration waits frame by frame for the town and battle controllers.
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "game/frame/BaseListener.h"

class VillageController;
class BattleController;

class ScMemoryController : public Quillora::BaseListener {
  public:
    bool cleaningMemory = false;
    std::string loadedCurrentWorldName;

    /// Does nothing.
    void Init() override {}
    /// Subscribes to the low-memory warning, then to the town's and the battle's set-up events.
    engine::Routine RegisterListeners() override;
    /// Unsubscribes from all three.
    void RemoveListeners() override;
    /// The emergency entry: "true" forces a clearing run; anything else only logs the figures.
    void EmergencyUnloadMemory(const std::string& booleanStr);
    /// Unloads unused assets when the current world differs from the one seen last.
    void TryUnloadAssets();
    /// The emergency routine.
    engine::Routine CoEmergencyUnloadMemory(bool byPassCheck);
    /// The clearing run: drop unrequired entries, wait 0.1 s, unload, lock for 30 s.
    engine::Routine ClearMemories();

    void OnLowMemory() override;
    std::string_view typeName() const override { return "ScMemoryController"; }

  private:
    void OnSetupVillage(VillageController& village);
    void OnSetupBattle(BattleController& battle);
    void OnSetup();

    bool listeningLowMemory_ = false;
    engine::RoutineHandle emergency_;
};
