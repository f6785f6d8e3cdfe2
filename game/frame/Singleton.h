#pragma once
// Singleton bases. Instance finds the first active object of type T (derived types too; inert
// templates never) on first use and keeps it as a Ref; a destroyed instance reads as absent and
// leads to a new search. A search that finds nothing is not repeated in the same frame (each one
// walks every object) unless a T is made or enabled meanwhile. Enabling any instance fills the static;
// destroying any instance, also one that was never the stored one, empties it. A derived class that overrides
// OnEnable or OnDestroy calls the base's. The statics are emptied when the runtime is torn down.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/frame/CachedObject.h"

namespace singleton_detail {
/// The stored instance of T, one per type, registered for reset with the runtime on first use.
template <class T, class Tag>
engine::Ref<T>& Slot() {
    static engine::Ref<T> instance;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Slot<T, Tag>().reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

/// The frame of T's last fruitless search (-1: none since a T was made or enabled).
template <class T, class Tag>
int& MissFrame() {
    static int frame = -1;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { MissFrame<T, Tag>() = -1; });
        return true;
    }();
    (void)registered;
    return frame;
}

template <class T, class Tag>
T* Find() {
    engine::Ref<T>& slot = Slot<T, Tag>();
    if (T* found = slot.get()) return found;
    int& missed = MissFrame<T, Tag>();
    const int frame = engine::Time::frameCount();
    if (missed == frame) return nullptr;
    slot = engine::Ref<T>(engine::FindObjectOfType<T>());
    T* found = slot.get();
    missed = found ? -1 : frame;
    return found;
}
}  // namespace singleton_detail

template <class T>
class Singleton : public CachedObject {
  public:
    /// The stored instance, searching the loaded scenes when it is absent; nullptr when none.
    static T* Instance() { return singleton_detail::Find<T, Singleton<T>>(); }

    // A new T can be found from its own Awake on, whatever was missed earlier in the frame.
    Singleton() { singleton_detail::MissFrame<T, Singleton<T>>() = -1; }
    void OnEnable() override {
        singleton_detail::MissFrame<T, Singleton<T>>() = -1;
        (void)Instance();
    }
    void OnDestroy() override { singleton_detail::Slot<T, Singleton<T>>().reset(); }
};
