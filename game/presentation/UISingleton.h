#pragma once
// A panel with one cached scene-wide instance: Instance takes the first such panel found in the
// scene (none when there is none, and then nothing is cached); destroying the panel empties the
// cache. The cache is emptied when the runtime is torn down.
#include "engine/core/GameObject.h"
#include "game/frame/Singleton.h"
#include "game/presentation/UIObjectBase.h"

template <class T>
class UISingleton : public UIObjectBase {
  public:
    /// The cached panel, searching the scene when none is cached.
    static T* Instance() { return singleton_detail::Find<T, UISingleton<T>>(); }

    void Start() override { (void)Instance(); }
    void OnDestroy() override { singleton_detail::Slot<T, UISingleton<T>>().reset(); }
};
