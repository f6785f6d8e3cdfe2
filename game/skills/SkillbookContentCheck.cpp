/*
 * Scans skill templates for settings that would leave a cast hanging or make it do nothing.
 * CheckSkillbookContent loads the assets of two bundle folders and passes each template root to
 * CheckSkillbooks, which returns one sentence per fault. The faults are gathered first, then
 * logged as warnings and returned; the templates themselves are not changed.
 */
#include "game/skills/SkillbookContentCheck.h"

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/skills/CastEffectWhenAttack.h"
#include "game/skills/MultiRangeSkillbook.h"
#include "game/skills/RapidFireSkillbook.h"

std::vector<std::string> CheckSkillbooks(const engine::GameObject& root, std::string_view where) {
    std::vector<std::string> faults;
    const std::string at = std::string(where);
    for (BaseSkillbook* book : root.GetComponentsInChildren<BaseSkillbook>(true)) {
        const std::string name = book->gameObject()->name();
        // Only the plain rapid-fire cast tells its events apart by these names.
        if (auto* rapid = dynamic_cast<RapidFireSkillbook*>(book);
            rapid && book->typeName() == "RapidFireSkillbook") {
            // The typeName test is needed because dynamic_cast also accepts classes derived from
            // RapidFireSkillbook.
            const std::string& burst = rapid->animTriggerProjectileName;
            const std::string& init = rapid->initAnimTriggerProjectileName;
            const std::string& end = rapid->endAnimTriggerProjectileName;
            // An empty burst name is skipped, so names left blank together are not reported. If
            // all three are "shoot", the message says opening, as init is compared first.
            if (!burst.empty() && (burst == init || burst == end))
                faults.push_back(at + ": rapid-fire skillbook " + name + " uses the burst event name \"" +
                                 burst + "\" also for its " + (burst == init ? "opening" : "closing") +
                                 " shot, so its cast never ends");
        }
        if (auto* multi = dynamic_cast<MultiRangeSkillbook*>(book); multi && !multi->castSkillAnimator)
            faults.push_back(at + ": multi-range skillbook " + name +
                             " has no cast animator, so its volley waits for ever");
    }
    // A trigger without a template to cast, or aimed at a unit kind nothing chooses, casts nothing.
    auto trigger = [&](SkillFragment* f, bool hasPrefab, bool friendly) {
        const std::string name = f->gameObject()->name() + " (" + std::string(f->typeName()) + ")";
        if (!hasPrefab)
            faults.push_back(at + ": trigger " + name + " has no effect to cast, so it casts nothing");
        // Tested separately from the missing effect, so a trigger with both faults gets two
        // messages.
        if (friendly)
            faults.push_back(at + ": trigger " + name +
                             " aims at FRIENDLY_NOT_IMPLEMENTED, so it casts nothing");
    };
    // This trigger and the next are checked just for their effect, so friendly is passed as false.
    for (auto* f : root.GetComponentsInChildren<CastEffectWhenAttack>(true))
        trigger(f, bool(f->skillEffectPrefab), false);
    for (auto* f : root.GetComponentsInChildren<CastEffectWhenDamaged>(true))
        trigger(f, bool(f->skillEffectPrefab), false);
    for (auto* f : root.GetComponentsInChildren<CastEffectWhenUnitBindTriggered>(true))
        trigger(f, bool(f->skillEffectPrefab), f->targetType == SkillTargetType::FRIENDLY_NOT_IMPLEMENTED);
    for (auto* f : root.GetComponentsInChildren<PassiveCastSkill>(true))
        trigger(f, bool(f->skillEffectPrefab), f->targetType == SkillTargetType::FRIENDLY_NOT_IMPLEMENTED);
    return faults;
}

std::vector<std::string> CheckSkillbookContent(engine::Bundle& bundle) {
    std::vector<std::string> faults;
    for (const char* folder : {"Skillbooks", "Prefabs/Enemies"}) {
        const std::string key = std::string(engine::Bundle::kKeyPrefix) + folder;
        for (const auto& asset : bundle.LoadAll(key)) {
            auto* tmpl = dynamic_cast<const engine::TemplateAsset*>(asset.get());
            // Assets that are not templates, and templates without a root, are passed over.
            if (!tmpl || !tmpl->root()) continue;
            // The template key goes in as the location, so each message names the template it came
            // from.
            for (std::string& fault : CheckSkillbooks(*tmpl->root(), tmpl->key()))
                faults.push_back(std::move(fault));
        }
    }
    for (const std::string& fault : faults) engine::Log::Warning(fault);
    return faults;
}
