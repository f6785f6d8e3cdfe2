#pragma once
// The second singleton base: the same Instance and hooks as Singleton<T>, on its own static,
// derived straight from the engine's behaviour, so its classes carry no cached components.
#include "engine/core/GameObject.h"
#include "game/frame/Singleton.h"

namespace Quillora::Patterns {

template <class T>
class Singleton : public engine::Behaviour {
  public:
    /// The stored instance, searching the loaded scenes when it is absent; nullptr when none.
    static T* Instance() { return singleton_detail::Find<T, Singleton<T>>(); }

    void OnEnable() override { (void)Instance(); }
    void OnDestroy() override { singleton_detail::Slot<T, Singleton<T>>().reset(); }
};

}  // namespace Quillora::Patterns
