#pragma once
// Deep copies of templates and live objects. The copy is built inactive, its fields copied (every
// reference into the original tree is remapped into the copy; references outside it are kept),
// and only then activated, so every copied component has its fields before its Awake, and Awake
// and OnEnable have run when Instantiate returns. The root's name gets "(Clone)". Components of
// unregistered types cannot be copied: they are left out with one log line.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

/// A live copy of `original` under `parent` (its local position, rotation and scale kept).
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
/// A live copy placed at a world position (and rotation about z, in degrees).
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation = 0.0f,
                        GameObject* parent = nullptr);
/// A copy whose root stays inactive: no hook runs until it is first activated (the pool uses it).
GameObject* InstantiateInactive(const GameObject* original, GameObject* parent = nullptr);

/// Copies the object holding `original` and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if (!original || !original->gameObject()) return nullptr;
    const GameObject* src = original->gameObject();
    std::size_t index = 0;
    for (Component* c : src->components()) {
        if (c == original) break;
        ++index;
    }
    GameObject* copy = Instantiate(src, parent);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index]);
}

}  // namespace engine
