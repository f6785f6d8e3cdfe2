// Equipment: the slot rules, putting a piece on and off with its effects, the armour-set bonus and
// the end-of-route loot.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/battle/ArmourController.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResult_LevelUp.h"
#include "game/battle/UIResult_Others.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryCatalogue.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UIItemEquippedAnim.h"
#include "game/playerdata/SaveSlot.h"
#include "game/skills/UISkillController.h"
#include "game/town/UIVillageController.h"

using inventory_detail::Catalogue;
using inventory_detail::CatalogueEntry;

namespace {
using StackPtr = InventoryController::StackPtr;

// Keeps an id at most once in a worn list, so wearing the same piece again does not lengthen it.
void AddOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Takes out every occurrence, so a list that arrived with a repeated id still ends without it.
void RemoveAll(std::vector<std::string>& list, std::string_view id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// Null while no player controller exists. The wearing code then skips the stat change but still
// records the worn id.
std::shared_ptr<CharData::Stat> PlayerStats() {
    PlayerController* player = PlayerController::Instance();
    return player ? player->charStats() : nullptr;
}

/// The three knight figures a worn piece shows on, those that exist.
std::vector<ArmourController*> Figures() {
    // Each figure is looked up afresh on each call, because the result screen or the equip
    // animation may be absent. An empty list just means that no look is changed.
    std::vector<ArmourController*> out;
    if (PlayerController* player = PlayerController::Instance())
        if (ArmourController* a = player->armour()) out.push_back(a);
    if (UIResult_LevelUp* result = UIResult_LevelUp::Instance())
        if (ArmourController* a = result->Armour()) out.push_back(a);
    if (UIItemEquippedAnim* anim = UIItemEquippedAnim::Instance())
        if (ArmourController* a = anim->armour()) out.push_back(a);
    return out;
}

// Turns the zero-based item level into a look level from 1 to 5: level 0 gives 1, level 4 gives 5,
// and level 9 still gives 5.
int LookLevel(const ItemData::SimpleItem& stack) {
    return std::clamp(stack.itemLevel + 1, 1, 5);
}

// Main-hand and dual-hand weapons share the first button. Null comes back without a HUD or bar and
// for pieces that have no button, so the caller must test the result.
UISkillController::SkillBtn* SkillButtonFor(const ItemData::Item& entry) {
    UIVillageController* hud = UIVillageController::Instance();
    UISkillController* bar = hud ? hud->skillUI.get() : nullptr;
    if (!bar) return nullptr;
    if (entry.isMainHand() || entry.isDualHand()) return &bar->skill_0;
    if (entry.isOffHand()) return &bar->skill_1;
    if (entry.isPotion()) return &bar->skill_2;
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- worn pieces

ItemData::ItemPtr InventoryController::GetEquippedArmourData(std::string_view code) const {
    // The order of equipmentIDs decides when two worn ids name the same slot. An id that the
    // catalogue does not know as equipment is passed over, not treated as the end of the search.
    for (const std::string& id : equipmentIDs) {
        ItemData::ItemPtr entry = CatalogueEntry(id, false, true);
        if (entry && entry->armourCode == code) return entry;
    }
    return nullptr;
}

// Goes from the worn id back to the owned stack, so a worn id without a stack gives null even
// though GetEquippedArmourData finds its entry.
StackPtr InventoryController::GetEquippedArmour(std::string_view code) const {
    ItemData::ItemPtr entry = GetEquippedArmourData(code);
    return entry ? GetItem(entry->id, false) : nullptr;
}

bool InventoryController::IsEquipped(std::string_view code) const {
    return GetEquippedArmour(code) != nullptr;
}

bool InventoryController::IsEquippedID(std::string_view id) const {
    return std::find(equipmentIDs.begin(), equipmentIDs.end(), id) != equipmentIDs.end();
}

// Compares ids, not records: two stacks of one id both count as worn as soon as that id is in the
// list.
bool InventoryController::IsEquipped(const StackPtr& stack) const {
    return stack && IsEquippedID(stack->id);
}

bool InventoryController::IsEquipped(int index) const {
    return IsEquipped(GetItem(index));
}

// ---------------------------------------------------------------- wearing

bool InventoryController::Equip(std::string_view id, bool& dualIsOn) {
    return Equip(GetItem(id, false), dualIsOn);
}

bool InventoryController::Equip(int index, bool& dualIsOn) {
    return Equip(GetItem(index), dualIsOn);
}

// Clears the slot and any weapon that excludes the new piece, then hands over to EquipItem. The
// slot rules live here alone; EquipItem does not test them, so wearing a piece from outside should
// come through Equip.
bool InventoryController::Equip(const StackPtr& stack, bool& dualIsOn) {
    // Reset before any return, so a true left over from an earlier call cannot be read as a
    // refusal of this one.
    dualIsOn = false;
    if (!stack) return true;
    ItemData::ItemPtr entry = CatalogueEntry(stack->id, false, true);
    if (!entry) {
        engine::Log::Warningf("Inventory: {} is no equipment and cannot be worn", stack->id);
        return false;
    }
    // The old piece goes first so that its stats and set tick are withdrawn before the new ones
    // are added. It also covers wearing the same id again: the piece comes off and goes back on,
    // and its bonus is not counted twice.
    if (StackPtr worn = GetEquippedArmour(entry->armourCode)) UnequipItem(worn, nullptr);
    if (entry->isMainHand()) {
        if (StackPtr dual = GetEquippedArmour("Dual Hand")) UnequipItem(dual, nullptr);
    } else if (entry->isOffHand()) {
        // The off hand is the one case that yields to the dual-hand weapon instead of pushing it
        // out. The return comes before the skill button, EquipItem and the save.
        if (GetEquippedArmour("Dual Hand")) {
            dualIsOn = true;
            return false;
        }
    } else if (entry->isDualHand()) {
        // A dual-hand weapon fills both hands, so up to two further pieces come off here. Each
        // goes through UnequipItem, which also takes back its stats and set tick.
        if (StackPtr main = GetEquippedArmour("Main Hand")) UnequipItem(main, nullptr);
        if (StackPtr off = GetEquippedArmour("Off Hand")) UnequipItem(off, nullptr);
    }
    if (UISkillController::SkillBtn* button = SkillButtonFor(*entry)) button->SetAvailable();
    EquipItem(stack, entry);
    // In the real scene the item panel always exists; an equip made while it upgrades is saved by
    // the panel's own flow.
    UIItemDisplay* panel = UIItemDisplay::Instance();
    // A missing panel counts as not upgrading, so the equip is saved then too.
    if (!panel || panel->CurState() != UIItemDisplay::State::UPGRADING)
        if (MainController* main = CachedObject::MAIN_GAME()) main->SaveGame(false, false);
    return true;
}

// Expects a piece that is currently off. A second call without UnequipItem between would leave the
// id single but add the stat bonus again.
void InventoryController::EquipItem(const StackPtr& stack, ItemData::ItemPtr itemData) {
    if (!stack) return;
    if (!itemData) itemData = CatalogueEntry(stack->id, false, true);
    if (!itemData) {
        engine::Log::Warningf("Inventory: {} is no equipment and cannot be worn", stack->id);
        return;
    }
    // The run's list and the save slot's list change together here and in UnequipItem. Change one
    // alone and the worn pieces after a load would differ from those on screen.
    AddOnce(equipmentIDs, stack->id);
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) AddOnce(slot->equipmentIDs, stack->id);
    ItemData::Item::Upgrade* upgrade = itemData->GetUpgrade(stack->itemLevel);
    if (upgrade && !upgrade->statPlus.empty())
        if (std::shared_ptr<CharData::Stat> stats = PlayerStats()) stats->AddStatPlus(upgrade->statPlus);
    ArmourSetChecklistOnOff(itemData->setTag, itemData->armourCode, true);
    // An empty list means a weapon without ailments, while an unset optional means no weapon at
    // all. That is why a missing upgrade row still assigns a value.
    if (itemData->isMainHand() || itemData->isDualHand())
        weaponAilments = upgrade ? upgrade->ailments : std::vector<Ailment>{};
    if (itemData->apperancesChange.empty()) return;
    // The level picks the look only for pieces without an armourPrefix; with one, the prefix is
    // passed to the figure instead.
    const int level = LookLevel(*stack);
    for (ArmourController* figure : Figures()) {
        if (itemData->armourPrefix.empty())
            figure->Add(itemData->apperancesChange, level);
        else
            figure->Add(itemData->apperancesChange, itemData->armourPrefix);
    }
}

// Mirrors EquipItem and must see the same itemLevel as it did, since the stats to withdraw are
// read from that level's row. Raise the level only after this call, as UpgradeItem does.
void InventoryController::UnequipItem(const StackPtr& stack, ItemData::ItemPtr itemData) {
    if (!stack) return;
    if (!itemData) itemData = CatalogueEntry(stack->id, false, true);
    RemoveAll(equipmentIDs, stack->id);
    if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) RemoveAll(slot->equipmentIDs, stack->id);
    // Tested only after both lists are cleaned, so an id that has left the catalogue can still be
    // taken off, though without any stat change.
    if (!itemData) return;
    ItemData::Item::Upgrade* upgrade = itemData->GetUpgrade(stack->itemLevel);
    if (upgrade && !upgrade->statPlus.empty())
        if (std::shared_ptr<CharData::Stat> stats = PlayerStats()) stats->RemoveStatPlus(upgrade->statPlus);
    ArmourSetChecklistOnOff(itemData->setTag, itemData->armourCode, false);
    if (itemData->isMainHand() || itemData->isDualHand()) weaponAilments.reset();
    // In the town the screens redress the figures after an equip; in a battle the look goes now.
    MainController* main = CachedObject::MAIN_GAME();
    if (itemData->apperancesChange.empty() || !main || main->CurState() != MainController::State::BATTLE)
        return;
    const int level = LookLevel(*stack);
    for (ArmourController* figure : Figures()) figure->Remove(itemData->apperancesChange, level);
}

// ---------------------------------------------------------------- armour sets

std::vector<ArmourSet::Checklist>& InventoryController::armourSetChecklist() {
    // The flag goes up before the catalogue is read, so the list is built once and later calls
    // return the same entries with their ticks. The pointers from GetArmourSetChecklist point into
    // this vector and would dangle if it were rebuilt.
    if (!tryGetArmourSetChecklist) {
        tryGetArmourSetChecklist = true;
        _armoutSetChecklist.clear();
        if (std::shared_ptr<ItemData> catalogue = Catalogue()) {
            for (const ArmourSetWrapper& wrapper : catalogue->armourWrapper.armourSets)
                for (const ArmourSet& set : wrapper.armourSetData) _armoutSetChecklist.emplace_back(set);
        } else {
            engine::Log::Warning("Inventory: no item catalogue; no armour set can be completed");
        }
    }
    return _armoutSetChecklist;
}

ArmourSet::Checklist* InventoryController::GetArmourSetChecklist(std::string_view setName) {
    for (ArmourSet::Checklist& list : armourSetChecklist())
        if (list.name == setName) return &list;
    return nullptr;
}

// With four checks and three ticked, wearing the fourth makes the set complete and adds the bonus
// once. Taking any one off makes it incomplete and withdraws the same bonus. statsApplied
// remembers which state the stats are in.
void InventoryController::ArmourSetChecklistOnOff(std::string_view setName, std::string_view armourCode,
                                                  bool isOn) {
    if (setName.empty()) return;
    ArmourSet::Checklist* list = GetArmourSetChecklist(setName);
    if (!list || list->checks.empty()) return;
    bool changed = false;
    bool complete = true;
    // The loop runs to the end even after a match, because complete needs the state of every
    // check.
    for (ArmourSet::Checklist::Check& check : list->checks) {
        if (check.armourCode == armourCode && check.check != isOn) {
            check.check = isOn;
            changed = true;
        }
        complete = complete && check.check;
    }
    // A repeated tick or an armourCode that the set does not list ends here and leaves the stats
    // alone.
    if (!changed) return;
    std::shared_ptr<CharData::Stat> stats = PlayerStats();
    if (complete && !list->statsApplied) {
        if (stats) stats->AddStatPlus(list->setData.statPlus);
        list->statsApplied = true;
        if (Global::showLog) engine::Log::Infof("{} full stats applied.", list->name);
    } else if (!complete && list->statsApplied) {
        if (stats) stats->RemoveStatPlus(list->setData.statPlus);
        list->statsApplied = false;
        if (Global::showLog) engine::Log::Infof("{} full stats unapplied.", list->name);
    }
    // The player holds its own copy of the movement multiplier, so it is refreshed after the bonus
    // may have changed the stats.
    if (PlayerController* player = PlayerController::Instance(); player && stats)
        player->oriMovementMtp = stats->multiMVSPD;
}

// ---------------------------------------------------------------- end of a route

void InventoryController::CheckCollectedItems() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) {
        engine::Log::Warning("Inventory: no save slot; the route's loot stays where it is");
        return;
    }
    // The result screen gets the list before the loop below empties it.
    if (UIResult_Others* result = UIResult_Others::Instance())
        result->SetCollectedLoots(slot->collectedItems);
    // Records move from the front, which keeps the order of collection. The local pointer keeps
    // the record alive through the erase, and each one leaves the loot only after Add has stored
    // its copy.
    while (!slot->collectedItems.empty()) {
        StackPtr record = slot->collectedItems.front();
        Add(record, true, false);
        slot->collectedItems.erase(slot->collectedItems.begin());
    }
    BattleController* battle = BattleController::Instance();
    MainController* main = CachedObject::MAIN_GAME();
    // The loot has already moved by now; without a battle or main controller only the coin part is
    // left out.
    if (!battle || !main) return;
    // The battle counts whole coins.
    if (battle->collectedCoin > 0) main->AddCoin(battle->collectedCoin);
}

void InventoryController::ShowAllEquippedID() const {
    std::string line = "EQUIPMENT ID: ";
    for (const std::string& id : equipmentIDs) line += id + " ";
    engine::Log::Info(line);
}
