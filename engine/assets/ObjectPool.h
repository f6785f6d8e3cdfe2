#pragma once
// The shared object pool: hands out live copies of a template (or of any original object) and
// takes them back. A copy is free while it is inactive; Spawn activates the first free copy of
// that original (OnEnable runs again, Awake only the first time) or makes a new one. Release
// deactivates a pooled copy, so its disable hooks run and its routines stop, but its tweens are
// left alone; an object the pool did not make is destroyed instead. Preloaded copies start
// inactive, so none of their hooks runs before their first spawn. The pool holds copies by Ref:
// a copy destroyed elsewhere simply drops out.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class ObjectPool final : public Service {
  public:
    /// The runtime's pool, or null when there is no runtime.
    static ObjectPool* Current();

    /// Makes `count` free copies of original (under parent when given).
    void Preload(const GameObject* original, int count, GameObject* parent = nullptr);
    /// An active copy of original: a free one reused, else a new one.
    GameObject* Spawn(const GameObject* original, GameObject* parent = nullptr);
    /// The same, placed at a world position and rotation about z (degrees).
    GameObject* Spawn(const GameObject* original, Vector3 position, float rotation = 0.0f,
                      GameObject* parent = nullptr);
    /// Gives a copy back (deactivates it); destroys an object the pool did not make.
    void Release(GameObject* obj);

    /// True when the pool made this object.
    bool IsPooled(const GameObject* obj) const;
    /// Live copies of original, free or in use.
    int CountOf(const GameObject* original) const;
    /// Free (inactive) copies of original.
    int FreeCountOf(const GameObject* original) const;

    void OnObjectDestroyed(Object& obj) override;

  private:
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.slot) << 32) | id.generation; }
    GameObject* Take(const GameObject* original, GameObject* parent, const Vector3* position, float rotation);

    std::unordered_map<std::uint64_t, std::vector<Ref<GameObject>>> copies_;  // by original
    std::unordered_map<std::uint64_t, std::uint64_t> originalOf_;             // copy -> original
};

}  // namespace engine
