// The paying side: requirement tests and payment, trades, upgrades, the two upgrade indicators and
// the gem price of a requirement list.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryCatalogue.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/PotionSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"

using inventory_detail::CatalogueEntry;

namespace {
using Type = ItemData::CraftReq::Type;
using StackPtr = InventoryController::StackPtr;

// The gem price of the rows; rows that add up below zero cost nothing rather than pay gems out.
int GemPrice(const InventoryController& inventory, const InventoryController::Reqs& reqs) {
    // Asks for the discounted total, so the price charged follows the same tiers as
    // GetTotalGemValue.
    const int price = inventory.GetTotalGemValue(reqs, true);
    if (price >= 0) return price;
    engine::Log::Warningf("Inventory: the price rows add up to {} gems; nothing is paid", price);
    return 0;
}

// A case-sensitive search in the catalogue name, not a test against kGemId. An id without a
// catalogue entry is not a gem item and is looked for among the stacks.
bool IsGemItem(std::string_view id) {
    ItemData::ItemPtr entry = CatalogueEntry(id);
    return entry && entry->name.find("Gem") != std::string::npos;
}
}  // namespace

// The save slot's highest item tier feeds the scaling; without a slot it is 0.
InventoryController::Reqs InventoryController::CurrentReqs(ItemData::ItemCraft& craft) const {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    return craft.GetCraftReqByGroupID("", craft.scaleWithTier, slot ? slot->MaxItemTier() : 0);
}

// ---------------------------------------------------------------- requirements

bool InventoryController::RequirementsAreMet(const Reqs& reqs) const {
    // Only reads, so it can also serve the upgrade indicators. An empty list is not met, which
    // means that a recipe without rows cannot pass as free.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (reqs.empty() || !slot) return false;
    std::size_t covered = 0;
    for (const ItemData::CraftReq& r : reqs) {
        bool ok;
        // Comes before any lookup, so a row that asks for nothing is covered even when its item is
        // unknown or not owned.
        if (r.quantity <= 0)
            ok = true;
        else if (r.type == Type::coin)
            ok = slot->coin >= r.quantity;
        else if (IsGemItem(r.itemId))
            ok = slot->gem >= r.quantity;
        else if (StackPtr stack = GetItem(r.itemId, false))
            ok = stack->quantity >= r.quantity;
        else
            ok = false;
        if (ok) ++covered;
    }
    return covered >= reqs.size();
}

// Does not stop at a row that cannot be paid in full, so callers that need an all-or-nothing
// payment must call RequirementsAreMet first.
bool InventoryController::FulfillCraftRequirements(const Reqs* reqs) {
    if (!reqs) return false;
    for (const ItemData::CraftReq& r : *reqs) {
        // The store took the money for a store-price row; the wallet never pays it.
        if (r.type == Type::IAP) continue;
        // A price below zero would pay the player; such a row is a content fault and pays nothing.
        if (r.quantity < 0) {
            engine::Log::Warningf("Inventory: the price row of '{}' asks {}; nothing is paid for it",
                                  r.itemId, r.quantity);
            continue;
        }
        if (r.type == Type::coin)
            PayCoins(r.quantity);
        else
            Use(r.itemId, r.quantity);
    }
    return true;
}

// ---------------------------------------------------------------- trades

bool InventoryController::Trade(const ItemData::CraftPtr& itemCraft, bool useGem, bool skipRequirement,
                                int gemsNeeded, int customQuantity) {
    // All three are tested before anything is paid, so this early false leaves the balances and
    // stacks untouched.
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!itemCraft || !slot || !main) return false;
    // A negative customQuantity stands for the recipe's own amount; 0 is taken literally.
    auto record = std::make_shared<ItemData::SimpleItem>(
        itemCraft->itemId, customQuantity < 0 ? itemCraft->quantity : customQuantity);
    // The catalogue builds the record when it knows the item, with the quantity chosen above. An
    // unknown id keeps the plain record.
    if (ItemData::ItemPtr entry = CatalogueEntry(itemCraft->itemId))
        *record = entry->Simple(record->quantity);
    const Reqs reqs = CurrentReqs(*itemCraft);
    if (useGem) {
        // Only a negative value asks for the price to be worked out here. A price of 0 passed by
        // the caller is kept and the trade costs no gems.
        if (gemsNeeded < 0) gemsNeeded = GemPrice(*this, reqs);
        // Widened to 64 bits so the subtraction cannot wrap. With 50 gems and a price of 80 the
        // result is -30 and the trade is refused before payment.
        if (static_cast<std::int64_t>(slot->gem) - gemsNeeded < 0) return false;
        main->AddGem(engine::SatSub(0, gemsNeeded), "");
    } else {
        // The test stands before the payment, so a refused trade has spent nothing. With
        // skipRequirement the caller vouches for the rows.
        if (!skipRequirement && !RequirementsAreMet(reqs)) return false;
        FulfillCraftRequirements(&reqs);
    }
    Add(record, false, false);
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->AddAchievementCountByGroup("trade", 1.0f);
    return true;
}

// The row branch pays without testing, so the caller checks the requirements beforehand.
bool InventoryController::TreasureTrade(const ItemData::CraftPtr& itemCraft, const Stacks& loots, bool useGem,
                                        int price) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    MainController* main = CachedObject::MAIN_GAME();
    if (!itemCraft || !slot || !main) return false;
    const Reqs reqs = CurrentReqs(*itemCraft);
    if (useGem) {
        // Here 0 also asks for the computed price, unlike in Trade, where only a negative value
        // does.
        if (price <= 0) price = GemPrice(*this, reqs);
        if (static_cast<std::int64_t>(slot->gem) - price < 0) return false;
        main->AddGem(engine::SatSub(0, price), "");
    } else {
        FulfillCraftRequirements(&reqs);
    }
    // Add stores copies, so the caller can go on showing the same loot records after the trade.
    for (const StackPtr& loot : loots) Add(loot, false, false);
    return true;
}

// ---------------------------------------------------------------- upgrades

void InventoryController::UpgradeItem(const StackPtr& stack, bool& upgraded) {
    upgraded = false;
    if (!stack) return;
    ItemData::ItemPtr entry = CatalogueEntry(stack->id, false, true);
    if (!entry || entry->upgrades.empty()) return;
    // Levels count from 0, so three upgrade rows allow levels 0 to 2: at level 1 the test is 2 >=
    // 3 and the upgrade goes on, at level 2 it is 3 >= 3 and nothing is paid.
    if (static_cast<std::int64_t>(stack->itemLevel) + 1 >= static_cast<std::int64_t>(entry->upgrades.size()))
        return;
    ItemData::Item::Upgrade* next = entry->GetUpgrade(stack->itemLevel + 1);
    if (!next) return;
    FulfillCraftRequirements(&next->craftReqs);
    if (IsEquipped(stack)) {
        // The order matters: the piece comes off with the old level's stats, the level rises, and
        // Equip then adds the new level's stats. Raising the level first would withdraw numbers
        // that were never added.
        UnequipItem(stack, entry);
        stack->itemLevel += 1;
        bool dualIsOn = false;
        Equip(stack, dualIsOn);
    } else {
        stack->itemLevel += 1;
    }
    upgraded = true;
}

bool InventoryController::HasItemToUpgrade() const {
    for (const char* code : {"Main Hand", "Off Hand", "Head", "Body"}) {
        StackPtr worn = GetEquippedArmour(code);
        if (!worn) continue;
        ItemData::ItemPtr entry = CatalogueEntry(worn->id, false, true);
        // The limit test keeps itemLevel + 1 from overflowing.
        const ItemData::Item::Upgrade* next = entry && worn->itemLevel < std::numeric_limits<int>::max()
                                                  ? entry->GetUpgrade(worn->itemLevel + 1)
                                                  : nullptr;
        // One affordable piece is enough. A next level with no rows does not count, because
        // RequirementsAreMet is false for an empty list.
        if (next && RequirementsAreMet(next->craftReqs)) return true;
    }
    return false;
}

bool InventoryController::HasItemToUpgradePotion() {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    StackPtr worn = GetEquippedArmour("Potion");
    ItemData::ItemPtr potion = worn ? CatalogueEntry(worn->id, false, true) : nullptr;
    std::shared_ptr<PotionSave> progress = slot && potion ? slot->GetPotionSave(potion) : nullptr;
    if (!progress) return false;
    MainController* main = CachedObject::MAIN_GAME();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    const int maxTier = world ? world->maxTier : 0;
    // Counts only the ingredients of the world's top tier, so the index written is a position
    // among those and not in upgradeByItems. With tiers 1, 3, 3 and a top tier of 3, the last
    // ingredient has index 1.
    int count = 0;
    for (const ItemData::Item::UpgradeByItem& ingredient : potion->upgradeByItems) {
        ItemData::ItemPtr item = CatalogueEntry(ingredient.itemID);
        if (!item || item->tier != maxTier) continue;
        // One track per ingredient: effect wins over cooldown, and cooldown over healing. The
        // number is also the index into experiences.
        const int track = ingredient.affectEffect     ? 2
                          : ingredient.affectCooldown ? 1
                          : ingredient.affectHealing  ? 0
                                                      : -1;
        // A cooldown already at 3 or below is not offered for raising. The ingredient still
        // advances count, so the later positions do not shift.
        const bool passOver = track < 0 || (track == 1 && progress->cooldown() <= 3.0f);
        if (!passOver) {
            StackPtr owned = GetItem(ingredient.itemID, false);
            const float quantity = owned ? static_cast<float>(owned->quantity) : 0.0f;
            const std::size_t t = static_cast<std::size_t>(track);
            const float stored = t < progress->experiences.size() ? progress->experiences[t] : 0.0f;
            const std::optional<std::string> name = ingredient.affectType();
            const float need = static_cast<float>(progress->GetNeededExp(name ? *name : std::string()));
            // Asks whether using up the whole stack would be enough: 40 stored plus 4 units of 15
            // reaches a need of 100.
            if (stored + ingredient.expAmount * quantity >= need) {
                hasAlchemyMatIndex = count;
                return true;
            }
        }
        ++count;
    }
    return false;
}

// ---------------------------------------------------------------- gem prices

int InventoryController::GetBaseValueByItemType(std::string_view itemType) {
    // Matches the whole type name after lowercasing; a type not in the table is worth 1.
    static constexpr std::pair<const char*, int> kValues[] = {
        {"cloth", 250}, {"herb", 200}, {"gem", 1000}, {"misc", 1000}, {"premium", 4},
        {"wood", 300},  {"ore", 300},  {"item", 500}, {"armor", 2000}};
    const std::string lower = invariant::ToLower(itemType);
    for (const auto& [type, value] : kValues)
        if (lower == type) return value;
    return 1;
}

int InventoryController::GetValueByRarity(int rarity) {
    switch (rarity) {
        case 1:
            return 10;
        case 2:
            return 25;
        case 3:
            return 50;
        default:
            return 1;
    }
}

// The totals that open each tier, with growing gaps: levels 0 to 4 give 100, 300, 600, 1000 and
// 1500. For level 3 that is 100 * 2 * 1 / 2 + 900.
int InventoryController::GetGemDiscount(int level) {
    if (level <= 0) return 100;
    const std::int64_t l = level;
    const std::int64_t value = 100 * (l - 1) * (l - 2) / 2 + 300 * l;
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

// Counts the thresholds strictly below the total. A total of 100 stays in tier 0, 101 reaches tier
// 1, and 700 passes 100, 300 and 600 for tier 3.
int InventoryController::GetGemDiscountTier(int total) {
    int tier = 0;
    for (int level = 0; level < 100; ++level)
        if (GetGemDiscount(level) < total) ++tier;
    return tier;
}

// Tiers 0 and 1 both divide by 1, so the first real discount starts at tier 2. Above tier 11 the
// divisor stays at 3.
float InventoryController::GetDiscountValue(int tier) {
    static constexpr float kDivisors[] = {1.0f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f,
                                          2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    if (tier < 0) return kDivisors[0];
    if (tier > 11) return 3.0f;
    return kDivisors[tier];
}

int InventoryController::GetItemCoinValue(const ItemData::CraftReq& req) const {
    if (req.type == Type::IAP) return 0;
    if (req.type == Type::coin) return req.quantity;
    ItemData::ItemPtr entry = CatalogueEntry(req.itemId);
    if (!entry) return 0;  // an unknown item has no coin value
    // Type, rarity, tier and quantity multiply: three ore of rarity 2 and tier 2 are worth 300 *
    // 25 * 2 * 3 = 45000 coins. Saturating steps hold a huge product at the limit instead of
    // letting it wrap.
    int value = GetBaseValueByItemType(entry->itemType);
    value = engine::SatMul(value, GetValueByRarity(entry->rarity));
    value = engine::SatMul(value, entry->tier);
    return engine::SatMul(value, req.quantity);
}

// Rounds up row by row, so 101 coins cost 2 gems and two rows of 150 coins cost 4, not 3.
int InventoryController::GetItemGemValue(const ItemData::CraftReq& req) const {
    return static_cast<int>(std::ceil(static_cast<float>(GetItemCoinValue(req)) / 100.0f));
}

int InventoryController::GetItemGemValue(const ItemData::SimpleItem& item) {
    return static_cast<int>(std::ceil(static_cast<float>(item.quantity) / 100.0f));
}

// The tier comes from the undiscounted sum. A total of 700 falls in tier 3 with divisor 1.4 and
// ends at 500 gems.
int InventoryController::GetTotalGemValue(const Reqs& reqs, bool toDiscount) const {
    int total = 0;
    for (const ItemData::CraftReq& r : reqs) total = engine::SatAdd(total, GetItemGemValue(r));
    const int tier = GetGemDiscountTier(total);
    const float divisor = GetDiscountValue(tier);
    if (Global::showLog) engine::Log::Infof("calculate gem needed: {} : {} : {}", total, tier, divisor);
    // A price that is a single row of the gem item itself is never discounted.
    if (!toDiscount || divisor <= 0.0f || (reqs.size() == 1 && reqs.front().itemId == kGemId)) return total;
    // Rounds down, in the player's favour, while the rows themselves were rounded up.
    return static_cast<int>(std::floor(static_cast<float>(total) / divisor));
}
