#pragma once
// One row of the perk library: the perk, how its skillbook binds, and where its template is.
// The template is loaded on first use and kept; a failed load keeps nothing, so the next use
// tries again (the bundle may be patched while the game runs).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "game/playerdata/CharData.h"
#include "game/skills/BaseSkillbook.h"
#include "game/skills/SkillType.h"

class SkillbookInfo {
  public:
    /// A label for the row; nothing reads it.
    std::string perkName;
    SkillTypeCategory category = SkillTypeCategory::ATTACK_BIND;
    CharData::Stat::Type perk = CharData::Stat::Type::Emptiness;
    /// Bundle path of the skillbook template.
    std::string skillPrefabPath;
    /// The loaded template; empty until first use.
    engine::Ref<BaseSkillbook> skillbookPrefab;

    /// The template, loaded once under no cache tag; null when it cannot be loaded.
    BaseSkillbook* SkillbookPrefab();
    CharData::Stat::Type Perk() const { return perk; }
    /// Hands a loaded template to the loader's unload; the row keeps its reference.
    void Unload();

    ENGINE_FIELDS(SkillbookInfo, ENGINE_FIELD(perkName) ENGINE_FIELD(category) ENGINE_FIELD(perk)
                                     ENGINE_FIELD(skillPrefabPath))
};
