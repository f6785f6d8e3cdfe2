/*
 * Attaches skill effects to units and checks bundle paths. GetSpellEffectsTransform finds or makes
 * a unit's effects container, AddToTargetSkillEffectTransform falls back on it when the caller
 * passes none, and ClearSimiliarSkillEffects ends like effects under the container it is given.
 * GetHpSlider and IsBundleRelativePath work apart from these, and no state is shared.
 */
#include "game/skills/SkillHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/SliderController.h"
#include "game/frame/ScHelper.h"
#include "game/skills/BaseSkillEffect.h"

namespace ScHelper {

engine::Transform* GetSpellEffectsTransform(engine::Transform* target) {
    if (!target) return nullptr;
    // Only direct children are compared, so a container deeper in the tree is not found. Creating
    // one on a miss lets the next call find that same object.
    for (int i = 0; i < target->childCount(); ++i) {
        engine::Transform* child = target->GetChild(i);
        if (child && child->gameObject()->name() == SPELL_EFFECTS_CHILD_NAME) return child;
    }
    engine::GameObject* container = engine::GameObject::Create(SPELL_EFFECTS_CHILD_NAME);
    container->transform()->SetParent(target, false);
    container->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    return container->transform();
}

void AddToTargetSkillEffectTransform(engine::Transform* childTransform, engine::Transform* target,
                                     engine::Transform* spellEffectsTransform) {
    if (!childTransform) return;
    engine::Transform* parent =
        spellEffectsTransform ? spellEffectsTransform : GetSpellEffectsTransform(target);
    if (!parent) return;
    childTransform->SetParent(parent, false);
    childTransform->setLocalPosition({0.0f, 0.0f, 0.0f});
}

void ClearSimiliarSkillEffects(engine::Transform*, engine::Transform* targetSpellEffectTransform,
                               SkillId skillId) {
    if (skillId == SkillId::STACKABLE || !targetSpellEffectTransform) return;
    // Collects first and ends afterwards, since ending an effect may change the tree being walked.
    // The refs are tested again because an effect may be gone by its turn.
    std::vector<engine::Ref<BaseSkillEffect>> like;
    for (BaseSkillEffect* effect :
         targetSpellEffectTransform->gameObject()->GetComponentsInChildren<BaseSkillEffect>(false))
        if (effect->castSkillInfo && effect->castSkillInfo->skillId == skillId) like.emplace_back(effect);
    for (const auto& effect : like)
        if (BaseSkillEffect* e = effect.get()) e->DestroySkillEffect();
}

SliderController* GetHpSlider(engine::Transform* target) {
    if (!target) return nullptr;
    engine::Transform* bar = target->Find("Health Bar Slider");
    SliderController* slider = bar ? bar->gameObject()->GetComponent<SliderController>() : nullptr;
    if (!slider) engine::Log::Warning("Can't find HP Slider of this object:" + target->gameObject()->name());
    return slider;
}

}  // namespace ScHelper

bool IsBundleRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.starts_with("Assets/"))
        return false;
    std::size_t start = 0;
    // Whole segments are compared, so "a/../b" is refused but "a..b" passes. The <= also sends the
    // empty piece after a trailing slash through the loop, where it is accepted.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    return true;
}
