#pragma once
// The perk categories of the knight's charge and block, set on the scene object. The save keeps
// one index into each list; an index outside its list counts as no choice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/skills/PerkInfo.h"
#include "game/skills/SkillType.h"

class SkillPerkCategory {
  public:
    std::string title = "title";
    SkillPerkUIType uiType = SkillPerkUIType::NONE;
    std::string description = "desc";
    std::string iconPath;
    std::string effectPath;
    std::int32_t unlockLevelCondition = 0;
    std::vector<PerkInfo> skillPerks;

    ENGINE_FIELDS(SkillPerkCategory, ENGINE_FIELD(title) ENGINE_FIELD(uiType) ENGINE_FIELD(description)
                                         ENGINE_FIELD(iconPath) ENGINE_FIELD(effectPath)
                                             ENGINE_FIELD(unlockLevelCondition) ENGINE_FIELD(skillPerks))
};

class SkillPerkController : public Singleton<SkillPerkController> {
  public:
    std::vector<SkillPerkCategory> chargeSkillPerk;
    std::vector<SkillPerkCategory> blockSkillPerk;

    /// The saved index when it names a category of the list, else -1; an index out of range is
    /// logged once per list and value.
    static int CheckedIndex(const std::vector<SkillPerkCategory>& list, int index, std::string_view what);
    /// The charge or block category chosen in the save; null for none or a stale index.
    const SkillPerkCategory* ChosenCharge() const;
    const SkillPerkCategory* ChosenBlock() const;

    std::string_view typeName() const override { return "SkillPerkController"; }
    ENGINE_FIELDS(SkillPerkController, ENGINE_FIELD(chargeSkillPerk) ENGINE_FIELD(blockSkillPerk))
};
