#pragma once
// The developer's tour of a fresh game, played only by taps: the name entry, then every screen a
// player opens from the town (the bottom bar's buttons, the settings and what they lead to, the
// buildings' and NPCs' services), each opened and closed by its own buttons and looked over by the
// layout check, then Go, the route selection and every stage of every world's routes in the order
// they unlock, back in the town after each. A screen whose button the game holds back until some
// progress is visited once a later step shows it, and a line names that step. It prints one JSON line per
// step reached, screen opened or closed and press, and a digest at the end. The first step a player's taps
// cannot reach ends the tour with a line naming the step and why; the run then fails.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/devtools/TapPlayer.h"
#include "game/frame/CachedObject.h"

namespace engine {
class GameObject;
}

class PlayTourDriver : public CachedObject {
  public:
    /// Where the lines go (stdout when empty).
    std::function<void(const std::string&)> sink;
    /// Ends after the town's screens and services, before Go and the routes.
    bool townOnly = false;
    /// Below 0 the whole tour; else only the routes of that world, from a save that has every world
    /// before it done (the town screens are left out).
    int tourWorld = -1;

    /// 0 once every step was reached; 6 when a step could not be reached.
    int exitCode() const { return exitCode_; }
    bool finished() const { return finished_; }
    const std::string& digest() const { return digest_; }

    void Start() override;
    void Update() override;
    std::string_view typeName() const override { return "PlayTourDriver"; }

  private:
    engine::Routine Tour();
    engine::Routine NameEntry();
    /// Presses on through lines, reveals and notices until the town is idle.
    engine::Routine Settle(std::string step);
    engine::Routine Press(TapTarget target, std::string step, std::string fields);
    /// Opens a screen with `opener`, checks its layout, closes it with its own close button.
    engine::Routine Visit(std::string step, TapTarget opener, std::string inner);
    /// Taps a town NPC and visits the screen its service opens.
    engine::Routine VisitFigure(std::string step, std::string npc);
    engine::Routine Routes();
    /// Visits the town screens whose buttons were held back, now that `after` opened them.
    engine::Routine VisitGated(std::string after);
    engine::Routine PlayStage(std::string step, int route, int stage);
    /// Waits for `done`; past `timeout` game seconds the step is unreached, naming `what`.
    engine::Routine Await(std::function<bool()> done, double timeout, std::string step, std::string what);

    void Reached(const std::string& step);
    void Unreached(const std::string& step, const std::string& why);
    void Emit(const std::string& event, const std::string& fields);
    void Finish(const std::string& result, int code);
    bool LayoutFine(const std::string& step, engine::GameObject* screen);
    /// Swipes the town house by house until the figure's button `tap` is on the screen.
    engine::Routine BringIntoView(std::string step, engine::Ref<engine::GameObject> npc, std::string tap);
    /// Rolls a name with Random on the name entry and confirms it.
    engine::Routine FillName(std::string step);
    /// Once Go rests, checks that the town HUD's buttons keep clear of one another.
    engine::Routine LookHud(std::string step);
    /// Waits for the screen to hold still, then runs the layout check on it.
    engine::Routine Look(std::string step, engine::Ref<engine::GameObject> screen);

    TapPlayer tap_;
    std::vector<std::string> lines_;
    std::string digest_;
    int exitCode_ = 0;
    bool finished_ = false;
    int steps_ = 0;
    double lastPress_ = -1.0;
    /// Town screens whose button did not show yet (a gate on progress), by their place in the list.
    std::vector<std::size_t> gated_;
    /// Town services whose NPC did not stand in the town yet (its house opens with progress).
    std::vector<std::size_t> gatedServices_;
    /// The pet's adoption was offered at a price the knight could not pay yet.
    bool petNaming_ = false;

    /// What a press of Go (or a tap in the route selection) led to.
    enum class Went { Nowhere, Battle, Selection, World };
    /// Presses on through lines, the quest overlay and notices until the town is idle, deciding
    /// each frame.
    engine::Routine SettleTown(std::string step);
    /// Presses Go once the town is idle and waits for what it leads to.
    engine::Routine GoOn(std::string step);
    /// In the open route selection: the world's slot (travel) or the route's final run.
    engine::Routine PickInSelection(std::string step, int world, int route, bool hard);
    /// Gives the save every stage of the worlds before `world`, as their routes would have.
    void PrepareWorld(int world);
    /// Makes the press the route wants now (a line, a result's button, Go at a checkpoint), if any.
    void PressWanted(const std::string& step);
    /// The run's kind by the selection the battle plays.
    std::string KindOfRun() const;
    Went went_ = Went::Nowhere;
    int goWorld_ = -1;
    /// The kinds of run the route phase played ("normal", "final", "hard", "endless", "delivery",
    /// "headquarters", "defeat").
    std::vector<std::string> kinds_;
    bool lastDefeat_ = false;
};

/// Makes the tour's driver (kept across scene loads); the app calls it for --play-tour, and with
/// `townOnly` for --play-tour-town.
PlayTourDriver* StartPlayTour(bool townOnly = false);
