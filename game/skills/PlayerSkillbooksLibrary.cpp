/*
 * Matches perks against the rows of skillbookInfos. GetSkillbook goes from a perk to a live
 * skillbook: it takes the first usable row, makes a copy of its template and stamps the copy with
 * a kind and the perk. The kind comes from GetSkillType, which picks a slot family by armor type
 * and lets ByCategory choose within it. GetSkillbookInfos answers a separate question, which rows
 * an item's current level grants, and creates no skillbooks.
 */
#include "game/skills/PlayerSkillbooksLibrary.h"

#include "engine/assets/ObjectPool.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/InitController.h"
#include "game/skills/BaseSkillbook.h"

namespace {
// Plain bind kinds per category for one slot family; MELEE_SKILL is melee everywhere.
SkillType ByCategory(SkillTypeCategory category, bool skillMode, SkillType attack, SkillType self,
                     SkillType beforeDmg) {
    SkillType kind = SkillType::NONE;
    switch (category) {
        case SkillTypeCategory::ATTACK_BIND: kind = attack; break;
        case SkillTypeCategory::SELF_BIND: kind = self; break;
        case SkillTypeCategory::BEFORE_DMG_BIND: kind = beforeDmg; break;
        // Returns before the shift below, so melee has no separate skill mode kind; the default
        // case likewise keeps NONE unshifted.
        case SkillTypeCategory::MELEE_SKILL: return SkillType::MELEE;
        default: return SkillType::NONE;
    }
    // The skill counterparts sit nine further on.
    if (skillMode) kind = static_cast<SkillType>(static_cast<int>(kind) + 9);
    return kind;
}
}  // namespace

BaseSkillbook* PlayerSkillbooksLibrary::GetSkillbook(const PerkInfo& perkInfo) {
    for (SkillbookInfo& info : skillbookInfos) {
        if (info.perk != perkInfo.perk) continue;
        BaseSkillbook* prefab = info.SkillbookPrefab();
        // A row whose template does not load is passed over, and a later row of the same perk may
        // still serve.
        if (!prefab) continue;
        BaseSkillbook* book = nullptr;
        // A copy comes from the pool when there is one and is instantiated directly otherwise.
        if (engine::ObjectPool* pool = engine::ObjectPool::Current()) {
            if (engine::GameObject* copy = pool->Spawn(prefab->gameObject())) book = copy->GetComponent<BaseSkillbook>();
        } else {
            book = engine::Instantiate(prefab);
        }
        // Once a template has loaded, a failed copy ends the search; later rows are not tried.
        if (!book) return nullptr;
        // The kind is set on the copy, not the template, since one template can serve perks from
        // different slots.
        book->setSkillType(GetSkillType(perkInfo, info));
        book->setPerkType(perkInfo.perk);
        return book;
    }
    return nullptr;
}

SkillType PlayerSkillbooksLibrary::GetSkillType(const PerkInfo& perkInfo, const SkillbookInfo& skillbookInfo) {
    const bool mode = perkInfo.onlyUsableWhenSkillMode;
    switch (perkInfo.armorType) {
        case ArmorType::SHIELD: return GetShieldSkillType(skillbookInfo.category, mode);
        case ArmorType::POTION: return GetPotionSkillType(skillbookInfo.category, mode);
        case ArmorType::HELM: return GetHelmSkillType(skillbookInfo.category, mode);
        case ArmorType::BODY: return GetBodySkillType(skillbookInfo.category, mode);
        case ArmorType::WEAPON: return GetWeaponSkillType(skillbookInfo.category, mode);
    }
    // Reached only by an armor type outside the five slots above.
    return SkillType::NONE;
}

SkillType PlayerSkillbooksLibrary::GetShieldSkillType(SkillTypeCategory category, bool mode) {
    return ByCategory(category, mode, SkillType::ATTACK_BIND, SkillType::SELF_BIND, SkillType::BEFORE_DMG_BIND);
}

SkillType PlayerSkillbooksLibrary::GetPotionSkillType(SkillTypeCategory category, bool mode) {
    return ByCategory(category, mode, SkillType::PRE_ATTACK_BIND, SkillType::PRE_SELF_BIND,
                      SkillType::PRE_BEFORE_DMG_BIND);
}

// Helm and body share the potion's PRE kinds, so a change to GetPotionSkillType changes all three
// slots.
SkillType PlayerSkillbooksLibrary::GetHelmSkillType(SkillTypeCategory category, bool mode) {
    return GetPotionSkillType(category, mode);
}

SkillType PlayerSkillbooksLibrary::GetBodySkillType(SkillTypeCategory category, bool mode) {
    return GetPotionSkillType(category, mode);
}

SkillType PlayerSkillbooksLibrary::GetWeaponSkillType(SkillTypeCategory category, bool mode) {
    return ByCategory(category, mode, SkillType::POST_ATTACK_BIND, SkillType::POST_SELF_BIND,
                      SkillType::POST_BEFORE_DMG_BIND);
}

// Returns rows in table order, including several for one perk. The pointers lead into
// skillbookInfos and become invalid if that vector reallocates.
std::vector<SkillbookInfo*> PlayerSkillbooksLibrary::GetSkillbookInfos(const ItemData::SimpleItem& simpleItem) {
    std::vector<SkillbookInfo*> found;
    InitController* init = InitController::Instance();
    const ItemData* items = init ? init->curItemData().get() : nullptr;
    ItemData::ItemPtr entry = items ? items->GetItemAll(simpleItem.id) : nullptr;
    // The level is a zero-based index into the upgrades: with three upgrades, levels 0 to 2 are
    // accepted, and 3 or -1 gives an empty list.
    if (!entry || simpleItem.itemLevel < 0 || simpleItem.itemLevel >= static_cast<int>(entry->upgrades.size()))
        return found;
    const auto& statPlus = entry->upgrades[static_cast<std::size_t>(simpleItem.itemLevel)].statPlus;
    if (statPlus.empty()) return found;
    for (SkillbookInfo& info : skillbookInfos)
        if (IsStatPlusContainSameType(statPlus, static_cast<int>(info.perk))) found.push_back(&info);
    return found;
}

// Compares only the bonus type, as an integer; the size of the bonus plays no part.
bool PlayerSkillbooksLibrary::IsStatPlusContainSameType(const std::vector<StatData::ValuePlus>& statPlus,
                                                        int perkType) {
    for (const StatData::ValuePlus& plus : statPlus)
        if (static_cast<int>(plus.type()) == perkType) return true;
    return false;
}
