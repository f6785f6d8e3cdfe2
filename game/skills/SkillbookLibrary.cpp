/*
 * Turns a skill name into a skillbook of the caller's own: the bare name is checked before the
 * folder prefix is joined on, and the loaded template is copied, never handed out itself.
 */
#include "game/skills/SkillbookLibrary.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/Resources.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SkillHelpers.h"

BaseSkillbook* SkillbookLibrary::GetSkillbook(const std::string& skillName) {
    BaseSkillbook* prefab = nullptr;
    if (IsBundleRelativePath(skillName))
        prefab = Quillora::Resources::Load<BaseSkillbook>("Skillbooks/" + skillName, CachedObjectTag::NONE);
    if (!prefab) {
        engine::Log::Warning("Skill Name " + skillName + " not found");
        return nullptr;
    }
    return engine::Instantiate(prefab);
}
