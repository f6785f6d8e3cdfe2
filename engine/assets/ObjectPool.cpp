/*
 * Keeps two maps in step: one lists the copies made from an original, the other leads from a copy
 * back to its original. Preload and Take add to both, and OnObjectDestroyed removes from both.
 * Whether a copy is free is not stored but read from its active flag, so deactivating a pooled
 * copy by other means than Release frees it too.
 */
#include "engine/assets/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"

namespace engine {

ObjectPool* ObjectPool::Current() {
    return Runtime::Exists() ? Runtime::Get().GetService<ObjectPool>() : nullptr;
}

// Adds to the copies already pooled instead of topping up to count; zero or a negative count makes
// none. The first failed copy ends the loop, and those made before it stay.
void ObjectPool::Preload(const GameObject* original, int count, GameObject* parent) {
    if (!original) {
        Log::Error("ObjectPool.Preload: no original");
        return;
    }
    for (int i = 0; i < count; ++i) {
        GameObject* g = InstantiateInactive(original, parent);
        if (!g) return;
        // Key puts the slot in the upper 32 bits and the generation in the lower: slot 3,
        // generation 2 gives 0x300000002.
        copies_[Key(original->id())].emplace_back(g);
        originalOf_[Key(g->id())] = Key(original->id());
    }
}

GameObject* ObjectPool::Spawn(const GameObject* original, GameObject* parent) {
    return Take(original, parent, nullptr, 0.0f);
}

GameObject* ObjectPool::Spawn(const GameObject* original, Vector3 position, float rotation,
                              GameObject* parent) {
    return Take(original, parent, &position, rotation);
}

GameObject* ObjectPool::Take(const GameObject* original, GameObject* parent, const Vector3* position,
                             float rotation) {
    if (!original) {
        Log::Error("ObjectPool.Spawn: no original");
        return nullptr;
    }
    // Asked before the pool is searched, so a refused parent changes nothing.
    if (parent && !parent->AcceptsChild("ObjectPool.Spawn", original->name())) return nullptr;
    GameObject* copy = nullptr;
    auto& list = copies_[Key(original->id())];
    for (auto& r : list) {
        GameObject* g = r.get();
        // An inactive copy already marked for destruction is passed over, since it would vanish
        // after being handed out.
        if (g && !g->activeSelf() && !g->destroyPending()) {
            copy = g;
            break;
        }
    }
    if (copy) {
        if (parent) copy->transform()->SetParent(parent->transform(), false);
    } else {
        copy = InstantiateInactive(original, parent);
        if (!copy) return nullptr;
        copies_[Key(original->id())].emplace_back(copy);
        originalOf_[Key(copy->id())] = Key(original->id());
    }
    // Placed after parenting and before activation, so enable hooks already see the final
    // position.
    if (position) {
        copy->transform()->setPosition(*position);
        copy->transform()->setRotation(rotation);
    }
    copy->SetActive(true);
    return copy;
}

void ObjectPool::Release(GameObject* obj) {
    if (!obj) return;
    if (!IsPooled(obj)) {
        Object::Destroy(obj);
        return;
    }
    obj->SetActive(false);
}

bool ObjectPool::IsPooled(const GameObject* obj) const {
    return obj && originalOf_.count(Key(obj->id())) != 0;
}

int ObjectPool::CountOf(const GameObject* original) const {
    if (!original) return 0;
    auto it = copies_.find(Key(original->id()));
    if (it == copies_.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](auto& r) { return bool(r); }));
}

int ObjectPool::FreeCountOf(const GameObject* original) const {
    if (!original) return 0;
    auto it = copies_.find(Key(original->id()));
    if (it == copies_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](auto& r) {
        GameObject* g = r.get();
        return g && !g->activeSelf();
    }));
}

void ObjectPool::OnObjectDestroyed(Object& obj) {
    auto it = originalOf_.find(Key(obj.id()));
    if (it == originalOf_.end()) return;
    auto list = copies_.find(it->second);
    if (list != copies_.end()) {
        ObjectId id = obj.id();
        auto& v = list->second;
        // Matching by id works even when the Ref no longer yields its object.
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Ref<GameObject>& r) { return r.id() == id; }),
                v.end());
    }
    originalOf_.erase(it);
}

}  // namespace engine
