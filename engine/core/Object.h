#pragma once
// Object identity and handles. Every engine object lives in the runtime's slot table; a Ref is a
// slot index plus a generation, so testing one is a load and a compare and a destroyed object
// can never be reached through a stale handle. Slot 0 is the empty handle.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool empty() const { return slot == 0; }
};

/// Raised when code reaches through an empty or dead handle; the engine catches it around every
/// hook, so it ends only the call that made it (as a null reference would in a managed engine).
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    ObjectId id() const { return id_; }
    /// True once Destroy was asked for; the object still works until the end-of-frame flush.
    bool destroyPending() const { return destroyPending_; }

    /// Queues the object for destruction at the end of the frame (twice is harmless).
    static void Destroy(Object* obj);
    /// Queues destruction after `seconds` of scaled time.
    static void Destroy(Object* obj, float seconds);
    /// Destroys at once; prefer Destroy.
    static void DestroyImmediate(Object* obj);

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    ObjectId id_;
    bool destroyPending_ = false;
    bool destroying_ = false;  // its destruction's hooks are running; it is freed when they end
};

namespace detail {
Object* LookupObject(ObjectId id);
}

/// A handle that tests as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            if constexpr (std::is_base_of_v<Object, T>)
                id_ = p->id();
            else
                id_ = dynamic_cast<Object*>(p) ? dynamic_cast<Object*>(p)->id() : ObjectId{};
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    /// The object, or nullptr once it is gone.
    T* get() const {
        Object* o = detail::LookupObject(id_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    /// The object; raises NullReferenceError when it is gone.
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReferenceError("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }
    /// The same object seen as another type, empty when it is not one.
    template <class U>
    Ref<U> As() const {
        T* p = get();
        return Ref<U>(p ? dynamic_cast<U*>(p) : nullptr);
    }

private:
    ObjectId id_;
};

}  // namespace engine
