#pragma once
// Components and behaviours. A behaviour gets its hooks from the loop while it is enabled and its
// object is active in the hierarchy: Awake once when the object first becomes active, OnEnable
// each time it becomes enabled and active, Start once before its first Update, then OnDisable and
// OnDestroy on the way out. Exceptions escaping a hook are logged and end only that call.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeIndex.h"
#include "engine/core/Variant.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Handles a message sent by name; returns true when this component knows the name.
    /// The default asks the component registry for a registered method.
    virtual bool ReceiveMessage(std::string_view method, const Variant& arg);

    /// The component's registered type name (empty when it has none).
    virtual std::string_view typeName() const { return {}; }

    /// The dense number of this component's dynamic type (engine/core/TypeIndex.h). While a
    /// constructor or destructor runs it is that of the class being built or torn down, as
    /// dynamic_cast sees it.
    int concreteTypeNumber() const {
        const std::type_info& now = typeid(*this);
        if (&now != numberedType_) {
            numberedType_ = &now;
            typeNumber_ = type_index::NumberOf(now);
        }
        return typeNumber_;
    }
    /// This component as a T (a class or interface it derives from), or nullptr.
    template <class T>
    T* As();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    mutable const std::type_info* numberedType_ = nullptr;
    mutable int typeNumber_ = -1;
};

template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<T, Component>) {
        return this;
    } else {
        const auto number = static_cast<std::size_t>(concreteTypeNumber());
        std::vector<std::ptrdiff_t>& answers = type_index::AnswersFor<T>();
        if (number >= answers.size()) answers.resize(number + 1, type_index::kUnknown);
        std::ptrdiff_t offset = answers[number];
        if (offset == type_index::kUnknown) {
            T* t = dynamic_cast<T*>(this);
            offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this) : type_index::kNotA;
            answers[number] = offset;
        }
        if (offset == type_index::kNotA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
    }
}

/// The per-frame hooks; the loop keeps a behaviour only in the lists of those its type overrides.
enum FrameHook : std::uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kAllFrameHooks = 7
};

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    bool awakeCalled() const { return awakeCalled_; }
    bool started() const { return started_; }
    /// The frame hooks this behaviour's type overrides (all of them when it was made untyped).
    std::uint8_t frameHooks() const { return frameHooks_; }
    void setFrameHooks(std::uint8_t hooks) { frameHooks_ = hooks; }
    /// Behaviours are numbered as they are added; lists of them keep this order.
    std::uint64_t creationNumber() const { return seq_; }

    // Routines (engine/routine/Routine.h); they stop when the object is deactivated or destroyed.
    /// Starts a routine owned by this behaviour; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine r);
    /// Starts the routine registered under `name` for this class (RegisterRoutine).
    RoutineHandle StartRoutine(std::string_view name, const Variant& arg = {});
    /// Stops a routine this behaviour started.
    void StopRoutine(const RoutineHandle& h);
    /// Stops every routine this behaviour started by that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Runtime;
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunDestroy();

    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool inAwake_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool destroyHookRan_ = false;
    bool listed_ = false;  // in the loop's per-hook lists
    std::uint8_t frameHooks_ = kAllFrameHooks;
    std::uint64_t seq_ = 0;  // creation number: the lists keep creation order
};

namespace detail {
// A hook's member pointer names Behaviour's own when no class between overrides it; a
// redeclaration that is not public is an override too.
#define ENGINE_OVERRIDES_HOOK(T, hook)                                         \
    [] {                                                                       \
        if constexpr (requires { &T::hook; })                                  \
            return !std::is_same_v<decltype(&T::hook), void (Behaviour::*)()>; \
        else                                                                   \
            return true;                                                       \
    }()
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        return static_cast<std::uint8_t>((ENGINE_OVERRIDES_HOOK(T, FixedUpdate) ? kHookFixedUpdate : 0) |
                                         (ENGINE_OVERRIDES_HOOK(T, Update) ? kHookUpdate : 0) |
                                         (ENGINE_OVERRIDES_HOOK(T, LateUpdate) ? kHookLateUpdate : 0));
    }
}
#undef ENGINE_OVERRIDES_HOOK
/// Tells a new component which frame hooks its type overrides.
template <class T>
void MarkFrameHooks(T* c) {
    if constexpr (std::is_base_of_v<Behaviour, T>) c->setFrameHooks(FrameHooksOf<T>());
}
}  // namespace detail

}  // namespace engine

// The template members are defined in GameObject.h; include that to use them.
