/*
 * Answers questions about the item catalogue and turns its records into stacks, offers and loot.
 * The by-id, by-name and by-world lookups mostly run through one first-match scan that hands out
 * shared pointers to the stored records, so a write through a result changes the catalogue for
 * every holder. Offers are the exception: cloning one makes a separate copy, rolls its quantity
 * and sorts its prices, after which a price group is chosen and its lines are read. Drops take two
 * steps: first the items an enemy leaves are rolled, then each item can make a stack with a rolled
 * amount.
 */
#include "game/playerdata/ItemData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "game/frame/Global.h"
#include "game/frame/Misc.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/CatalogueAsset.h"

using Item = ItemData::Item;
using ItemCraft = ItemData::ItemCraft;
using CraftReq = ItemData::CraftReq;

// These three tables name every data member of their class, in the order the header declares them.
// A new member that belongs to the stored record needs an entry here as well as its declaration.
ENGINE_FIELDS_DEFINE(Item,
                     ENGINE_FIELD(id) ENGINE_FIELD(name) ENGINE_FIELD(nameID) ENGINE_FIELD(desc)
                         ENGINE_FIELD(iconSprite) ENGINE_FIELD(apperancesChange) ENGINE_FIELD(forSale)
                             ENGINE_FIELD(buyPrice) ENGINE_FIELD(buyPriceIAP) ENGINE_FIELD(sellPrice)
                                 ENGINE_FIELD(maxQuantity) ENGINE_FIELD(rarity) ENGINE_FIELD(tier)
                                     ENGINE_FIELD(expiry) ENGINE_FIELD(expiryUnix) ENGINE_FIELD(pathPrefix)
                                         ENGINE_FIELD(armourPrefix) ENGINE_FIELD(setTag)
                                             ENGINE_FIELD(itemType) ENGINE_FIELD(armourCode)
                                                 ENGINE_FIELD(upgrades) ENGINE_FIELD(potionSetting)
                                                     ENGINE_FIELD(upgradeByItems) ENGINE_FIELD(dropAsItem)
                                                         ENGINE_FIELD(dropPrefabName) ENGINE_FIELD(minDropAmt)
                                                             ENGINE_FIELD(maxDropAmt) ENGINE_FIELD(dropRates)
                                                                 ENGINE_FIELD(spellData))

ENGINE_FIELDS_DEFINE(ItemCraft,
                     ENGINE_FIELD(specialID) ENGINE_FIELD(itemId) ENGINE_FIELD(storeId) ENGINE_FIELD(quantity)
                         ENGINE_FIELD(craftReqs) ENGINE_FIELD(gemSkipCraft) ENGINE_FIELD(isTreasure)
                             ENGINE_FIELD(scaleWithTier) ENGINE_FIELD(soldOut) ENGINE_FIELD(cannotBuyWithGem)
                                 ENGINE_FIELD(allowMaxAmtToOwn) ENGINE_FIELD(maxAmtToOwn)
                                     ENGINE_FIELD(maxTimesToPurchase) ENGINE_FIELD(currentGroupId)
                                         ENGINE_FIELD(gemValue) ENGINE_FIELD(quantityRand))

ENGINE_FIELDS_DEFINE(ItemData,
                     ENGINE_FIELD(itemIdCount) ENGINE_FIELD(armourCodes) ENGINE_FIELD(itemTypes)
                         ENGINE_FIELD(armourCodeAndSets) ENGINE_FIELD(items) ENGINE_FIELD(armours)
                             ENGINE_FIELD(armourSet_0) ENGINE_FIELD(armourSet_1) ENGINE_FIELD(armourSet_2)
                                 ENGINE_FIELD(armourSet_3) ENGINE_FIELD(armourSet_4)
                                     ENGINE_FIELD(armourSet_T0) ENGINE_FIELD(armourSet_T1)
                                         ENGINE_FIELD(armourSet_T2) ENGINE_FIELD(armourSet_T3)
                                             ENGINE_FIELD(armourSet_T4) ENGINE_FIELD(armourWrapper)
                                                 ENGINE_FIELD(itemCrafts) ENGINE_FIELD(shops)
                                                     ENGINE_FIELD(treasureBoxes))

namespace {

// The test receives the record itself, not the pointer, so a list must hold no empty pointers. The
// result shares ownership with the list, which keeps the record alive even if the catalogue is
// released first.
template <class List, class Pred>
typename List::value_type FirstOf(const List& list, Pred pred) {
    for (const auto& e : list)
        if (pred(*e)) return e;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- Item

std::optional<std::string> Item::UpgradeByItem::affectType() const {
    // The order of the tests is the priority: a material with both the cooldown and effect flags
    // set reports "cooldown".
    if (affectHealing) return "healing";
    if (affectCooldown) return "cooldown";
    if (affectEffect) return "effect";
    return std::nullopt;
}

bool Item::HasAppearance(Appearance::Type type) const {
    return std::any_of(apperancesChange.begin(), apperancesChange.end(),
                       [type](const Appearance& a) { return a.type == type; });
}

// The pointer leads into the upgrades vector, so adding or removing levels makes it invalid.
Item::Upgrade* Item::GetUpgrade(int index) {
    if (index < 0 || index >= static_cast<int>(upgrades.size())) return nullptr;
    return &upgrades[static_cast<std::size_t>(index)];
}

const Item::Upgrade* Item::GetUpgrade(int index) const {
    // Casting const away lets both overloads share one bounds check. Nothing is written here, and
    // the result goes back to const on return.
    return const_cast<Item*>(this)->GetUpgrade(index);
}

// The pointer leads into the catalogue's own list, so changing the plus changes it for every later
// reader of this item level.
StatData::ValuePlus* Item::GetStatPlus(CharData::Stat::Type type, int level) {
    Upgrade* upgrade = GetUpgrade(level);
    if (!upgrade) return nullptr;
    for (auto& plus : upgrade->statPlus)
        if (plus.type() == type) return &plus;
    return nullptr;
}

// Walks the path piece by piece and remembers the last non-empty one, so a trailing slash does no
// harm: "icons/head/helm/" still gives "helm". For a worn piece at level 0 that becomes "helm_1",
// because levels count from 0 and sprite names from 1. A path without a slash is used whole.
std::string Item::GetIconSprite(int level) const {
    std::string sprite;
    for (std::size_t start = 0; start <= iconSprite.size();) {
        std::size_t slash = iconSprite.find('/', start);
        std::size_t end = slash == std::string::npos ? iconSprite.size() : slash;
        if (end > start) sprite = iconSprite.substr(start, end - start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (isBodyArmour()) sprite += "_" + std::to_string(level + 1);
    return sprite;
}

// Growth is linear and level 0 gives the plain base: a baseHeal of 50 and a healInc of 5 give 65
// at level 3. The level is not checked against the upgrades list.
float Item::potionHeal(int level) const {
    return potionSetting.baseHeal + potionSetting.healInc * static_cast<float>(level);
}

// The step per level is cdCooldownInc, not the similarly named cooldownInc. A negative step
// shortens the wait: a base of 10 with -0.5 gives 8 at level 4.
float Item::potionCooldown(int level) const {
    return potionSetting.baseCooldown + potionSetting.cdCooldownInc * static_cast<float>(level);
}

std::vector<StatData::ValuePlus> Item::potionEffects(int level) const {
    const auto& sets = potionSetting.effectSets;
    const auto& inc = potionSetting.increments;
    std::vector<StatData::ValuePlus> out;
    out.reserve(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Works on a copy, because growing the stored effect would add the increments again on
        // every call.
        StatData::ValuePlus plus = sets[i];
        if (i < inc.size()) {
            plus.value += inc[i].value * static_cast<float>(level);
            plus.duration += inc[i].duration * static_cast<float>(level);
        } else {
            // The content must align the two lists; an effect without its growth stays at base.
            engine::Log::Errorf("Potion '{}' has {} effects but {} increments", id, sets.size(), inc.size());
        }
        out.push_back(std::move(plus));
    }
    return out;
}

// Compares the dropper's name exactly. When a dropper is listed twice, only the first entry can be
// found this way, while ItemsToDrop rolls for both.
int Item::GetRateIndex(std::string_view dropper) const {
    for (std::size_t i = 0; i < dropRates.size(); ++i)
        if (dropRates[i].dropper == dropper) return static_cast<int>(i);
    return -1;
}

int Item::RollDropQuantity() const {
    // A minimum of 0 or less counts as unset whatever the maximum is, so bounds of 0 and 5 give 1.
    // Bounds of 2 and 5 give 2, 3 or 4.
    if (minDropAmt <= 0 || maxDropAmt < minDropAmt) return 1;
    return engine::Random::Range(minDropAmt, maxDropAmt);
}

// The argument's type picks the overload: Simple(true) rolls an amount, while Simple(3) makes a
// stack of three. Pass a real bool to get the roll.
ItemData::SimpleItem Item::Simple(bool randQuantity) const {
    return Simple(randQuantity ? RollDropQuantity() : 1, 0);
}

ItemData::SimpleItem Item::Simple(int quantity, int itemLevel) const {
    SimpleItem stack(id, quantity, itemLevel);
    // The expiry is copied at this moment, so a later change to the item's expiry does not reach
    // stacks made earlier.
    stack.expiryUnix = expiryUnix;
    return stack;
}

// ---------------------------------------------------------------- ItemCraft

void ItemCraft::InitRand() {
    // An empty list leaves the stored quantity alone. A number repeated in the list is drawn more
    // often: 1, 1, 5 gives 1 two times in three.
    if (!quantityRand.empty())
        quantity = quantityRand[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(quantityRand.size())))];
    // Things first, money last: the screens list prices in this order.
    std::stable_partition(craftReqs.begin(), craftReqs.end(), [](const CraftReq& r) {
        // Coin and IAP are the two money types. Lines in the order coin, item, IAP, armour become
        // item, armour, coin, IAP.
        return r.type != CraftReq::Type::coin && r.type != CraftReq::Type::IAP;
    });
}

std::vector<CraftReq> ItemCraft::GetCraftReqByGroupID(const std::string& groupId, bool addMaxTier,
                                                      int maxItemTier) {
    // The given group is stored, so this read also changes the offer, and later calls with an
    // empty id keep using that group. A group that no line carries gives an empty list.
    if (!groupId.empty()) currentGroupId = groupId;
    std::vector<CraftReq> out;
    for (const CraftReq& r : craftReqs) {
        if (r.groupId != currentGroupId) continue;
        out.push_back(r);
        // The surcharge goes on the copy, so repeated calls do not pile it up. With a maxItemTier
        // of 3, a line of 5 becomes 5 + 20 x 3 = 65. It applies to every line of the group
        // whatever its type, and the saturating arithmetic keeps large values from wrapping round.
        if (addMaxTier)
            out.back().quantity = engine::SatAdd(out.back().quantity, engine::SatMul(20, maxItemTier));
    }
    return out;
}

// Collects each group id once before drawing, so a group with five lines is no likelier than a
// group with one.
void ItemCraft::ChooseGroup() {
    std::vector<std::string> groups;
    for (const CraftReq& r : craftReqs)
        if (std::find(groups.begin(), groups.end(), r.groupId) == groups.end()) groups.push_back(r.groupId);
    if (groups.empty()) return;  // no prices, so the group in force stays
    currentGroupId =
        groups[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(groups.size())))];
}

std::shared_ptr<ItemCraft> ItemCraft::Clone(const Shop::Item* shopItemData) const {
    // Copying the whole record also copies its price lines, so sorting them or changing the group
    // in the clone leaves the catalogue's offer as it was.
    auto copy = std::make_shared<ItemCraft>(*this);
    copy->InitRand();
    if (shopItemData) {
        copy->maxAmtToOwn = shopItemData->amt;
        // Runs after InitRand so that the shop's range overrides the quantity rolled there; with
        // equal or reversed bounds that earlier quantity stays. The integer draw leaves out its
        // upper bound, hence the + 1: bounds of 2 and 4 give 2, 3 or 4.
        if (shopItemData->min < shopItemData->max)
            copy->quantity = engine::Random::Range(shopItemData->min, shopItemData->max + 1);
    }
    return copy;
}

// ---------------------------------------------------------------- ArmourSet

ArmourSet::ArmourSet(std::string name_) : name(std::move(name_)) {
    // Builds the id from the member, because the parameter has already been moved from.
    // Apostrophes vanish and spaces become underscores: "Hunter's Garb" gives "hunters_garb".
    std::string id;
    for (char c : name) {
        if (c == '\'') continue;
        id += c == ' ' ? '_' : c;
    }
    setID = invariant::ToLower(id);
}

ArmourSet::Checklist::Checklist(const ArmourSet& set) : name(set.name), setData(set) {
    // These are the same four slot codes that isBodyArmour accepts, and the texts must match
    // armourCode exactly. Each check starts as false.
    for (const char* code : {"Main Hand", "Off Hand", "Body", "Head"}) checks.push_back(Check{code, false});
}

// ---------------------------------------------------------------- ItemData

std::shared_ptr<ItemData> ItemData::Load() {
    return catalogue_asset::Read<ItemData>("Data/ItemDataJSON", "Data/ItemData");
}

ItemData::ItemPtr ItemData::GetItemAll(std::string_view id, bool useItem, bool useArmour) const {
    // Both guards come before either list is searched, so an empty item list gives none even when
    // only armours are asked for. The empty-id guard keeps a record without an id from matching.
    if (id.empty() || items.empty()) return nullptr;
    auto byId = [id](const Item& i) { return i.id == id; };
    // An id found in both lists resolves to the item; the armour with that id is reached only with
    // useItem false.
    if (useItem)
        if (auto hit = FirstOf(items, byId)) return hit;
    if (useArmour) return FirstOf(armours, byId);
    return nullptr;
}

ItemData::ItemPtr ItemData::GetItemByName(std::string_view name) const {
    return FirstOf(items, [name](const Item& i) { return i.name == name; });
}

ItemData::ItemPtr ItemData::GetArmourByName(std::string_view name) const {
    return FirstOf(armours, [name](const Item& i) { return i.name == name; });
}

ItemData::ItemPtr ItemData::GetItemAllByName(std::string_view name, bool useItem, bool useArmour) const {
    if (items.empty()) return nullptr;
    // Name and nameID are tested together in one pass, so an earlier record matching by nameID
    // wins over a later one matching by name.
    auto byName = [name](const Item& i) { return i.name == name || i.nameID == name; };
    if (useItem)
        if (auto hit = FirstOf(items, byName)) return hit;
    if (useArmour) return FirstOf(armours, byName);
    return nullptr;
}

// The armour list also holds potions and dual-hand pieces, so their codes work here too, unlike in
// the tag lookups below.
std::vector<ItemData::ItemPtr> ItemData::GetArmoursByCategory(std::string_view code) const {
    std::vector<ItemPtr> out;
    for (const auto& a : armours)
        if (a->armourCode == code) out.push_back(a);
    return out;
}

std::vector<ItemData::ItemPtr> ItemData::GetArmoursByTag(std::string_view tag) const {
    std::vector<ItemPtr> out;
    // The test for a non-empty setTag makes an empty tag give an empty list instead of every piece
    // that belongs to no set.
    for (const auto& a : armours)
        if (a->isBodyArmour() && !a->setTag.empty() && a->setTag == tag) out.push_back(a);
    return out;
}

ItemData::ItemPtr ItemData::GetArmourByTag(std::string_view tag, std::string_view armourCode) const {
    for (const auto& a : GetArmoursByTag(tag))
        if (a->armourCode == armourCode) return a;
    return nullptr;
}

// Builds one entry per item in catalogue order, so a position here matches the same position in
// itemIdList. GetArmourList and armourIdList pair up in the same way.
std::vector<std::string> ItemData::GetItemList(std::string_view div) const {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->itemType + std::string(div) + i->name);
    return out;
}

std::vector<std::string> ItemData::GetArmourList(std::string_view div) const {
    std::vector<std::string> out;
    for (const auto& a : armours) out.push_back(a->armourCode + std::string(div) + a->name);
    return out;
}

std::vector<std::string> ItemData::itemIdList() const {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->id);
    return out;
}

std::vector<std::string> ItemData::armourIdList() const {
    std::vector<std::string> out;
    for (const auto& a : armours) out.push_back(a->id);
    return out;
}

std::vector<ItemData::ItemPtr> ItemData::ItemsToDrop(std::string_view dropper, float extraRate) const {
    std::vector<ItemPtr> out;
    // The bonus multiplies the base chance and is not added to it: a rate of 0.2 with an extraRate
    // of 0.5 gives 0.3. A product above 1 is a certain drop.
    const float factor = 1.0f + extraRate;
    for (const auto& item : items) {
        if (item->dropRates.empty() || !item->dropAsItem) continue;
        // Settles the event item before any roll. The order of the conditions matters, since the
        // empty expiry has to be ruled out before the time difference is worked out from it.
        if (Global::IsSpecialItem(item->id)) {
            // Without an expiry the event item counts as expiring now.
            bool live = Global::HasSpecialEvent() && !item->expiryUnix.empty() &&
                        Misc::GetTimeDifference(item->expiryUnix, 0) > 0.0f;
            if (!live) continue;
        }
        for (const auto& rate : item->dropRates) {
            if (rate.dropper != dropper) continue;
            // Each matching entry gets its own draw, so a dropper listed twice has two chances at
            // the item. Leaving the loop on the first hit keeps the item from being added twice.
            if (engine::Random::Range(0.0f, 1.0f) < factor * rate.rate) {
                out.push_back(item);
                break;
            }
        }
    }
    return out;
}

bool ItemData::HasArmourSet(const std::vector<ArmourSet>& sets, std::string_view setName) {
    return std::any_of(sets.begin(), sets.end(), [setName](const ArmourSet& s) { return s.name == setName; });
}

ItemData::CraftPtr ItemData::GetItemCraft(std::string_view specialID) const {
    return FirstOf(itemCrafts, [specialID](const ItemCraft& c) { return c.specialID == specialID; });
}

ItemData::CraftPtr ItemData::GetItemCraftByItemID(std::string_view itemId) const {
    return FirstOf(itemCrafts, [itemId](const ItemCraft& c) { return c.itemId == itemId; });
}

// The two lists grow in step, so the same position in both describes the same craft.
std::pair<std::vector<std::string>, std::vector<std::string>> ItemData::GetCraftableItemLists() const {
    std::vector<std::string> ids, names;
    for (const auto& craft : itemCrafts) {
        ids.push_back(craft->specialID);
        std::string name;
        // A treasure offer's itemId names a box and any other offer's names an item or armour, so
        // the flag decides which list to search. If nothing is found, the raw id serves as the
        // name and the entry still appears.
        if (craft->isTreasure) {
            auto box = GetTreasureByID(craft->itemId);
            name = box ? box->name : craft->itemId;
        } else {
            auto item = GetItemAll(craft->itemId);
            name = item ? item->name : craft->itemId;
        }
        // Counts earlier labels that begin with this name, including those already numbered: three
        // crafts of "Sword" become "Sword", "Sword - 1" and "Sword - 2". An earlier "Swordfish"
        // counts as well, so the next "Sword" would then be "Sword - 1".
        int n =
            static_cast<int>(std::count_if(names.begin(), names.end(), [&name](const std::string& earlier) {
                return earlier.compare(0, name.size(), name) == 0;
            }));
        names.push_back(n > 0 ? name + " - " + std::to_string(n) : name);
    }
    return {ids, names};
}

ItemData::ShopPtr ItemData::GetShopByName(std::string_view name) const {
    return FirstOf(shops, [name](const Shop& s) { return s.name == name; });
}

ItemData::ShopPtr ItemData::GetShopByID(std::string_view id) const {
    return FirstOf(shops, [id](const Shop& s) { return s.specialID == id; });
}

// With getIAP set, the world is ignored and the first IAP shop serves every world.
ItemData::ShopPtr ItemData::GetShopByWorld(std::string_view world, bool getIAP) const {
    return FirstOf(
        shops, [world, getIAP](const Shop& s) { return s.isIAP == getIAP && (getIAP || s.world == world); });
}

ItemData::ShopPtr ItemData::GetTreasureByID(std::string_view id) const {
    return FirstOf(treasureBoxes, [id](const Shop& s) { return s.specialID == id; });
}

ItemData::ShopPtr ItemData::GetTreasureBox(std::string_view name) const {
    return FirstOf(treasureBoxes, [name](const Shop& s) { return s.name == name; });
}

// Unlike GetShopByWorld, the world must match here for IAP boxes too.
ItemData::ShopPtr ItemData::GetTreasureBoxByWorld(std::string_view world, bool getIAP) const {
    return FirstOf(treasureBoxes,
                   [world, getIAP](const Shop& s) { return s.isIAP == getIAP && s.world == world; });
}

// Keeps the order of the boxes, so a position here matches the same position in treasureList.
std::vector<std::string> ItemData::treasureIDList() const {
    std::vector<std::string> out;
    for (const auto& t : treasureBoxes) out.push_back(t->specialID);
    return out;
}

std::vector<std::string> ItemData::treasureList() const {
    std::vector<std::string> out;
    for (const auto& t : treasureBoxes) out.push_back(t->name);
    return out;
}
