/*
 * Turns the frame's pointer events into handler calls on UI objects. For each event, Process finds
 * the object under the pointer, updates the hover chain, then runs Press, DragStep or Release,
 * which share the state of the current press in data_ and pressed_. Handlers may destroy objects,
 * so the press, drag, hover and selection targets are stored as handles. Selection has its own
 * state and outlives the press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {
// Looks at this one object only, and an inactive object gives nothing. Components that are not
// Behaviours have no enabled state to test, so they are taken as they are.
template <class H>
std::vector<H*> LiveHandlers(GameObject* g) {
    std::vector<H*> out;
    if (!g || !g->activeInHierarchy()) return out;
    for (Component* c : g->components()) {
        auto* h = c->As<H>();
        if (!h) continue;
        if (auto* b = c->As<Behaviour>(); b && !b->isActiveAndEnabled()) continue;
        out.push_back(h);
    }
    return out;
}

/// The first object from `g` upwards with a live handler of type H.
template <class H>
GameObject* HandlerOf(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (!LiveHandlers<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

/// Sends to every live handler on `g`; returns whether there was one.
template <class H, class F>
bool Execute(GameObject* g, F&& f) {
    std::vector<H*> hs = LiveHandlers<H>(g);
    // Handles are taken for all handlers before the first call, at the same indices as hs, so a
    // component destroyed by an earlier handler is skipped. Being enabled is not tested again
    // between calls.
    std::vector<Ref<Component>> refs;
    for (H* h : hs) refs.emplace_back(dynamic_cast<Component*>(h));
    for (std::size_t i = 0; i < hs.size(); ++i) {
        Component* c = refs[i].get();
        if (!c) continue;
        H* h = hs[i];
        Runtime::SafeCall("pointer handler", c, [&] { f(*h); });
    }
    return !hs.empty();
}

bool IsWithin(GameObject* hit, GameObject* root) {
    return hit && root && hit->transform()->IsChildOf(root->transform());
}
}  // namespace

EventSystem& EventSystem::Get() {
    Runtime& rt = Runtime::Get();
    auto* e = rt.GetService<EventSystem>();
    if (!e) e = &rt.AddService(std::make_unique<EventSystem>());
    return *e;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    std::vector<UiItem> items = UiRenderer::Get().Collect();
    // Walks the draw list from its end, so what is drawn last is tried first. A graphic clipped
    // away at this point is passed over and the search goes on below it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g || !it->raycastable || !g->raycastTarget()) continue;
        if (it->hasClip && !it->clip.Contains(screen)) continue;
        if (g->Raycast(screen)) return g->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    return RaycastTop(Input::mousePosition()) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
    GameObject* old = selected_.get();
    if (old == g) return;
    // The selection is switched before anyone is told, so an OnDeselect handler that asks already
    // sees the new object.
    selected_ = Ref<GameObject>(g);
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // An OnDeselect handler may itself have moved the selection; the comparison then fails and the
    // outdated OnSelect is not sent.
    if (g && selected_.get() == g) Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnPhase(Phase p) {
    if (p != Phase::PointerUi || !enabled_) return;
    // The loop runs over its own copy, so it is unaffected if a handler causes the input state's
    // list to change.
    std::vector<PointerEvent> events = Input::state().pointerEvents();
    for (const PointerEvent& e : events) Process(e);
}

void EventSystem::Process(const PointerEvent& e) {
    GameObject* hit = RaycastTop(e.screenPosition);
    // The delta needs the previous position, so it is taken before that is overwritten.
    data_.delta = e.screenPosition - data_.position;
    data_.position = e.screenPosition;
    data_.pointerCurrentRaycast = Ref<GameObject>(hit);
    HoverTo(hit);
    switch (e.action) {
        case PointerAction::Down:
            if (pressed_) Release(hit);  // a lost up: end the old press first
            Press(hit);
            break;
        case PointerAction::Move:
            if (pressed_) DragStep();
            break;
        case PointerAction::Up:
            if (!pressed_) break;
            // An up may arrive at a new place with no move before it. Stepping the drag first
            // means a jump of 40 pixels straight to the up still counts as a drag at the default
            // threshold.
            DragStep();
            // The raycast is repeated because hover and drag handlers have run since the first one
            // and may have hidden or destroyed what it hit.
            Release(RaycastTop(e.screenPosition));
            break;
    }
}

// Compares the old and new chains of ancestors and tells only the objects that differ. Moving
// between two children of one panel exits the first child and enters the second, while the panel
// hears nothing. Exits are sent before enters.
void EventSystem::HoverTo(GameObject* hit) {
    std::vector<GameObject*> newChain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        newChain.push_back(t->gameObject());
    std::vector<Ref<GameObject>> old = hoverChain_;
    auto inNew = [&](GameObject* g) {
        return std::find(newChain.begin(), newChain.end(), g) != newChain.end();
    };
    for (Ref<GameObject>& r : old) {
        GameObject* g = r.get();
        if (g && !inNew(g))
            Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    hoverChain_.clear();
    for (GameObject* g : newChain) hoverChain_.emplace_back(g);
    data_.pointerEnter = Ref<GameObject>(hit);
    for (GameObject* g : newChain) {
        bool wasHovered =
            std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
        if (!wasHovered && Ref<GameObject>(g))
            Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

void EventSystem::Press(GameObject* hit) {
    pressed_ = true;
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.pointerInside = true;
    // Pressing elsewhere takes the selection (input focus) away from what held it.
    GameObject* selectable = HandlerOf<ISelectHandler>(hit);
    // This only clears the selection before the down event goes out; Press itself selects nothing.
    if (selected_.get() && selected_.get() != selectable) SetSelectedGameObject(nullptr);
    GameObject* press = HandlerOf<IPointerDownHandler>(hit);
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // Without a down handler anywhere above the hit, the nearest click handler takes the press, as
    // Release sends a click only to the object held in pointerPress.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    data_.pointerPress = Ref<GameObject>(press);
    data_.pointerDrag = Ref<GameObject>(HandlerOf<IDragHandler>(hit));
}

void EventSystem::DragStep() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // The distance is a straight line from the press: a move of (6, 8) is 10 pixels, which
        // just starts a drag at the default threshold.
        if ((data_.position - data_.pressPosition).magnitude() < dragThreshold_) return;
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        GameObject* press = data_.pointerPress.get();
        if (press && press != drag) {
            data_.pointerInside = IsWithin(data_.pointerCurrentRaycast.get(), press);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            // With the press dropped, Release sends this object neither a second up nor a click.
            // An object that takes its own drag keeps the press and gets its up in Release.
            data_.pointerPress.reset();
        }
    }
    // Read again from the handle, since a begin-drag or up handler may have destroyed the object.
    // The first drag event follows in the same step as the begin.
    if (GameObject* d = data_.pointerDrag.get())
        Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* hit) {
    data_.pointerCurrentRaycast = Ref<GameObject>(hit);
    GameObject* press = data_.pointerPress.get();
    if (press) {
        data_.pointerInside = IsWithin(hit, press);
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // A click needs the nearest click handler above the release point to be the pressed
        // object: releasing on a button's label still clicks the button, releasing beside it does
        // not.
        GameObject* clickTarget = HandlerOf<IPointerClickHandler>(hit);
        // The up handler may have destroyed the object, so the pointer is fetched afresh.
        press = data_.pointerPress.get();
        if (press && press == clickTarget && data_.eligibleForClick)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (GameObject* d = data_.pointerDrag.get(); d && data_.dragging)
        Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared last, so the up, click and end-drag handlers still see the press as it was.
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
}

}  // namespace engine
