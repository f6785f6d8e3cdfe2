#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
std::vector<std::function<void()>>& staticResets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

namespace detail {
Object* LookupObject(ObjectId id) { return g_current ? g_current->Lookup(id) : nullptr; }
}  // namespace detail

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), random_(config_.seed) {
    if (g_current) throw std::logic_error("a runtime already exists");
    g_current = this;
    slots_.resize(1);  // slot 0 is the empty handle
    scenes_ = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
    // Tear down every object without hooks beyond OnDestroy, children before nothing else holds them.
    std::vector<ObjectId> ids = gameObjects_;
    for (ObjectId id : ids) {
        auto* g = static_cast<GameObject*>(Lookup(id));
        if (g && !g->transform()->parent()) DestroyNow(g);
    }
    for (auto& s : slots_)
        if (s.object) {
            delete s.object;
            s.object = nullptr;
        }
    services_.clear();
    backend_.reset();
    g_current = nullptr;
    for (auto& r : staticResets()) r();
}

Runtime& Runtime::Get() {
    if (!g_current) throw std::logic_error("no engine runtime");
    return *g_current;
}
bool Runtime::Exists() { return g_current != nullptr; }
void Runtime::RegisterStaticReset(std::function<void()> reset) { staticResets().push_back(std::move(reset)); }

void Runtime::SetBackend(std::unique_ptr<Backend> b) { backend_ = std::move(b); }

// ---------------------------------------------------------------- object table

ObjectId Runtime::Register(Object* obj) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].object = obj;
    obj->id_ = {slot, slots_[slot].generation};
    ++liveCount_;
    return obj->id_;
}

void Runtime::FreeObject(Object* obj) {
    ObjectId id = obj->id_;
    if (id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].object == obj) {
        Slot& s = slots_[id.slot];
        s.object = nullptr;
        ++s.generation;
        if (s.generation == 0) s.generation = 1;
        freeSlots_.push_back(id.slot);
        --liveCount_;
        ++deadEntries_;
    }
    delete obj;
}

// Templates stay out of the lists: they are data until Instantiate copies them.
void Runtime::TrackGameObject(GameObject* go) {
    if (!go->isInert()) gameObjects_.push_back(go->id());
}
void Runtime::TrackBehaviour(Behaviour* b) {
    b->seq_ = nextSeq_++;
    if (!b->gameObject()->isInert()) behaviours_.push_back(b->id());
}

void Runtime::SetBehaviourLive(Behaviour& b, bool live) {
    if (b.listed_ == live) return;
    b.listed_ = live;
    // Hooks are called only once Start has run; until then it waits in the start list.
    if (b.started_) {
        FollowHooks(b, live);
    } else if (live) {
        starts_.Add(b.seq_, b.id());
    } else {
        starts_.Remove(b.seq_, b.id());
    }
    for (auto& s : services_) s->OnBehaviourLive(b, live);
}

void Runtime::BehaviourStarted(Behaviour& b) {
    if (b.listed_) FollowHooks(b, true);
}

void Runtime::UnlistBehaviour(Behaviour& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    if (b.started_) {
        FollowHooks(b, false);
    } else {
        starts_.Remove(b.seq_, b.id());
    }
}

void Runtime::FollowHooks(Behaviour& b, bool listed) {
    const std::uint8_t hooks = b.frameHooks_;
    auto follow = [&](HookList& list, bool wanted) {
        if (!wanted) return;
        if (listed)
            list.Add(b.seq_, &b);
        else
            list.Remove(b.seq_, &b);
    };
    follow(fixedUpdates_, hooks & kHookFixedUpdate);
    follow(updates_, hooks & kHookUpdate);
    follow(lateUpdates_, hooks & kHookLateUpdate);
}

std::vector<GameObject*> Runtime::AllGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(gameObjects_.size());
    for (ObjectId id : gameObjects_)
        if (Object* o = Lookup(id)) out.push_back(static_cast<GameObject*>(o));
    return out;
}

std::vector<Behaviour*> Runtime::AllBehaviours() const {
    std::vector<Behaviour*> out;
    out.reserve(behaviours_.size());
    for (ObjectId id : behaviours_)
        if (Object* o = Lookup(id)) out.push_back(static_cast<Behaviour*>(o));
    return out;
}

void Runtime::Compact() {
    if (deadEntries_ < 64 || deadEntries_ * 4 < gameObjects_.size() + behaviours_.size()) return;
    auto dead = [this](ObjectId id) { return Lookup(id) == nullptr; };
    gameObjects_.erase(std::remove_if(gameObjects_.begin(), gameObjects_.end(), dead), gameObjects_.end());
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    deadEntries_ = 0;
}

void Runtime::QueueDestroy(Object* obj) {
    if (!obj || !Lookup(obj->id())) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Errorf("Cannot destroy the transform of '{}'; destroy its object instead", t->gameObject()->name());
        return;
    }
    obj->destroyPending_ = true;
    destroyQueue_.push_back(obj->id());
}

void Runtime::QueueDestroyAfter(Object* obj, std::int64_t micros) {
    if (!obj || !Lookup(obj->id())) return;
    if (micros <= 0) return QueueDestroy(obj);
    delayedDestroys_.push_back({obj->id(), time_.timeMicros + micros});
}

void Runtime::NotifyBehaviourStopped(Behaviour& b) {
    for (auto& s : services_) s->OnBehaviourStopped(b);
}

void Runtime::DestroyComponent(Component* c) {
    c->destroying_ = true;
    const ObjectId id = c->id();
    if (auto* b = c->As<Behaviour>()) {
        // A hook may destroy the whole object at once, which frees this component with it.
        if (b->live_) b->RunDisable();
        if (!Lookup(id)) return;
        NotifyBehaviourStopped(*b);
        b->RunDestroy();
        if (!Lookup(id)) return;
    }
    for (auto& s : services_) s->OnObjectDestroyed(*c);
    if (c->gameObject_) c->gameObject_->RemoveComponent(c);
    FreeObject(c);
}

// Destruction in three walks. The tree is marked first, so while its hooks run nothing can be made,
// copied or moved under it and a nested destroy of any part of it does nothing. The hooks then
// walk the tree as it stands when they reach each object, by handle: a child a hook moves out
// (a pooled effect going back to its pool) has left the tree and lives on. Last, the objects still
// in the tree are freed, children before parents; no hook runs during that walk.
void Runtime::DestroyGameObjectTree(GameObject* root) {
    root->destroyRoot_ = true;
    root->VisitTree(true, [](const GameObject& g) {
        auto& m = const_cast<GameObject&>(g);
        m.destroying_ = true;
        m.destroyPending_ = true;
        return true;
    });
    const ObjectId rootId = root->id();
    RunExitHooks(rootId, {}, false);
    RunExitHooks(rootId, {}, true);
    root = static_cast<GameObject*>(Lookup(rootId));
    if (!root) return;
    if (Transform* parent = root->transform_->parent_) {
        auto& sib = parent->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root->transform_), sib.end());
        root->transform_->parent_ = nullptr;
    }
    FreeTree(root);
}

// Self first, then the children it has once its own hooks are done. `parent` is the object the walk
// came from: a child that moved away meanwhile is not ours to run.
void Runtime::RunExitHooks(ObjectId id, ObjectId parent, bool destroyPass) {
    auto* g = static_cast<GameObject*>(Lookup(id));
    if (!g || !g->destroying_) return;
    if (!parent.empty() && (!g->transform_->parent_ || g->transform_->parent_->gameObject()->id() != parent))
        return;
    if (!destroyPass) g->activeInHierarchy_ = false;
    std::vector<ObjectId> comps;
    comps.reserve(g->components_.size());
    for (Component* c : g->components_) comps.push_back(c->id());
    for (ObjectId cid : comps) {
        auto* b = dynamic_cast<Behaviour*>(Lookup(cid));
        if (!b) continue;
        if (destroyPass) {
            b->RunDestroy();
        } else {
            if (b->live_) b->RunDisable();
            if (Lookup(cid)) NotifyBehaviourStopped(*b);
        }
        g = static_cast<GameObject*>(Lookup(id));
        if (!g || !g->destroying_) return;  // moved out of the tree by the hook
    }
    std::vector<ObjectId> kids;
    kids.reserve(g->transform_->children_.size());
    for (Transform* t : g->transform_->children_) kids.push_back(t->gameObject()->id());
    for (ObjectId kid : kids) RunExitHooks(kid, id, destroyPass);
}

void Runtime::FreeTree(GameObject* g) {
    const std::vector<Transform*>& kids = g->transform_->children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) FreeTree((*it)->gameObject());
    for (auto& s : services_) s->OnObjectDestroyed(*g);
    std::vector<Component*> comps = g->components_;
    for (auto cit = comps.rbegin(); cit != comps.rend(); ++cit) {
        for (auto& s : services_) s->OnObjectDestroyed(**cit);
        FreeObject(*cit);
    }
    g->components_.clear();
    g->transform_ = nullptr;
    FreeObject(g);
}

void Runtime::DestroyNow(Object* obj) {
    if (!obj || !Lookup(obj->id())) return;
    if (obj->destroying_) return;  // already on its way out: its own destruction frees it
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        DestroyGameObjectTree(g);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Errorf("Cannot destroy the transform of '{}'; destroy its object instead", t->gameObject()->name());
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->gameObject_ && c->gameObject_->destroying_) return;  // goes with its object
        DestroyComponent(c);
    } else {
        for (auto& s : services_) s->OnObjectDestroyed(*obj);
        FreeObject(obj);
    }
}

void Runtime::FlushDestroyed() {
    if (!delayedDestroys_.empty()) {
        std::vector<Delayed> keep;
        for (auto& d : delayedDestroys_) {
            if (d.dueMicros <= time_.timeMicros) {
                if (Object* o = Lookup(d.id)) QueueDestroy(o);
            } else {
                keep.push_back(d);
            }
        }
        delayedDestroys_.swap(keep);
    }
    // An OnDestroy may destroy more: loop until nothing is queued.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch)
            if (Object* o = Lookup(id)) DestroyNow(o);
    }
    for (auto& s : services_) s->OnDestructionFlushed();
}

Runtime::RunningAs::RunningAs(ObjectId who)
    : rt_(g_current), saved_(g_current ? g_current->running_ : ObjectId{}) {
    if (rt_) rt_->running_ = who;
}

Runtime::RunningAs::~RunningAs() {
    if (rt_) rt_->running_ = saved_;
}

void Runtime::SafeCall(const char* where, const Object* who, const std::function<void()>& fn) {
    RunningAs running(who);
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exceptionf("Exception in {} of '{}': {}", where, who ? who->name() : std::string("?"), e.what());
    } catch (...) {
        Log::Exceptionf("Unknown exception in {} of '{}'", where, who ? who->name() : std::string("?"));
    }
}

// ---------------------------------------------------------------- application events

namespace {
template <class F>
void ForActiveBehaviours(Runtime& rt, const char* where, F&& f) {
    std::vector<ObjectId> ids = rt.behaviourIds();
    for (ObjectId id : ids) {
        auto* b = static_cast<Behaviour*>(rt.Lookup(id));
        if (!b) continue;
        if (!b->isActiveAndEnabled() || b->gameObject()->isInert()) continue;
        Runtime::SafeCall(where, b, [&] { f(*b); });
    }
}
}  // namespace

void Runtime::BroadcastApplicationPause(bool paused) {
    ForActiveBehaviours(*this, "OnApplicationPause", [&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void Runtime::BroadcastApplicationFocus(bool focused) {
    ForActiveBehaviours(*this, "OnApplicationFocus", [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void Runtime::BroadcastApplicationQuit() {
    ForActiveBehaviours(*this, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}
void Runtime::BroadcastLowMemory() {
    ForActiveBehaviours(*this, "OnLowMemory", [](Behaviour& b) { b.OnLowMemory(); });
}

}  // namespace engine
