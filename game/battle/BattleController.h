#pragma once
// The battle controller on the BATTLE route object. So far it carries what the main controller
// drives: the set-up routine (started by name, "Setup") that raises OnSetupBattle before anything
// else and makes the stage container once, the knight's run-in, the delayed start of the fight,
// and the flags the back key and the pause handler read. The route sends it "Enable".
#include <cstdint>
#include <string_view>

#include "engine/events/Event.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"

class BattleController : public Singleton<BattleController> {
  public:
    enum class State : std::int32_t {
        RUN_IN = 0,
        IDLE = 1,
        BATTLE = 2,
        RESULT = 3,
        RESULT_TREASURE = 4,
        RESULT_FINAL = 5,
        RESULT_EQUIP_ITEM = 6,
        SAVE_NPC = 7,
        GO_TO_NEXT_SCENE = 8,
        GO_TO_VILLAGE = 9
    };

    /// Raised at the first step of every battle set-up, before the stage is chosen.
    engine::Event<BattleController&> OnSetupBattle;

    bool isCheckpoint = false;
    bool canOpenSettings = false;
    /// The battle's speed in tenths: 10 normal, 0 stopped.
    int curTimeScale = 10;
    float moveSpeed = 0.0f;
    /// Coins picked up on the route, moved into the wallet at the result.
    float collectedCoin = 0.0f;
    /// The stage script's area cursor (-1 before the script starts) and its number of areas.
    int areaCount = -1;
    int stageAreaCount = 0;
    /// The child "Container" that holds the stage objects; made at the first set-up.
    engine::Ref<engine::Transform> mainContainer;

    /// The set-up routine: raises OnSetupBattle, then prepares the chosen route's battle.
    engine::Routine Setup();
    /// Sets this component's own enabled flag (the route sends it by name).
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// Moves the knight in from the left over the main controller's run-in time.
    void RunInBattle();
    /// Ends the run-in: the battle goes IDLE.
    void StartBattleAfterRunIn();
    /// The player leaves the route from the battle pause: hung on the popup manager's
    /// last-closed callback, it unpauses the game and walks the knight back to the town.
    void CloseGame();

    State CurState() const { return curState_; }
    /// A new state resets the speed to 10 and runs the state's entry; the same state does nothing.
    void setCurState(State state);
    /// The stage script has run past its last area.
    bool IsOver() const { return areaCount >= stageAreaCount; }
    int CurTimeScale() const { return curTimeScale; }
    /// A new speed sets the engine's and the tweens' time scales to speed / 10.
    void setCurTimeScale(int scale);

    void Awake() override;
    void OnEnable() override;

    std::string_view typeName() const override { return "BattleController"; }

  private:
    /// The entry of GO_TO_NEXT_SCENE: the knight walks on and, endBattleDelay later, the town.
    void GoToNextScene();

    State curState_ = State::RUN_IN;
};
