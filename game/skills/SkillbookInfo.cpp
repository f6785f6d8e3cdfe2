#include "game/skills/SkillbookInfo.h"

#include "game/frame/Resources.h"
#include "game/skills/BaseSkillbook.h"

BaseSkillbook* SkillbookInfo::SkillbookPrefab() {
    if (BaseSkillbook* kept = skillbookPrefab.get()) return kept;
    BaseSkillbook* loaded = Quillora::Resources::Load<BaseSkillbook>(skillPrefabPath, CachedObjectTag::NONE);
    skillbookPrefab = engine::Ref<BaseSkillbook>(loaded);
    return loaded;
}

void SkillbookInfo::Unload() {
    if (!skillbookPrefab) return;
    std::string key = Quillora::Resources::KeyOf(skillPrefabPath);
    key += Quillora::Resources::TEMPLATE_EXT_STR;
    const auto& cache = Quillora::Resources::cachedObjects();
    if (auto it = cache.find(key); it != cache.end())
        Quillora::Resources::UnloadAsset(it->second.cachedObject);
}
