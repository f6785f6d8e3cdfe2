#pragma once
// The battle controller on the BATTLE route object: it runs one route stage from the main
// controller's change to BATTLE until its change back to VILLAGE. The set-up routine (started by
// name, "Setup") copies the stage and builds its objects under "Container"; enabling the
// controller starts the battle; RunInBattle and StartBattleAfterRunIn come from the main
// controller's delayed calls. Every change of state resets the battle's time scale to 10 and runs
// the new state's entry; the per-frame step scrolls the background and checks for the route's
// end. Disabling it leaves the battle and destroys everything the set-up made.
//
// Time: the battle's scale (tenths) sets both the engine's and the tweens' scales, so it holds
// delayed calls too; the settings pause goes around it and only stops the engine's time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/routine/Routine.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/records/SelectedLevel.h"
#include "game/town/NPCController.h"

class BackgroundController;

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

    /// The potion hint's two health fractions (editor data).
    class Tutorial_0 {
      public:
        float hpPerc_potionBlink = 0.5f;
        float hpPerc_pauseAndUsePotion = 0.3f;
        ENGINE_FIELDS(Tutorial_0, ENGINE_FIELD(hpPerc_potionBlink) ENGINE_FIELD(hpPerc_pauseAndUsePotion))
    };

    /// One quest tally: an enemy's object name or an item id, and how often it happened.
    class QuestAmt {
      public:
        std::string qItem;
        int amt = 0;
        QuestAmt() = default;
        explicit QuestAmt(std::string name) : qItem(std::move(name)), amt(1) {}
    };

    static constexpr float ENEMY_SPAWN_INTERVAL = 0.5f;

    float moveSpeed = 200.0f;
    float knockbackSpeed = 600.0f;
    float knockbackTimePerUnit = 0.3f;
    bool isCheckpoint = false;
    bool canOpenSettings = false;
    float openSettingsThreshold = 2.0f;
    Tutorial_0 tut0;
    int _tut_skill_potion_index = 0;
    std::vector<GameData::Stage::Area> stageAreas;
    bool hasTreasureBox = false;
    engine::Ref<NPCController> activeNPC;
    int areaCount = 0;
    int batchCount = 0;
    int spawnCount = 0;
    float gameTime = 0.0f;
    std::vector<QuestAmt> enemyKills;
    std::vector<QuestAmt> itemCollects;
    int collectedCoin = 0;
    int collectedExp = 0;
    bool gameIsEnd = false;
    /// Raised when a won stage is recorded, with the stage and the battle time.
    engine::Event<SelectedLevel, float> OnSetStageComplete;
    /// Raised at the first step of every battle set-up, before the stage is chosen.
    engine::Event<BattleController&> OnSetupBattle;
    /// The child "Container" that holds everything made for this battle.
    engine::Ref<engine::Transform> mainContainer;
    bool needInitAreaCount = false;
    bool mainHandEquipped = false;
    bool offHandEquipped = false;
    bool potionEquipped = false;
    int curTimeScale = 0;

    // ---- set-up and start (BattleController.cpp) ----
    /// The set-up routine: raises OnSetupBattle, copies the stage and builds its objects.
    engine::Routine Setup();
    /// Sets this component's own enabled flag (the route sends it by name).
    void Enable(bool isEnable) { setEnabled(isEnable); }
    /// Moves the knight in from the left over the main controller's run-in time.
    void RunInBattle();
    /// Ends the run-in: the battle goes IDLE.
    void StartBattleAfterRunIn();
    /// Where enemies, NPCs, loot and the checkpoint marker enter: 600 ahead of the knight.
    engine::Vector3 SpawnPos();
    /// The catalogue level of the running stage; null when none.
    GameData::LevelPtr CurLevel();
    State CurState() const { return curState_; }
    /// A new state resets the time scale to 10 and runs the state's entry; the same state does nothing.
    void setCurState(State state);
    int CurTimeScale() const { return curTimeScale; }
    /// A new value sets the engine's and the tweens' time scales to value / 10.
    void setCurTimeScale(int scale);
    bool GameIsEnd() const { return gameIsEnd; }
    float GameTime() const { return gameTime; }
    BackgroundController* curBG() const;
    /// The checkpoint marker: the child "Checkpoint" of the container, looked up once per set-up.
    engine::GameObject* checkpointGO();

    // ---- the stage copy and its cursors (BattleControllerStage.cpp) ----
    const std::shared_ptr<GameData::Stage>& CurStage() const { return curStage_; }
    /// Stores a private copy of the stage (nothing done to it reaches the catalogue).
    void setCurStage(const GameData::Stage* stage);
    /// The stage script has run past its last area.
    bool IsOver() const { return areaCount >= static_cast<int>(stageAreas.size()); }
    int AreaCount() const { return areaCount; }
    /// Moves the script to an area; only in BATTLE and only on a change.
    void setAreaCount(int value);
    int BatchCount() const { return batchCount; }
    /// Starts that batch of the active area (past the last one: the next area).
    void setBatchCount(int value);
    int SpawnCount() const { return spawnCount; }
    /// Progress of the active batch; reaching its size completes it.
    void setSpawnCount(int value);
    void AddSpawnCount() { setSpawnCount(spawnCount + 1); }
    /// The area being played; none when over.
    GameData::Stage::Area* ActiveArea();
    /// The batch being played; none without an area or past its last batch.
    Spawn* ActiveSpawn();

    // ---- the route's end (BattleControllerResult.cpp) ----
    /// Called when the result screen or the defeat screen closes.
    void EndBattle();
    /// The player leaves the route from the battle pause, hung on the popup manager's
    /// last-closed callback.
    void CloseGame();
    /// Keeps an active checkpoint marker's distance when the knight is moved back.
    void ReposCheckpoint(float oldPosX, float newPosX);
    /// SAVE_NPC when an NPC was saved at the end of the stage.
    bool CheckUnlockNPC();

    // ---- tallies and music (BattleControllerTallies.cpp) ----
    /// Counts a defeated enemy by object name; only in BATTLE.
    bool AddEnemyKill(const std::string& enemy);
    int GetEnemyKillAmt(const std::string& enemy) const;
    /// Pays coins and gems into the wallet; counts and records any other item.
    void AddItemCollect(const ItemData::SimpleItem& item);
    int GetItemCollectAmt(const std::string& item) const;
    void ClearQuestAmt();
    /// The world's battle theme: its "_Pre" piece, then the loop.
    void PlayBattleMusic();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string_view typeName() const override { return "BattleController"; }

    ENGINE_FIELDS(BattleController,
                  ENGINE_FIELD(moveSpeed) ENGINE_FIELD(knockbackSpeed) ENGINE_FIELD(knockbackTimePerUnit)
                      ENGINE_FIELD(openSettingsThreshold) ENGINE_FIELD(tut0))

  private:
    void Init();
    void StartBattle();
    void BattleStep();
    bool CheckVictory();
    /// Handlers of the conversation box's close (its argument: another dialogue is running).
    void OnPreBattleDialogueClosed(bool stillRunning);
    void OnPostBattleDialogueClosed(bool stillRunning);
    void EnterGoToNextScene();
    void LeaveBattle();
    engine::Routine Result();
    engine::Routine EndBattleRoutine();
    /// Moves a transform along x by the walk-out's distance for this frame.
    void WalkOutMove(engine::Transform* t, float speed);

    enum class Cursor { Area, Batch, Spawn };
    struct Advance {
        Cursor cursor;
        int value;
    };
    /// Records an advance; the one loop runs it unless it is already running.
    void Request(Cursor cursor, int value);
    void RunScript();
    void ApplyArea(int value);
    void ApplyBatch(int value);
    void ApplySpawn(int value);
    void StartBatch(Spawn& batch);
    void EndOfStage();

    std::vector<Advance> pending_;
    bool scriptRunning_ = false;
    /// The size the active batch completes at; negative: it completes by other means.
    int batchSize_ = -1;
    /// Counts batch starts, so a late delay of an earlier batch counts for nothing.
    std::uint64_t batchSerial_ = 0;

    State curState_ = State::RUN_IN;
    std::shared_ptr<GameData::Stage> curStage_;
    engine::Ref<BackgroundController> curBG_;
    engine::Ref<engine::GameObject> checkpointGO_;
    bool tryGetCheckpoint_ = false;
    /// EndBattle has run in this battle: the back key stays shut.
    bool endBattleCalled_ = false;
};
