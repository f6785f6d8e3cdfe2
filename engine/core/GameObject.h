#pragma once
// A named node of the scene: tag, layer, active flag, a transform and components. Objects are
// owned by the runtime; hold them by Ref, never by raw pointer past the current call.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    /// Makes a live, active object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Makes an object whose transform is of type T (a RectTransform for UI).
    template <class T>
    static GameObject* CreateWith(std::string name, GameObject* parent = nullptr);
    /// Makes an inert object for a template: it runs no hooks and no finder sees it.
    static GameObject* CreateInert(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    /// True for template trees: they are data, not part of the running game.
    bool isInert() const { return inert_; }
    /// True while its destruction runs the hooks of its tree, until it is freed.
    bool beingDestroyed() const { return destroying_; }
    /// False, with one log line, when `child` may not be put under this object by `call` now
    /// (its tree is being destroyed: what went under it would be freed with it).
    bool AcceptsChild(std::string_view call, std::string_view child) const;

    Transform* transform() const { return transform_; }
    int sceneHandle() const { return sceneHandle_; }

    /// Adds a component; Awake and OnEnable of an active one run before this returns. Null when
    /// its Awake destroyed it (or this object) at once: the pointer would dangle.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto* c = new T(std::forward<A>(args)...);
        detail::MarkFrameHooks(c);
        return Attach(c) ? c : nullptr;
    }
    /// Adds an already-made component (the registry and the copier use it); null as above.
    Component* AddComponentInstance(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (Component* c : components_)
            if (T* t = c->As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (T* t = c->As<T>()) out.push_back(t);
        return out;
    }
    /// Depth-first, self first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& g) {
            for (Component* c : g.components_)
                if (T* t = c->As<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// Self, then each parent in turn.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<Component*>& components() const { return components_; }

    /// Sends a message by name to every component of this object that handles it.
    void SendMessage(std::string_view method, const Variant& arg = {});
    /// Sends it to this object and every descendant.
    void BroadcastMessage(std::string_view method, const Variant& arg = {}, bool includeInactive = false);

    /// An active object by name, or by path "A/B" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// Walks this tree depth-first, self first; fn returns false to stop.
    template <class F>
    void VisitTree(bool includeInactive, F&& fn) const {
        VisitImpl(this, includeInactive, fn);
    }

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneManager;
    GameObject() = default;
    static GameObject* Make(std::string name, GameObject* parent, bool inert, Transform* transform);
    /// False when the component no longer exists once its Awake has run.
    bool Attach(Component* c);
    void RemoveComponent(Component* c);
    void PropagateActive();
    /// Takes this subtree out of the destruction it was marked for (it was moved out of the tree).
    void LeaveDestruction();
    template <class F>
    static bool VisitImpl(const GameObject* g, bool includeInactive, F& fn) {
        if (!includeInactive && !g->activeInHierarchy_ && !g->inert_) return true;
        if (!fn(*g)) return false;
        for (Transform* ch : g->transform_->children())
            if (!VisitImpl(ch->gameObject(), includeInactive, fn)) return false;
        return true;
    }

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inert_ = false;
    bool destroyRoot_ = false;  // the object a destruction was asked for: moving it saves nothing
    int sceneHandle_ = 0;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
};

template <class T>
GameObject* GameObject::CreateWith(std::string name, GameObject* parent) {
    static_assert(std::is_base_of_v<Transform, T>);
    return Make(std::move(name), parent, parent && parent->inert_, new T());
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Component's forwarding helpers.
template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr; }

/// The first object of type T on an active object (derived types too; the component's own
/// enabled flag does not matter), or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->isInert() || (!includeInactive && !g->activeInHierarchy())) continue;
        if (T* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}
/// Every object of type T on active objects, in creation order of their objects.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : Runtime::Get().AllGameObjects()) {
        if (g->isInert() || (!includeInactive && !g->activeInHierarchy())) continue;
        for (T* c : g->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
