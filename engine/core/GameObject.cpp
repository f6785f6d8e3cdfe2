/*
 * Builds game objects around their transform, attaches components, carries activity changes down
 * the tree, and delivers messages and lookups by name or tag. Attach and PropagateActive share the
 * work of running Awake and OnEnable: the first for a component added to an active object, the
 * second when an object becomes active later. Hooks can destroy or deactivate what is being worked
 * on, so these paths hold ObjectIds and look them up again after a hook instead of trusting
 * pointers.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Make(std::move(name), parent, parent && parent->inert_, new Transform());
}

GameObject* GameObject::CreateInert(std::string name, GameObject* parent) {
    return Make(std::move(name), parent, true, new Transform());
}

// Takes over the transform: it is deleted when the parent refuses the child, and otherwise
// registered with the runtime as the object's first component. Callers must expect nullptr under a
// parent that is being destroyed.
GameObject* GameObject::Make(std::string name, GameObject* parent, bool inert, Transform* transform) {
    Runtime& rt = Runtime::Get();
    if (parent && !parent->AcceptsChild("GameObject creation", name)) {
        delete transform;
        return nullptr;
    }
    auto* g = new GameObject();
    g->setName(std::move(name));
    g->inert_ = inert;
    rt.Register(g);
    rt.TrackGameObject(g);
    g->transform_ = transform;
    transform->setName(g->name());
    transform->gameObject_ = g;
    rt.Register(transform);
    g->components_.push_back(transform);
    if (parent) {
        transform->parent_ = parent->transform_;
        parent->transform_->children_.push_back(transform);
        g->sceneHandle_ = parent->sceneHandle_;
        // A child of an inactive parent starts inactive in the hierarchy, though its own
        // activeSelf_ is not touched.
        g->activeInHierarchy_ = parent->activeInHierarchy_ && !inert;
    } else {
        g->sceneHandle_ = rt.scenes().currentHandle();
        g->activeInHierarchy_ = !inert;
    }
    return g;
}

GameObject::~GameObject() = default;

bool GameObject::AcceptsChild(std::string_view call, std::string_view child) const {
    if (!destroying_) return true;
    Log::Errorf("{}: '{}' not put under '{}', which is being destroyed", call, child, name());
    return false;
}

// Clears both destruction marks through the whole tree, inactive objects included. Until then
// AcceptsChild refuses new children and PropagateActive keeps the objects inactive.
void GameObject::LeaveDestruction() {
    VisitTree(true, [](const GameObject& g) {
        auto& m = const_cast<GameObject&>(g);
        m.destroying_ = false;
        m.destroyPending_ = false;
        return true;
    });
}

// Returns false when the component did not survive its own Awake or OnEnable; the pointer must not
// be used then. On an inactive or inert object no hook runs here, and Awake waits for
// PropagateActive.
bool GameObject::Attach(Component* c) {
    Runtime& rt = Runtime::Get();
    c->gameObject_ = this;
    c->setName(name());
    rt.Register(c);
    components_.push_back(c);
    type_index::MarkAppeared(c->concreteTypeNumber());
    auto* b = c->As<Behaviour>();
    if (!b) return true;
    rt.TrackBehaviour(b);
    if (activeInHierarchy_ && !inert_) {
        // Taken before Awake, because afterwards neither b nor this may be read until a lookup has
        // confirmed it still exists.
        const ObjectId self = id_, bid = b->id();
        b->RunAwake();
        // Awake may have destroyed the behaviour or this object at once, or deactivated it.
        if (!rt.Lookup(bid)) return false;
        if (!rt.Lookup(self)) return false;
        // An Awake that switches the object off and on again has already been enabled by
        // PropagateActive; the live_ test prevents a second OnEnable.
        if (b->enabled_ && activeInHierarchy_ && !b->live_) b->RunEnable();
        return rt.Lookup(bid) != nullptr;
    }
    return true;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
    Component* raw = c.release();
    return Attach(raw) ? raw : nullptr;
}

// Drops the pointer from the list and nothing more: no hook runs and the component is not freed.
void GameObject::RemoveComponent(Component* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // An inert object just records the wish; no activity is recomputed and no hook runs.
    if (inert_) return;
    PropagateActive();
}

// Recomputes activeInHierarchy through the tree and runs the hooks of what changed, self first.
void GameObject::PropagateActive() {
    Runtime& rt = Runtime::Get();
    bool parentActive = transform_->parent_ ? transform_->parent_->gameObject()->activeInHierarchy_ : true;
    // A tree being destroyed stays inactive whatever its hooks ask for.
    bool now = parentActive && activeSelf_ && !inert_ && !destroying_;
    const ObjectId self = id_;
    if (now != activeInHierarchy_) {
        // Set before the hooks run: a component that a hook adds is then woken by Attach, and
        // since it is not in the list of ids taken below, it is not woken twice.
        activeInHierarchy_ = now;
        std::vector<ObjectId> comps;
        for (Component* c : components_) {
            comps.push_back(c->id());
            if (now) type_index::MarkAppeared(c->concreteTypeNumber());
        }
        for (ObjectId id : comps) {
            auto* c = static_cast<Component*>(rt.Lookup(id));
            Behaviour* b = c ? c->As<Behaviour>() : nullptr;
            if (!b) continue;
            if (now) {
                // Leaves the loop but not the method, so the children are still recomputed against
                // the current state.
                if (!activeInHierarchy_) break;  // a hook turned us off again
                if (!b->awakeCalled_) b->RunAwake();
                if (!rt.Lookup(self)) return;  // destroyed at once by the hook
                if (rt.Lookup(id) && b->enabled_ && activeInHierarchy_ && !b->live_) b->RunEnable();
            } else {
                if (b->live_) b->RunDisable();
                // Reached for disabled behaviours as well, which were not live and got no
                // OnDisable. The lookup is needed because OnDisable may have destroyed b.
                if (rt.Lookup(id)) rt.NotifyBehaviourStopped(*b);
            }
            if (!rt.Lookup(self)) return;
        }
    }
    // Children are visited even when this object did not change; one whose own state comes out the
    // same runs no hooks. Ids are copied first because a child's hooks may destroy or move its
    // siblings.
    std::vector<ObjectId> kids;
    for (Transform* t : transform_->children_) kids.push_back(t->gameObject()->id());
    for (ObjectId id : kids)
        if (auto* g = static_cast<GameObject*>(rt.Lookup(id))) g->PropagateActive();
}

void GameObject::SendMessage(std::string_view method, const Variant& arg) {
    Runtime& rt = Runtime::Get();
    // The ids are a snapshot, so a handler may add or remove components; those added meanwhile
    // miss this message.
    std::vector<ObjectId> comps;
    for (Component* c : components_) comps.push_back(c->id());
    for (ObjectId id : comps) {
        auto* c = static_cast<Component*>(rt.Lookup(id));
        if (!c) continue;
        // The result is dropped, so a method name that no component knows passes silently.
        Runtime::SafeCall("SendMessage", c, [&] { c->ReceiveMessage(method, arg); });
    }
}

void GameObject::BroadcastMessage(std::string_view method, const Variant& arg, bool includeInactive) {
    // The tree is gathered before anything is sent, as handlers may reshape it; a Ref to an object
    // destroyed on the way yields null and is skipped.
    std::vector<Ref<GameObject>> tree;
    VisitTree(includeInactive, [&](const GameObject& g) {
        tree.emplace_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (auto& r : tree)
        if (GameObject* g = r.get()) g->SendMessage(method, arg);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    std::string_view first = nameOrPath;
    std::string_view rest;
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // "/World/Player/Hand" splits into first "World" and rest "Player/Hand"; "/World" leaves rest
    // empty and asks for the root itself.
    if (isPath) {
        if (!first.empty() && first.front() == '/') first.remove_prefix(1);
        auto slash = first.find('/');
        rest = slash == std::string_view::npos ? std::string_view{} : first.substr(slash + 1);
        first = first.substr(0, slash);
    }
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->inert_ || !g->activeInHierarchy_) continue;
        if (isPath) {
            // A path must begin at a root object, whereas a plain name matches at any depth.
            if (g->transform_->parent_ || g->name() != first) continue;
            if (rest.empty()) return g;
            Transform* t = g->transform_->Find(rest);
            // If the path fails or ends at an inactive object, the search goes on with the next
            // root of the same name.
            if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        } else if (g->name() == nameOrPath) {
            return g;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (!g->inert_ && g->activeInHierarchy_ && g->tag_ == tag) return g;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (!g->inert_ && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
    return out;
}

// ---------------------------------------------------------------- Object statics

void Object::Destroy(Object* obj) {
    // Null, or a call when no runtime exists, does nothing; the same holds for the two variants
    // below.
    if (obj && Runtime::Exists()) Runtime::Get().QueueDestroy(obj);
}
void Object::Destroy(Object* obj, float seconds) {
    if (obj && Runtime::Exists()) Runtime::Get().QueueDestroyAfter(obj, Time::ToMicros(seconds));
}
void Object::DestroyImmediate(Object* obj) {
    // Unlike the queued forms, this can free the object within the call, which is why code that
    // runs hooks looks ids up again.
    if (obj && Runtime::Exists()) Runtime::Get().DestroyNow(obj);
}

}  // namespace engine
