#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

template <class T>
std::vector<T*> LiveEnabled(std::vector<ObjectId>& ids) {
    Runtime& rt = Runtime::Get();
    std::vector<T*> out;
    std::vector<ObjectId> keep;
    for (ObjectId id : ids) {
        auto* o = static_cast<T*>(rt.Lookup(id));
        if (!o) continue;
        keep.push_back(id);
        if (o->isActiveAndEnabled()) out.push_back(o);
    }
    ids.swap(keep);
    return out;
}

bool Moving(const Rigidbody2D* b) {
    return b && b->isActiveAndEnabled() && b->bodyType() != RigidbodyType2D::Static;
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Boxes that only touch at an edge are apart.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The receivers on one side: the collider's object, then its body's object when that differs.
void CollectHandlers(Collider2D* self, ObjectId bodyId, std::vector<ObjectId>& out) {
    out.clear();
    GameObject* go = self->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    for (Component* c : go->components())
        if (c->As<ITriggerHandler2D>()) out.push_back(c->id());
    auto* body = static_cast<Rigidbody2D*>(Runtime::Get().Lookup(bodyId));
    if (body && body->gameObject() != go && body->gameObject()->activeInHierarchy())
        for (Component* c : body->gameObject()->components())
            if (c->As<ITriggerHandler2D>()) out.push_back(c->id());
}

}  // namespace

Physics2D& Physics2D::Get() {
    Runtime& rt = Runtime::Get();
    auto* p = rt.GetService<Physics2D>();
    if (!p) p = &rt.AddService(std::make_unique<Physics2D>());
    return *p;
}

void Physics2D::Track(Collider2D& c) {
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
    // Bodies keep the order they woke in; each moves only its own object.
    for (Rigidbody2D* b : LiveEnabled<Rigidbody2D>(bodies_)) b->Step(Time::fixedDeltaTime(), gravity_);
}

std::vector<Physics2D::Contact> Physics2D::FindContacts() const {
    struct Entry {
        Collider2D* c;
        Rect box;
        Rigidbody2D* body;
    };
    std::vector<ObjectId> ids = colliders_;
    std::vector<Entry> entries;
    for (Collider2D* c : LiveEnabled<Collider2D>(ids)) {
        Rigidbody2D* b = c->attachedRigidbody();
        entries.push_back({c, c->bounds(), (b && b->isActiveAndEnabled()) ? b : nullptr});
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
        if (l.box.xMin() != r.box.xMin()) return l.box.xMin() < r.box.xMin();
        return l.c->creationIndex() < r.c->creationIndex();
    });
    std::vector<Contact> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (std::size_t j = i + 1; j < entries.size() && entries[j].box.xMin() < a.box.xMax(); ++j) {
            const Entry& b = entries[j];
            if (!a.c->isTrigger() && !b.c->isTrigger()) continue;
            if (!Moving(a.body) && !Moving(b.body)) continue;
            if (a.body && a.body == b.body) continue;
            if (!Overlaps(a.box, b.box)) continue;
            const Entry& lo = a.c->creationIndex() < b.c->creationIndex() ? a : b;
            const Entry& hi = &lo == &a ? b : a;
            out.push_back({lo.c->creationIndex(), hi.c->creationIndex(), lo.c->id(), hi.c->id(),
                           lo.body ? lo.body->id() : ObjectId{}, hi.body ? hi.body->id() : ObjectId{}});
        }
    }
    std::sort(out.begin(), out.end(), [](const Contact& l, const Contact& r) {
        return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB;
    });
    return out;
}

void Physics2D::Step() {
    MoveBodies();
    Runtime& rt = Runtime::Get();
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(), [&rt](ObjectId id) { return !rt.Lookup(id); }),
        colliders_.end());
    std::vector<Contact> now = FindContacts();
    // Merge the two sorted lists: only-new is an enter, both a stay, only-old an exit.
    std::vector<Pending> events;
    auto less = [](const Contact& l, const Contact& r) {
        return l.keyA != r.keyA ? l.keyA < r.keyA : l.keyB < r.keyB;
    };
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && less(contacts_[i], now[j]))) {
            events.push_back({ContactEvent::Exit, contacts_[i++]});
        } else if (i == contacts_.size() || less(now[j], contacts_[i])) {
            events.push_back({ContactEvent::Enter, now[j++]});
        } else {
            events.push_back({ContactEvent::Stay, now[j]});
            ++i;
            ++j;
        }
    }
    contacts_ = std::move(now);
    Deliver(events);
}

void Physics2D::Deliver(const std::vector<Pending>& events) {
    Runtime& rt = Runtime::Get();
    std::vector<ObjectId> handlers;
    for (const Pending& e : events) {
        for (int side = 0; side < 2; ++side) {
            ObjectId selfId = side == 0 ? e.contact.a : e.contact.b;
            ObjectId otherId = side == 0 ? e.contact.b : e.contact.a;
            ObjectId bodyId = side == 0 ? e.contact.bodyA : e.contact.bodyB;
            auto* self = static_cast<Collider2D*>(rt.Lookup(selfId));
            if (!self) continue;
            CollectHandlers(self, bodyId, handlers);
            for (ObjectId hid : handlers) {
                auto* other = static_cast<Collider2D*>(rt.Lookup(otherId));
                auto* comp = static_cast<Component*>(rt.Lookup(hid));
                if (!other || !comp) continue;  // destroyed by an earlier callback
                auto* h = comp->As<ITriggerHandler2D>();
                switch (e.event) {
                    case ContactEvent::Enter:
                        Runtime::SafeCall("OnTriggerEnter2D", comp,
                                          [h, other] { h->OnTriggerEnter2D(other); });
                        break;
                    case ContactEvent::Stay:
                        Runtime::SafeCall("OnTriggerStay2D", comp, [h, other] { h->OnTriggerStay2D(other); });
                        break;
                    case ContactEvent::Exit:
                        Runtime::SafeCall("OnTriggerExit2D", comp, [h, other] { h->OnTriggerExit2D(other); });
                        break;
                }
            }
        }
    }
}

Collider2D* Physics2D::OverlapPoint(Vector2 world, int layerMask) const {
    std::vector<ObjectId> ids = colliders_;
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (Collider2D* c : LiveEnabled<Collider2D>(ids)) {
        int layer = c->gameObject()->layer();
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u)) continue;
        if (!c->OverlapPoint(world)) continue;
        float z = c->transform()->position().z;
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
        Collider2D* hit = OverlapPoint(world.xy(), cam->cullingMask());
        if (!hit) continue;
        std::vector<ObjectId> receivers;
        for (IMouseDownHandler* h : hit->gameObject()->GetComponents<IMouseDownHandler>())
            if (auto* c = dynamic_cast<Component*>(h)) receivers.push_back(c->id());
        for (ObjectId id : receivers) {
            auto* b = dynamic_cast<Behaviour*>(Runtime::Get().Lookup(id));
            if (!b || !b->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<IMouseDownHandler*>(b);
            Runtime::SafeCall("OnMouseDown", b, [h] { h->OnMouseDown(); });
        }
    }
}

}  // namespace engine
