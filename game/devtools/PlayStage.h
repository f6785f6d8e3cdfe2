#pragma once
// The developer's stage runner of a headless run: once the town is up it plays one stage of the
// shipped catalogue with the knight fighting alone, pressing on through dialogues and result
// screens as a player who only wants to go on, and prints one JSON line per observable event
// (state changes, spawns, blows, knockbacks, kills, experience, loot, save deltas, the enemies'
// skill casts and their hits, a boss's phases and panel) and a final digest of them all. A seeded run prints
// the same lines every time: the calendar is fixed to a date taken from the seed and every draw comes from
// the seeded generator.
//
// The road run starts from a fresh game instead: it answers name entry and popups, presses Go
// once the town is idle, plays the stage the town sends the knight to, and ends after the
// town's save that follows the route, printing the town's events among the stage's.
//
// The delivery road plays that road first (a fresh game saves nothing before its first route), then
// taps the board's NPC, opens the first offer not yet run, seals it with Go, plays its stage and
// the hand-over, and ends once the town has handed out the reward (the post-delivery line and the
// reveal pressed on) and saved.
//
// A route that has not ended within its bound of game time is stopped by the watchdog, which
// prints the script's cursors and what the batch waits for; the run then fails.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/devtools/TapPlayer.h"
#include "game/frame/CachedObject.h"
#include "game/playerdata/GameData.h"
#include "game/records/DamageInfo.h"
#include "game/records/SelectedLevel.h"
#include "game/town/NPCController.h"

class BaseSkillbook;

class PlayStageDriver : public CachedObject {
  public:
    /// The stage: its name ("1-2") or "<route>/<stage>".
    std::string stageName;
    /// Game seconds before the watchdog stops the route; 0 or less: worked out from the stage.
    double bound = 0.0;
    /// The whole road from start-up instead of one named stage.
    bool road = false;
    /// On the road, take a delivery from the board instead of pressing Go.
    bool delivery = false;
    /// Where the lines go (stdout when empty).
    std::function<void(const std::string&)> sink;

    /// 0 while running or after a route that ended; 3 for the watchdog, 2 for a stage not found,
    /// 4 for a press a person could not make, 5 for a battle that never reached its result.
    int exitCode() const { return exitCode_; }
    bool finished() const { return finished_; }
    const std::string& digest() const { return digest_; }

    void Start() override;
    void Update() override;
    std::string_view typeName() const override { return "PlayStageDriver"; }

  private:
    engine::Routine Drive();
    engine::Routine DriveRoad();
    void ObserveTown();
    void PressOnInTown(bool go);
    bool PressOnBoard(double now);
    bool DeliveryHandedOut() const;
    void ObserveDelivery();
    void OnSaved();
    void Emit(const std::string& event, const std::string& fields);
    void Observe();
    void OnBlow(DamageInfo& info);
    /// Logs a cast when the skillbook has started one since it was last seen.
    void ObserveCast(const std::string& enemyId, BaseSkillbook* book);
    void PressOn();
    /// Presses through the tap player; true while the press is made or awaited (nothing else is
    /// pressed this frame). A press that cannot be made ends the run.
    bool Tap(const TapTarget& target, const std::string& fields);

    /// One line each time the route's checkpoint NPC changes state or is switched off.
    void ObserveCheckpointNpc();
    void Finish(const std::string& result, int code);
    std::string WaitsFor();

    TapPlayer tap_;
    /// The battle reached its result at least once since the route began.
    bool reachedResult_ = false;
    /// A press was made or is awaited this frame: nothing else is pressed.
    bool tapHeld_ = false;
    std::vector<std::string> lines_;
    std::string digest_;
    int exitCode_ = 0;
    bool finished_ = false;
    bool watching_ = false;
    bool inTown_ = false;
    bool savedAfterRoute_ = false;
    bool deliveryTaken_ = false;
    bool boardLeg_ = false;
    double fightStart_ = 0.0;
    double townStart_ = 0.0;
    double lastPress_ = 0.0;
    std::string saveBefore_;
    std::map<std::string, std::string> seen_;
    engine::Ref<NPCController> checkpointNpc_;
    std::string checkpointNpcSeen_;
};

/// Where a stage named for a run is played: its record, its world and its selection.
struct PlayStageSpot {
    GameData::StagePtr stage;
    int world = 0;
    SelectedLevel selected;
};

/// The stage by name ("1-2", "<route>/<stage>", "Floret Lane FINAL", "Floret Lane/Floret Lane HARD"):
/// a world's route first, then any route of the catalogue by its place, finals and hard runs
/// among their route's compiled stages. None when the catalogue has no such stage.
std::optional<PlayStageSpot> FindPlayStage(const GameData& data, const std::string& name, int currentWorld);

/// The date a seed plays on, as Unix milliseconds (UTC).
std::int64_t PlayStageDate(std::uint32_t seed);

/// Makes the driver (kept across scene loads); the app calls it for --play-stage. The exit code
/// is read when the run stops.
PlayStageDriver* StartPlayStage(const std::string& stageName, double bound);
/// The same driver for the road from a fresh game (--play-road).
PlayStageDriver* StartPlayRoad(double bound);
/// The road with a delivery from the board (--play-delivery).
PlayStageDriver* StartPlayDelivery(double bound);
