/*
 * Warms up the object pool and puts floating texts on screen from a table of templates. A request
 * is matched to its table entry by type, receives that entry's configuration, and a pooled copy is
 * placed near the owner before its text component starts playing. A request that lacks an entry,
 * an owner or a pool is dropped, and these checks come before the pool is asked for an object.
 */
#include "game/presentation/BaseFloatFontFactory.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/presentation/BaseFloatText.h"

void BaseFloatFontFactory::Init() {
    if (initialized) return;
    initialized = true;
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!pool) return;
    for (const FontPrefabInfo& info : fontPrefabInfos)
        if (engine::GameObject* prefab = info.fontPrefab.get()) pool->Preload(prefab, PRELOAD_COUNT);
}

void BaseFloatFontFactory::Spawn(std::shared_ptr<FloatTextInfo> ffInfo) {
    SpawnNow(ffInfo);
}

void BaseFloatFontFactory::SpawnNow(const std::shared_ptr<FloatTextInfo>& ffInfo) {
    if (!ffInfo) return;
    const FontPrefabInfo* entry = nullptr;
    // The first entry of a type wins; a later duplicate is preloaded but not used here.
    for (const FontPrefabInfo& info : fontPrefabInfos)
        if (info.fontType == ffInfo->floatFontType) {
            entry = &info;
            break;
        }
    // Requests the table cannot show are dropped with a line, never half-shown.
    if (!entry || !entry->fontPrefab || !entry->floatTextConfig) {
        engine::Log::Warningf("Floating text of type {} has no template; dropped",
                              static_cast<int>(ffInfo->floatFontType));
        return;
    }
    engine::Transform* owner = ffInfo->owner.get();
    if (!owner) {
        engine::Log::Warningf("Floating text \"{}\" lost its owner before it was shown; dropped",
                              ffInfo->text);
        return;
    }
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    if (!pool) return;
    // Play returns at once for a request without a configuration, so this has to be set before it.
    ffInfo->config = entry->floatTextConfig;
    const FloatTextConfig& cfg = *ffInfo->config;

    engine::GameObject* go = pool->Spawn(entry->fontPrefab.get());
    if (!go) return;
    engine::Vector3 offset(engine::Random::Range(cfg.minSpawnOffset.x, cfg.maxSpawnOffset.x),
                           engine::Random::Range(cfg.minSpawnOffset.y, cfg.maxSpawnOffset.y), 0.0f);
    if (cfg.ownerAsParent) {
        // As a child the text takes the offset in the owner's local space; otherwise the owner's
        // position is read once and later moves of the owner do not carry the text along.
        go->transform()->SetParent(owner, false);
        go->transform()->setLocalPosition(offset);
    } else {
        go->transform()->setPosition(owner->position() + offset);
    }
    if (auto* text = go->GetComponent<BaseFloatText>())
        text->Play(ffInfo);
    else
        engine::Log::Warningf("Floating text template {} has no text component", go->name());
}
