#include "game/presentation/effects/ParticlesFactory.h"

#include <algorithm>

#include "engine/assets/ObjectPool.h"
#include "engine/core/Log.h"
#include "game/frame/Resources.h"

engine::GameObject* ParticleInfo::ParticleTemplate() {
    if (!particleTemplate) {
        engine::GameObject* t =
            Quillora::Resources::Load<engine::GameObject>(particleTemplatePath, CachedObjectTag::NONE);
        if (!t) engine::Log::Warningf("Particle template \"{}\" not found", particleTemplatePath);
        particleTemplate = engine::Ref<engine::GameObject>(t);
    }
    return particleTemplate.get();
}

void ParticleInfo::Unload() {
    particleTemplate.reset();
}

engine::Transform* ParticlesFactory::Spawn(ParticleType type, engine::Transform* parent,
                                           engine::Vector3 position, bool enlarge) {
    ParticleInfo* row = nullptr;
    for (ParticleInfo& info : particleInfos)
        if (info.particleType == type) {
            row = &info;
            break;
        }
    if (!row) return nullptr;
    engine::GameObject* tmpl = row->ParticleTemplate();
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!tmpl || !pool) return nullptr;
    engine::GameObject* go = pool->Spawn(tmpl);
    if (!go) return nullptr;
    engine::Transform* t = go->transform();
    if (parent) {
        t->SetParent(parent, false);
        t->setLocalPosition(position);
        if (enlarge) t->setLocalScale({ENLARGE_SCALE, ENLARGE_SCALE, ENLARGE_SCALE});
    } else {
        // A reused copy may still hang under whatever it was last spawned on (an enemy back in
        // its pool would hide it).
        if (t->parent()) t->SetParent(nullptr, false);
        t->setPosition(position);
    }
    // A pooled instance comes back on later spawns; it is recorded once, so the list stays as
    // long as the number of instances made.
    const bool known = std::any_of(loadedObjects.begin(), loadedObjects.end(),
                                   [go](const engine::Ref<engine::GameObject>& r) { return r.get() == go; });
    if (!known) loadedObjects.emplace_back(go);
    return t;
}

void ParticlesFactory::Unload() {
    for (auto& r : loadedObjects)
        if (engine::GameObject* g = r.get()) engine::Object::Destroy(g);
    loadedObjects.clear();
    for (ParticleInfo& info : particleInfos) info.Unload();
}
