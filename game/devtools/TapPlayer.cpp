/*
 * Presses and swipes are played on the running game as pointer input, after checking that a finger
 * would really reach the element. A TapTarget says what to look for; Check finds the candidates
 * and judges each one, giving a screen point or the reason it cannot be pressed. Press is asked
 * again until it answers Pressed or Failed, and sends only the pointer's Down. Tick has to keep
 * running afterwards, since it sends the moves and the Up that complete the gesture.
 */
#include "game/devtools/TapPlayer.h"

#include <algorithm>

#include <vector>

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/DialogOverlay.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Game seconds between two asks for one element after which its wait starts again.
constexpr double kAskGap = 0.25;

// No root means anywhere in the scene. The root itself counts as under the root, because IsChildOf
// holds for an object and itself; the hit tests below rely on this too.
bool Under(const engine::GameObject* g, const engine::GameObject* root) {
    return !root || (g && g->transform()->IsChildOf(root->transform()));
}

/// The names from `g` upwards end with the path's names ("Panel/Confirm" matches ".../Panel/Confirm").
bool PathMatches(const engine::GameObject* g, std::string_view path) {
    // Walks the path from its end while climbing the parents: for "Panel/Confirm" the object must
    // be named "Confirm" and its direct parent "Panel". Running out of parents before the path is
    // used up is a mismatch.
    const engine::Transform* t = g->transform();
    while (!path.empty()) {
        if (!t) return false;
        const std::size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (t->gameObject()->name() != last) return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        t = t->parent();
    }
    return true;
}

/// What a finger on a label reaches: the nearest object from it upwards that takes a press.
engine::GameObject* PressableAbove(engine::GameObject* g) {
    for (engine::Transform* t = g->transform(); t; t = t->parent()) {
        engine::GameObject* o = t->gameObject();
        if (o->GetComponent<engine::IPointerClickHandler>() || o->GetComponent<engine::IPointerDownHandler>())
            return o;
    }
    // With no handler up to the top, the label itself is judged, so the failure can still name
    // something.
    return g;
}

bool Visible(const engine::Graphic* face) {
    return face && face->isActiveAndEnabled() &&
           face->alpha() * engine::CanvasGroup::AlphaFor(face->gameObject()) > 0.0f;
}

/// A person sees something where they would tap: the element's own face or a visible part of it,
/// or, for an invisible hit area, anything its canvas shows at that point (the box under a
/// dialogue's next button, the dim behind a reveal's full-screen catcher). A subtree faded out
/// by its groups shows nothing.
bool SomethingShows(engine::GameObject* g, engine::Vector2 point) {
    // Has to come before the canvas search below, which would otherwise let some other face at
    // that point vouch for a faded-out element.
    if (engine::CanvasGroup::AlphaFor(g) <= 0.0f) return false;
    for (engine::Graphic* face : g->GetComponentsInChildren<engine::Graphic>())
        if (Visible(face)) return true;
    engine::Canvas* canvas = g->GetComponentInParent<engine::Canvas>();
    if (!canvas) return false;
    for (engine::Graphic* other : canvas->gameObject()->GetComponentsInChildren<engine::Graphic>())
        if (Visible(other) && other->rectTransform() && other->rectTransform()->ContainsScreenPoint(point))
            return true;
    return false;
}

/// What the phone draws above the game and takes every press for: its alert or its busy
/// indicator; empty when neither shows.
std::string PhoneCover() {
    // Without the overlay service the dialogs do not count as a cover. The busy indicator is
    // tested before the alert because it lies over it, as JudgeAlert also has it.
    if (!engine::Runtime::Get().GetService<engine::platform::DialogOverlay>()) return {};
    const engine::platform::NativeDialogs& dialogs = engine::platform::NativeDialogs::Get();
    if (dialogs.preloaderShown()) return "the busy indicator";
    if (const engine::platform::PendingDialog* d = dialogs.front())
        return fmt::format("the alert \"{}\"", d->title);
    return {};
}

// Judges a button of the front alert. No game object stands behind it, so element stays unset and
// the alert flag tells Press to name the button by its description.
TapCheck JudgeAlert(int index) {
    TapCheck c;
    c.alert = true;
    const engine::platform::PendingDialog* d = engine::platform::NativeDialogs::Get().front();
    // The returns in these checks use the comma operator: the reason is set first, then the whole
    // result is returned.
    if (!d || !engine::Runtime::Get().GetService<engine::platform::DialogOverlay>())
        return c.reason = "no alert shows", c;
    if (engine::platform::NativeDialogs::Get().preloaderShown())
        return c.reason = "covered by the busy indicator", c;
    // The point comes from the overlay's own layout for the current screen size, so it follows
    // where the button is drawn.
    const engine::platform::DialogLayout l =
        engine::platform::DialogOverlay::Layout(*d, engine::DrawList::Get().screenSize());
    if (index < 0 || static_cast<std::size_t>(index) >= l.buttons.size())
        return c.reason = fmt::format("the alert \"{}\" has no button {}", d->title, index), c;
    c.point = l.buttons[static_cast<std::size_t>(index)].center();
    return c;
}

// Judges an object in the game world, which is pressed through its collider and the main camera
// and not through a canvas.
TapCheck JudgeFigure(engine::GameObject* g) {
    TapCheck c;
    c.element = g;
    if (!g->activeInHierarchy()) return c.reason = "inactive", c;
    if (std::string cover = PhoneCover(); !cover.empty()) return c.reason = "covered by " + cover, c;
    engine::Collider2D* collider = g->GetComponentInChildren<engine::Collider2D>();
    engine::GameObject* receiver = collider ? collider->gameObject() : nullptr;
    // The handler must sit on the same object as the collider; one on a parent or sibling is not
    // accepted.
    if (!receiver || !receiver->GetComponent<engine::IMouseDownHandler>())
        return c.reason = "takes no taps", c;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return c.reason = "no camera", c;
    const engine::Rect b = collider->bounds();
    const engine::Vector3 p = cam->WorldToScreenPoint({b.center().x, b.center().y, 0.0f});
    c.point = {p.x, p.y};
    const engine::Vector2 screen = engine::Screen::size();
    if (c.point.x < 0.0f || c.point.y < 0.0f || c.point.x > screen.x || c.point.y > screen.y)
        return c.reason = "off the canvas", c;
    // Any interface element that takes rays at this point would get the tap before the figure
    // does.
    if (engine::GameObject* hit = engine::EventSystem::Get().RaycastTop(c.point))
        return c.reason = "covered by " + ObjectPath(hit), c;
    return c;
}

// The tests run from the most basic to the most specific, and the first that fails gives the
// reason. The order therefore decides what a failed press reports.
TapCheck Judge(engine::GameObject* g, bool world) {
    if (world) return JudgeFigure(g);
    TapCheck c;
    c.element = g;
    if (!g->activeInHierarchy()) return c.reason = "inactive", c;
    if (std::string cover = PhoneCover(); !cover.empty()) return c.reason = "covered by " + cover, c;
    auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
    if (!rt || !g->GetComponentInParent<engine::Canvas>()) return c.reason = "not on a canvas", c;
    auto* selectable = g->GetComponent<engine::Selectable>();
    c.point = rt->screenRect().center();
    if (!SomethingShows(g, c.point)) return c.reason = "fully transparent", c;
    const engine::Vector2 screen = engine::Screen::size();
    if (c.point.x < 0.0f || c.point.y < 0.0f || c.point.x > screen.x || c.point.y > screen.y)
        return c.reason = "off the canvas", c;
    engine::GameObject* hit = engine::EventSystem::Get().RaycastTop(c.point);
    // A hit on an ancestor means the ray went through the element to what holds it, so the element
    // itself takes no rays. A hit on the element or one of its children is fine.
    if (!hit || (g->transform()->IsChildOf(hit->transform()) && hit != g))
        return c.reason = "takes no rays", c;
    // Something outside the element's subtree lies over its centre.
    if (!hit->transform()->IsChildOf(g->transform())) {
        // Half hidden behind another (a passer-by in front of a figure): a finger takes the part
        // that shows.
        const engine::Rect r = rt->screenRect();
        bool found = false;
        // Tries a quarter in from each side. For a rect at x 100, y 40, 200 wide and 80 high, the
        // points are (150, 80), (250, 80), (200, 60) and (200, 100); the first that reaches the
        // element wins.
        for (const engine::Vector2 f : {engine::Vector2{0.25f, 0.5f}, engine::Vector2{0.75f, 0.5f},
                                        engine::Vector2{0.5f, 0.25f}, engine::Vector2{0.5f, 0.75f}}) {
            const engine::Vector2 p{r.x + r.width * f.x, r.y + r.height * f.y};
            engine::GameObject* other = engine::EventSystem::Get().RaycastTop(p);
            if (other && other->transform()->IsChildOf(g->transform())) {
                // The press must land on the point that was found free, not on the covered centre.
                c.point = p;
                found = true;
                break;
            }
        }
        if (!found) return c.reason = "covered by " + ObjectPath(hit), c;
    }
    // An element without a Selectable passes, since there is no interactable state to wait for.
    if (selectable && !selectable->IsInteractable()) return c.reason = "not interactable", c;
    return c;
}
}  // namespace

TapTarget TapTarget::Named(std::string path, engine::GameObject* under) {
    TapTarget t;
    t.path = std::move(path);
    // Kept as a Ref and not a raw pointer, so Check can notice that the object has gone since the
    // target was made.
    t.root = engine::Ref<engine::GameObject>(under);
    return t;
}

TapTarget TapTarget::Labelled(std::string label, engine::GameObject* under) {
    TapTarget t;
    t.label = std::move(label);
    t.root = engine::Ref<engine::GameObject>(under);
    return t;
}

TapTarget TapTarget::Of(engine::GameObject* g) {
    // The object is its own root and its name is the path, which narrows the search to it and any
    // descendants of the same name. Null gives the name "?" and no root.
    return Named(g ? g->name() : std::string("?"), g);
}

TapTarget TapTarget::Alert(int index) {
    TapTarget t;
    t.alertButton = index;
    return t;
}

TapTarget TapTarget::Figure(engine::GameObject* g) {
    TapTarget t = Of(g);
    t.world = true;
    return t;
}

// Press also uses this text to tell whether it is being asked for the same target as before, so it
// should stay the same while the target does.
std::string TapTarget::Describe() const {
    if (alertButton >= 0) {
        const engine::platform::PendingDialog* d = engine::platform::NativeDialogs::Get().front();
        if (d && static_cast<std::size_t>(alertButton) < d->buttons.size())
            return fmt::format("the alert's \"{}\"", d->buttons[static_cast<std::size_t>(alertButton)].text);
        return fmt::format("the alert's button {}", alertButton);
    }
    std::string what = path.empty() ? fmt::format("\"{}\"", label) : path;
    // The root is put in front only when the path does not already name it: "Close" under
    // "Canvas/Shop" reads "Canvas/Shop//Close", while a target made by Of keeps its plain name.
    if (const engine::GameObject* r = root.get(); r && !path.empty() && !PathMatches(r, path))
        what = ObjectPath(r) + "//" + what;
    return what;
}

std::string ObjectPath(const engine::GameObject* g) {
    std::string path;
    for (const engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

TapCheck TapPlayer::Check(const TapTarget& target) {
    if (target.alertButton >= 0) return JudgeAlert(target.alertButton);
    const engine::GameObject* root = target.root.get();
    TapCheck none;
    none.reason = "not found";
    // A root that was set but no longer resolves must stop here. Under treats null as no limit, so
    // the search would otherwise run over the whole scene and could press a namesake.
    if (target.root && !root) return none;  // the root went away
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* g : engine::Runtime::Get().AllGameObjects()) {
        if (g->isInert() || !Under(g, root)) continue;
        if (!target.path.empty()) {
            if (PathMatches(g, target.path)) found.push_back(g);
        } else if (auto* text = g->GetComponent<engine::Text>(); text && text->text() == target.label) {
            engine::GameObject* p = PressableAbove(g);
            // The climb from a label can leave the root, and an object outside it is not what the
            // target asked for.
            if (Under(p, root)) found.push_back(p);
        }
    }
    // Several objects may match. The last pressable one wins; failing that, the first active one
    // gives the reason, as it says more than an inactive namesake would.
    std::optional<TapCheck> best, active;
    for (engine::GameObject* g : found) {
        TapCheck c = Judge(g, target.world);
        if (c.pressable()) best = c;  // later in the tree draws above
        if (!active && g->activeInHierarchy()) active = c;
    }
    if (best) return *best;
    if (active) return *active;
    return found.empty() ? none : Judge(found.front(), target.world);
}

TapPlayer::Outcome TapPlayer::Press(const TapTarget& target, double now) {
    const std::string what = target.Describe();
    // A wait counts only while the run keeps asking: one that lapsed (a tween between two asks)
    // starts again.
    if (what != awaited_ || now - lastAsked_ > kAskGap) {
        awaited_ = what;
        awaitedSince_ = now;
    }
    // Noted before the busy test, so asks made while an earlier press finishes keep the wait from
    // lapsing.
    lastAsked_ = now;
    if (busy()) return Outcome::Waiting;
    const TapCheck check = Check(target);
    if (check.pressable()) {
        // Forgetting the target makes a second press on it start with a full wait.
        awaited_.clear();
        lastPressed_ = check.alert ? what : ObjectPath(check.element);
        engine::Input::state().InjectPointer(engine::PointerAction::Down, check.point);
        // The release is left to Tick, so Down and Up do not arrive together.
        upPending_ = check.point;
        return Outcome::Pressed;
    }
    // With a wait of 3 seconds begun at 10.0, asks before 13.0 answer Waiting and a failing one
    // from 13.0 on gives up with the latest reason.
    if (now - awaitedSince_ < wait) return Outcome::Waiting;
    failure_ = fmt::format("{}: {} (waited {:.1f} s)", what, check.reason, wait);
    return Outcome::Failed;
}

// True when the topmost thing at the point is the given object or lies inside it; a null object or
// an empty point gives false.
bool TapPlayer::Reaches(const engine::GameObject* under, engine::Vector2 point) {
    engine::GameObject* hit = engine::EventSystem::Get().RaycastTop(point);
    return under && hit && hit->transform()->IsChildOf(under->transform());
}

bool TapPlayer::Swipe(engine::GameObject* under, engine::Vector2 from, engine::Vector2 to, int steps) {
    if (busy()) {
        failure_ = "a swipe while a press is under way";
        return false;
    }
    engine::GameObject* hit = engine::EventSystem::Get().RaycastTop(from);
    // Only the start has to lie on the element; the path and the end point may leave it.
    if (!under || !hit || !hit->transform()->IsChildOf(under->transform())) {
        failure_ = fmt::format("a swipe over {}: {}", under ? ObjectPath(under) : std::string("nothing"),
                               hit ? "covered by " + ObjectPath(hit) : std::string("takes no rays"));
        return false;
    }
    // At least one move is made, so the pointer arrives at the end point before it is released
    // there.
    steps = std::max(steps, 1);
    lastPressed_ = ObjectPath(hit);
    engine::Input::state().InjectPointer(engine::PointerAction::Down, from);
    // From (0, 0) to (100, 0) in 4 steps the moves go to x 25, 50, 75 and 100. The last one falls
    // on the end point, where the Up follows.
    for (int i = 1; i <= steps; ++i) moves_.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    upPending_ = to;
    return true;
}

// Does one thing per call: a swipe of 4 steps takes four calls for its moves, one for the Up and
// one to settle, while a plain press takes two.
void TapPlayer::Tick() {
    if (settling_) {
        settling_ = false;
        return;
    }
    // The queued moves go before the pending Up, which Swipe has already set; the other way round
    // the swipe would end where it began.
    if (!moves_.empty()) {
        engine::Input::state().InjectPointer(engine::PointerAction::Move, moves_.front());
        moves_.pop_front();
        return;
    }
    if (!upPending_) return;
    engine::Input::state().InjectPointer(engine::PointerAction::Up, *upPending_);
    upPending_.reset();
    // The click lands in the next frame's input: nothing is decided on the screen before it.
    settling_ = true;
}
