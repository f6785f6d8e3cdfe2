/*
 * Runs the trigger simulation in the physics phase and turns pointer presses into calls on
 * colliders in the pointer phase. A step moves the bodies, sweeps the colliders' boxes for
 * touching pairs, merges these with the previous step's pairs into events, and calls the handlers
 * last. Colliders and bodies register themselves and are held by id, so each use looks the id up
 * again and skips what has been freed. The raw pointers in the working arrays are used only before
 * that step's handlers run.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeIndex.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

/// Drops the ids of freed objects in place.
void DropFreed(std::vector<ObjectId>& ids) {
    Runtime& rt = Runtime::Get();
    // remove_if keeps the survivors in their order, which MoveBodies needs for its fixed order of
    // waking.
    ids.erase(std::remove_if(ids.begin(), ids.end(), [&rt](ObjectId id) { return !rt.Lookup(id); }),
              ids.end());
}

// A missing, disabled or static body does not count as moving; a kinematic one does, even while
// its velocity is zero.
bool Moving(const Rigidbody2D* b) {
    return b && b->isActiveAndEnabled() && b->bodyType() != RigidbodyType2D::Static;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Boxes that only touch at an edge are apart.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// The receivers on one side: the collider's object, then its body's object when that differs.
// Learnt again only when a component may have come (the type index's appearance clock moved) or
// the body changed; one that went is destroyed, and its id no longer looks up.
void Physics2D::RefreshHandlers(Collider2D& self, Rigidbody2D* body) {
    GameObject* go = self.gameObject();
    GameObject* bodyGo = body && body->gameObject() != go ? body->gameObject() : nullptr;
    // The id stays empty when the body shares the collider's object, because its handlers are
    // already among the collider's own. Gaining or losing such a body therefore does not make the
    // cached list stale.
    const ObjectId bodyId = bodyGo ? body->id() : ObjectId{};
    const std::uint64_t clock = type_index::AppearanceClock();
    if (self.handlersKnown_ && self.handlersClock_ == clock && self.handlersBody_ == bodyId) return;
    self.handlers_.clear();
    auto collect = [&self](const GameObject& g) {
        for (Component* c : g.components())
            if (c->As<ITriggerHandler2D>()) self.handlers_.push_back(c->id());
    };
    collect(*go);
    // The object's own handlers come first, so Deliver can cut the list at this count when the
    // body's object must not hear the contact.
    self.ownHandlers_ = self.handlers_.size();
    if (bodyGo) collect(*bodyGo);
    self.handlersKnown_ = true;
    self.handlersClock_ = clock;
    self.handlersBody_ = bodyId;
}

Physics2D& Physics2D::Get() {
    Runtime& rt = Runtime::Get();
    auto* p = rt.GetService<Physics2D>();
    if (!p) p = &rt.AddService(std::make_unique<Physics2D>());
    return *p;
}

void Physics2D::Track(Collider2D& c) {
    // A repeated call adds nothing, so no collider is entered twice in a sweep and paired with
    // itself.
    if (std::find(colliders_.begin(), colliders_.end(), c.id()) == colliders_.end())
        colliders_.push_back(c.id());
}

void Physics2D::Track(Rigidbody2D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), b.id()) == bodies_.end()) bodies_.push_back(b.id());
}

void Physics2D::OnPhase(Phase p) {
    if (p == Phase::Physics)
        Step();
    else if (p == Phase::PointerWorld)
        HandlePointer();
}

void Physics2D::MoveBodies() {
    // Bodies keep the order they woke in; each moves only its own object. The list is taken first:
    // a body's step runs no game code, but keep the order fixed whatever it does.
    DropFreed(bodies_);
    Runtime& rt = Runtime::Get();
    moving_.clear();
    for (ObjectId id : bodies_) {
        // The cast relies on Track being the only place that adds ids to this list, and on its
        // taking a Rigidbody2D.
        auto* b = static_cast<Rigidbody2D*>(rt.Lookup(id));
        if (b && b->isActiveAndEnabled()) moving_.push_back(b);
    }
    for (Rigidbody2D* b : moving_) b->Step(Time::fixedDeltaTime(), gravity_);
}

void Physics2D::FindContacts() {
    Runtime& rt = Runtime::Get();
    entries_.clear();
    for (ObjectId id : colliders_) {
        auto* c = static_cast<Collider2D*>(rt.Lookup(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        Rigidbody2D* b = c->attachedRigidbody();
        // A disabled body is stored as null: it cannot make a pair count as moving, and its id is
        // left out of the contact, so handlers on a parent body's object are not reached.
        entries_.push_back({c, c->bounds(), (b && b->isActiveAndEnabled()) ? b : nullptr});
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& l, const Entry& r) {
        // The creation index settles equal left edges, so the sweep order does not depend on how
        // the sort treats ties.
        if (l.box.xMin() != r.box.xMin()) return l.box.xMin() < r.box.xMin();
        return l.c->creationIndex() < r.c->creationIndex();
    });
    found_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        // Entries are sorted by left edge, so the first box that starts at or past the right edge
        // of a ends the scan. With a from 0 to 2, boxes starting at 0.5 and 1.9 are tested and one
        // starting at 2 stops the loop.
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].box.xMin() < a.box.xMax(); ++j) {
            const Entry& b = entries_[j];
            if (!a.c->isTrigger() && !b.c->isTrigger()) continue;
            if (!Moving(a.body) && !Moving(b.body)) continue;
            if (a.body && a.body == b.body) continue;
            if (!Overlaps(a.box, b.box)) continue;
            // The earlier collider becomes side a whichever one the sweep met first. A pair thus
            // has the same key in every step, which lets Step recognise it.
            const Entry& lo = a.c->creationIndex() < b.c->creationIndex() ? a : b;
            const Entry& hi = &lo == &a ? b : a;
            found_.push_back({lo.c->creationIndex(), hi.c->creationIndex(), lo.c->id(), hi.c->id(),
                              lo.body ? lo.body->id() : ObjectId{}, hi.body ? hi.body->id() : ObjectId{}});
        }
    }
    // The sweep finds pairs by position; the merge in Step and the delivery order both need them
    // by key.
    std::sort(found_.begin(), found_.end(), [](const Contact& l, const Contact& r) {
        return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB;
    });
}

void Physics2D::Step() {
    MoveBodies();
    DropFreed(colliders_);
    FindContacts();
    // Merge the two sorted lists: only-new is an enter, both a stay, only-old an exit.
    events_.clear();
    // This must stay the same ordering that FindContacts sorts by, or the merge would report kept
    // pairs as exits and enters.
    auto less = [](const Contact& l, const Contact& r) {
        return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB;
    };
    // With old keys (1,2), (1,5) and new keys (1,2), (3,4), the loop gives a stay for (1,2), an
    // exit for (1,5) and an enter for (3,4).
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        // The tests for a used-up list stand before the comparisons, which would otherwise index
        // past its end.
        if (j == found_.size() || (i < contacts_.size() && less(contacts_[i], found_[j]))) {
            events_.push_back({ContactEvent::Exit, contacts_[i++]});
        } else if (i == contacts_.size() || less(found_[j], contacts_[i])) {
            events_.push_back({ContactEvent::Enter, found_[j++]});
        } else {
            // A stay takes the new record and so carries this step's body ids; an exit has only
            // the old record, with the bodies from the last step in which the pair touched.
            events_.push_back({ContactEvent::Stay, found_[j]});
            ++i;
            ++j;
        }
    }
    // Swapped before the handlers run, so this step's pairs are already the baseline for the next
    // comparison; found_ takes over the old buffer for reuse.
    contacts_.swap(found_);
    Deliver();
}

void Physics2D::Deliver() {
    Runtime& rt = Runtime::Get();
    // A callback may add or remove handlers: each side's list is checked again before its calls.
    for (std::size_t e = 0; e < events_.size(); ++e) {
        const Pending ev = events_[e];
        for (int side = 0; side < 2; ++side) {
            const ObjectId selfId = side == 0 ? ev.contact.a : ev.contact.b;
            const ObjectId otherId = side == 0 ? ev.contact.b : ev.contact.a;
            const ObjectId bodyId = side == 0 ? ev.contact.bodyA : ev.contact.bodyB;
            auto* self = static_cast<Collider2D*>(rt.Lookup(selfId));
            if (!self) continue;
            GameObject* go = self->gameObject();
            // Only the object's activity counts here, not whether the collider is enabled: a
            // collider disabled since the last step still hears its exit, while one on a
            // deactivated object does not. The other side is judged separately and can still hear
            // it.
            if (!go || !go->activeInHierarchy()) continue;
            auto* body = static_cast<Rigidbody2D*>(rt.Lookup(bodyId));
            RefreshHandlers(*self, body);
            const bool bodyActive =
                body && body->gameObject() != go && body->gameObject()->activeInHierarchy();
            // Taken before the calls: what a handler adds hears the next event, as before.
            const std::size_t count = bodyActive ? self->handlers_.size() : self->ownHandlers_;
            handlerIds_.assign(self->handlers_.begin(),
                               self->handlers_.begin() + static_cast<std::ptrdiff_t>(count));
            for (std::size_t h = 0; h < handlerIds_.size(); ++h) {
                auto* other = static_cast<Collider2D*>(rt.Lookup(otherId));
                auto* comp = static_cast<Component*>(rt.Lookup(handlerIds_[h]));
                if (!other || !comp) continue;  // destroyed by an earlier callback
                auto* handler = comp->As<ITriggerHandler2D>();
                switch (ev.event) {
                    case ContactEvent::Enter:
                        Runtime::SafeCall("OnTriggerEnter2D", comp,
                                          [handler, other] { handler->OnTriggerEnter2D(other); });
                        break;
                    case ContactEvent::Stay:
                        Runtime::SafeCall("OnTriggerStay2D", comp,
                                          [handler, other] { handler->OnTriggerStay2D(other); });
                        break;
                    case ContactEvent::Exit:
                        Runtime::SafeCall("OnTriggerExit2D", comp,
                                          [handler, other] { handler->OnTriggerExit2D(other); });
                        break;
                }
            }
        }
    }
}

Collider2D* Physics2D::OverlapPoint(Vector2 world, int layerMask) const {
    Runtime& rt = Runtime::Get();
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (ObjectId id : colliders_) {
        auto* c = static_cast<Collider2D*>(rt.Lookup(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        int layer = c->gameObject()->layer();
        // Layers outside 0 to 31 are refused first, since shifting by them would be undefined. The
        // default mask of -1 becomes all bits set and accepts every layer in range; a mask of 5
        // accepts layers 0 and 2.
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        if (!c->OverlapPoint(world)) continue;
        float z = c->transform()->position().z;
        // A smaller z wins regardless of list order; at equal z, creation index 7 beats index 4.
        if (!best || z < bestZ || (z == bestZ && c->creationIndex() > best->creationIndex())) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

void Physics2D::HandlePointer() {
    auto* input = Runtime::Get().GetService<InputState>();
    if (!input) return;
    for (const PointerEvent& ev : input->pointerEvents()) {
        if (ev.action != PointerAction::Down) continue;
        Camera* cam = Camera::main();
        if (!cam) return;  // nothing of the world is on screen to press
        Vector3 world = cam->ScreenToWorldPoint({ev.screenPosition.x, ev.screenPosition.y, 0.0f});
        // The camera's culling mask limits the search, so a collider on a layer this camera leaves
        // out neither takes the press nor blocks one behind it.
        Collider2D* hit = OverlapPoint(world.xy(), cam->cullingMask());
        if (!hit) continue;
        // Ids are gathered before the first call because a handler may destroy the object or other
        // receivers; each id is looked up again just before its turn.
        std::vector<ObjectId> receivers;
        for (IMouseDownHandler* h : hit->gameObject()->GetComponents<IMouseDownHandler>())
            if (auto* c = dynamic_cast<Component*>(h)) receivers.push_back(c->id());
        for (ObjectId id : receivers) {
            auto* b = dynamic_cast<Behaviour*>(Runtime::Get().Lookup(id));
            // Unlike trigger contacts, a press skips disabled behaviours, including one that an
            // earlier receiver of the same press has just disabled.
            if (!b || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<IMouseDownHandler*>(b);
            Runtime::SafeCall("OnMouseDown", b, [h] { h->OnMouseDown(); });
        }
    }
}

}  // namespace engine
