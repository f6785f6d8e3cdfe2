/*
 * Fetches a perk row's skillbook template through the shared resource loader when it is first
 * asked for, holds a reference to it, and can pass the loader's cached object on for unloading.
 */
#include "game/skills/SkillbookInfo.h"

#include "engine/core/Log.h"
#include "game/frame/Resources.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SkillHelpers.h"

BaseSkillbook* SkillbookInfo::SkillbookPrefab() {
    if (BaseSkillbook* kept = skillbookPrefab.get()) return kept;
    if (!IsBundleRelativePath(skillPrefabPath)) {
        // A path that could leave the bundle is a missing asset.
        engine::Log::Warning("Asset not found : " + skillPrefabPath);
        return nullptr;
    }
    BaseSkillbook* loaded = Quillora::Resources::Load<BaseSkillbook>(skillPrefabPath, CachedObjectTag::NONE);
    skillbookPrefab = engine::Ref<BaseSkillbook>(loaded);
    return loaded;
}

void SkillbookInfo::Unload() {
    if (!skillbookPrefab) return;
    std::string key = Quillora::Resources::KeyOf(skillPrefabPath);
    // The cache key is the path's key plus the template extension. With no entry under it, nothing
    // is unloaded.
    key += Quillora::Resources::TEMPLATE_EXT_STR;
    const auto& cache = Quillora::Resources::cachedObjects();
    if (auto it = cache.find(key); it != cache.end())
        Quillora::Resources::UnloadAsset(it->second.cachedObject);
}
