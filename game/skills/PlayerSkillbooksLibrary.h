#pragma once
// The table that turns a knight's perk into a skillbook: the first row of the perk whose template
// loads gives a pooled copy, typed by the slot the perk came from and by whether it only acts
// while its spell runs. A perk with no row, or no loadable template, gives nothing.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/json/Fields.h"
#include "game/frame/Singleton.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/StatData.h"
#include "game/skills/PerkInfo.h"
#include "game/skills/SkillType.h"
#include "game/skills/SkillbookInfo.h"

class BaseSkillbook;

class PlayerSkillbooksLibrary : public Singleton<PlayerSkillbooksLibrary> {
  public:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    std::vector<SkillbookInfo> skillbookInfos;

    /// A new skillbook for the perk; null when no row of the perk has a loadable template.
    BaseSkillbook* GetSkillbook(const PerkInfo& perkInfo);
    /// The skillbook's kind for the perk's slot and mode.
    static SkillType GetSkillType(const PerkInfo& perkInfo, const SkillbookInfo& skillbookInfo);
    static SkillType GetPotionSkillType(SkillTypeCategory category, bool onlyUsableWhenSkillMode);
    static SkillType GetShieldSkillType(SkillTypeCategory category, bool onlyUsableWhenSkillMode);
    static SkillType GetWeaponSkillType(SkillTypeCategory category, bool onlyUsableWhenSkillMode);
    static SkillType GetHelmSkillType(SkillTypeCategory category, bool onlyUsableWhenSkillMode);
    static SkillType GetBodySkillType(SkillTypeCategory category, bool onlyUsableWhenSkillMode);
    /// The rows whose perk is among the bonuses of the item's current upgrade.
    std::vector<SkillbookInfo*> GetSkillbookInfos(const ItemData::SimpleItem& simpleItem);
    static bool IsStatPlusContainSameType(const std::vector<StatData::ValuePlus>& statPlus, int perkType);

    std::string_view typeName() const override { return "PlayerSkillbooksLibrary"; }
    ENGINE_FIELDS(PlayerSkillbooksLibrary, ENGINE_FIELD(skillbookInfos))
};
