#pragma once
// The developer runs' hand: it presses the game as a person does. An element is found in the live
// UI tree by its object name (or a trailing path of names, "Player Name/Confirm") or by the words
// its label shows, optionally under one root object; a press is a pointer down at the element's
// centre and, one frame later, the pointer up at the same place, both fed to the engine's input so
// that the event system's raycast decides what they reach, exactly as for a finger.
//
// Before a press the element must be pressable: active, showing something where it is pressed (its
// face, a visible part, or a visible graphic it lies over, as an invisible hit area does), with its centre on
// the screen, topmost under that centre (nothing else that takes rays covers it) and interactable.
// A run that wants an element waits for it on the game's clock; when it has not become pressable
// within the wait, the press fails with one line naming the element and the last reason.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

/// What to press: a name or a trailing path of names, or a label's words, under an optional root.
struct TapTarget {
    /// "Confirm" or "Player Name/Panel/Confirm"; empty when the label finds it.
    std::string path;
    /// The words the element or one of its texts shows; used when `path` is empty.
    std::string label;
    /// Only elements under this object (itself included); none: the whole tree.
    engine::Ref<engine::GameObject> root;
    /// A figure of the world (a town's NPC) instead of a UI element: pressed where the camera
    /// shows its collider, and pressable only when it takes pointer presses and no UI covers it.
    bool world = false;
    /// A button of the phone's alert on screen instead (its place among the alert's buttons), or -1.
    /// The alert lies above the whole game: while one shows, nothing else can be pressed.
    int alertButton = -1;

    static TapTarget Named(std::string path, engine::GameObject* under = nullptr);
    static TapTarget Labelled(std::string label, engine::GameObject* under = nullptr);
    /// The object itself, by its own name under itself.
    static TapTarget Of(engine::GameObject* g);
    /// A world figure, by its object.
    static TapTarget Figure(engine::GameObject* g);
    /// Button `index` of the alert on screen.
    static TapTarget Alert(int index);
    /// How lines name it: the path, or the label in quotes.
    std::string Describe() const;
};

/// The element a target found and whether a person could press it now.
struct TapCheck {
    engine::GameObject* element = nullptr;
    /// Empty when pressable: "not found", "inactive", "fully transparent", "off the canvas",
    /// "covered by <path>", "covered by the alert \"<title>\"", "takes no rays", "not interactable";
    /// for a figure also "takes no taps", "no camera"; for an alert's button "no alert shows".
    std::string reason;
    /// The element's centre on the screen.
    engine::Vector2 point;
    /// The element is an alert's button (drawn by the platform layer, no object of the game).
    bool alert = false;
    bool pressable() const { return (element || alert) && reason.empty(); }
};

/// The object's path from its root, "MainCanvas/GoButton".
std::string ObjectPath(const engine::GameObject* g);

class TapPlayer {
  public:
    enum class Outcome { Pressed, Waiting, Failed };

    /// Game seconds a wanted element may take to become pressable.
    double wait = 10.0;

    /// Finds the target's element and says whether it is pressable now. Among several matches the
    /// pressable one drawn on top wins; else the first active one, else the first found.
    static TapCheck Check(const TapTarget& target);

    /// Presses the target when it is pressable; otherwise waits for it (Waiting) until the wait
    /// runs out (Failed, with failure() naming it). `now` is the game's unscaled time.
    Outcome Press(const TapTarget& target, double now);
    /// A press at `point` would reach `under` (or an object under it): nothing covers it there.
    static bool Reaches(const engine::GameObject* under, engine::Vector2 point);
    /// A finger's swipe over `steps` frames from `from` to `to` (screen points): down, moves, up.
    /// False, with failure() naming why, when the press at `from` would not reach `under`.
    bool Swipe(engine::GameObject* under, engine::Vector2 from, engine::Vector2 to, int steps);
    /// Delivers the pending pointer up (or the swipe's next move); call once a frame before
    /// deciding on a new press.
    void Tick();
    /// A press is under way: its up has not gone out, or its click has not landed yet.
    bool busy() const { return upPending_.has_value() || settling_ || !moves_.empty(); }
    /// The failed press's line: "<target>: <reason> (waited 10.0 s)".
    const std::string& failure() const { return failure_; }
    /// The element the last press reached.
    const std::string& lastPressed() const { return lastPressed_; }
    /// Forgets the element being waited for (the run moved on to something else).
    void StopWaiting() { awaited_.clear(); }

  private:
    std::optional<engine::Vector2> upPending_;
    /// A swipe's moves still to go out, one a frame; its up follows the last.
    std::deque<engine::Vector2> moves_;
    bool settling_ = false;
    std::string awaited_;
    double awaitedSince_ = 0.0;
    double lastAsked_ = 0.0;
    std::string failure_;
    std::string lastPressed_;
};
