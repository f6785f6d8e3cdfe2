#pragma once
// A singleton that makes itself when the scene has none: a new object named with T's full type
// name, holding a T, that survives scene loads. It shares Singleton<T>'s static, so code that
// reaches the class through Singleton<T>::Instance finds it but never creates it.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/frame/Singleton.h"
#include "game/frame/TypeName.h"

template <class T>
class SelfCreatedSingleton : public Singleton<T> {
  public:
    /// The instance, creating it (once) when no active one is loaded.
    static T* Instance() {
        if (T* found = Singleton<T>::Instance()) return found;
        engine::GameObject* go = engine::GameObject::Create(FullTypeName<T>());
        T* made = go->AddComponent<T>();
        singleton_detail::Slot<T, Singleton<T>>() = engine::Ref<T>(made);
        engine::DontDestroyOnLoad(go);
        return made;
    }
};
