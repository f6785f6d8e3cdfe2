#pragma once
// Singleton bases. Instance finds the first active object of type T (derived types too; inert
// templates never) on first use and keeps it as a Ref; a destroyed instance reads as absent and
// leads to a new search. A search that finds nothing is not repeated (each one walks every object)
// until a component that may be a T is added or its object activated. Enabling any
// instance fills the static; destroying any instance, also one that was never the stored one,
// empties it. A derived class that overrides OnEnable or OnDestroy calls the base's. The statics
// are emptied when the runtime is torn down.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeIndex.h"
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

/// The appearance clock (engine/core/TypeIndex.h) at T's last fruitless search.
struct Miss {
    bool missed = false;
    std::uint64_t clock = 0;
};
template <class T, class Tag>
Miss& LastMiss() {
    static Miss miss;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { LastMiss<T, Tag>() = {}; });
        return true;
    }();
    (void)registered;
    return miss;
}

template <class T, class Tag>
T* Find() {
    engine::Ref<T>& slot = Slot<T, Tag>();
    if (T* found = slot.get()) return found;
    Miss& miss = LastMiss<T, Tag>();
    const std::uint64_t clock = engine::type_index::AppearanceClock();
    if (miss.missed && !engine::type_index::MayHaveAppearedSince<T>(miss.clock)) {
        miss.clock = clock;  // later checks look only at what comes after
        return nullptr;
    }
    slot = engine::Ref<T>(engine::FindObjectOfType<T>());
    T* found = slot.get();
    miss = found ? Miss{} : Miss{true, clock};
    return found;
}
}  // namespace singleton_detail

template <class T>
class Singleton : public CachedObject {
  public:
    /// The stored instance, searching the loaded scenes when it is absent; nullptr when none.
    static T* Instance() { return singleton_detail::Find<T, Singleton<T>>(); }

    void OnEnable() override { (void)Instance(); }
    void OnDestroy() override { singleton_detail::Slot<T, Singleton<T>>().reset(); }
};
