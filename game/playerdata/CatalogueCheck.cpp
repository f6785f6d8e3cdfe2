/*
 * Cross-checks the three loaded catalogues against each other and prints a summary of them. A
 * Checker walks the records from worlds to stat blocks, tries each name it covers with the lookup
 * of the catalogue that owns it, and gathers one sentence per name that finds nothing.
 * CheckCatalogue logs those sentences and returns them; PrintCatalogue writes counts and names
 * first and then runs the same check. The catalogues are only read, and a problem never ends the
 * walk, so one run reports them together.
 */
#include "game/playerdata/CatalogueCheck.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"

namespace {

// Holds references to the catalogues, not copies, so all three must outlive it. The small helpers
// each test one kind of name; their `where` text becomes the start of the message and should tell
// a reader which record to open.
class Checker {
  public:
    Checker(const GameData& g, const ItemData& i, const CharData& c) : game(g), items(i), chars(c) {}

    const GameData& game;
    const ItemData& items;
    const CharData& chars;
    std::vector<std::string> problems;

    // The format string is a typed fmt string, so placeholders that do not fit the arguments are
    // rejected when the call is compiled, not during a check.
    template <class... A>
    void Report(fmt::format_string<A...> f, A&&... a) {
        problems.push_back(fmt::format(f, std::forward<A>(a)...));
    }

    bool IsItemOrBox(const std::string& id) const {
        return items.GetItemAll(id) || items.GetTreasureByID(id);
    }

    // Strict form for places that take an item only; a treasure box id passes in ItemOrBox but not
    // through this lookup.
    void Item(const std::string& where, const std::string& id) {
        if (!items.GetItemAll(id)) Report("{} names the missing item '{}'", where, id);
    }
    void ItemOrBox(const std::string& where, const std::string& id) {
        if (!IsItemOrBox(id)) Report("{} names the missing item or treasure box '{}'", where, id);
    }
    // An empty key means that no NPC is named and passes silently. The item helpers make no such
    // exception and look an empty id up like any other.
    void Npc(const std::string& where, const std::string& key) {
        if (!key.empty() && !chars.GetNPCData(key)) Report("{} names the missing NPC '{}'", where, key);
    }
    // Stats are stored as text ids, so the test is whether the text parses to a stat type; the
    // amount is not looked at.
    void Stat(const std::string& where, const StatData::Value& v) {
        if (!CharData::Stat::ParseType(v.typeID)) Report("{} names the unknown stat '{}'", where, v.typeID);
    }
    // A template because the catalogues keep their stat rows in lists of differing element types;
    // whatever Stat accepts will do.
    template <class List>
    void Stats(const std::string& where, const List& list) {
        for (const auto& v : list) Stat(where, v);
    }
    // Only item, coin and armour rows are looked up, and rows of another type pass unchecked. A
    // coin is looked up like an item, and both may also name a treasure box.
    void Reqs(const std::string& where, const std::vector<ItemData::CraftReq>& reqs) {
        using T = ItemData::CraftReq::Type;
        for (const auto& r : reqs) {
            if (r.type == T::item || r.type == T::coin) ItemOrBox(where, r.itemId);
            if (r.type == T::armour && !items.GetArmour(r.itemId))
                Report("{} names the missing armour '{}'", where, r.itemId);
        }
    }

    // Shared by ordinary stages and route finals. Route 'Forest' with stage 'Gate' gives the
    // prefix "Stage 'Forest/Gate'", to which each helper call adds the field, as in "Stage
    // 'Forest/Gate' npcToSave names the missing NPC 'x'".
    void Stage(const std::string& route, const GameData::Stage& s) {
        const std::string where = fmt::format("Stage '{}/{}'", route, s.name);
        Npc(where + " npcToSave", s.npcToSave);
        Npc(where + " npcToLock", s.npcToLock);
        for (const auto& area : s.areas) {
            for (const auto& sp : area.spawns) {
                for (const auto& e : sp.enemies)
                    if (!chars.GetEnemyStat(e))
                        Report("{} spawns the enemy '{}', which has no stat block", where, e);
                Npc(where + " checkpoint", sp.npcCheckpoint);
                for (const auto& c : sp.checkpoints) Npc(where + " checkpoint", c.npc);
                for (const auto& p : sp.npcPasserby) Npc(where + " passer-by", p);
                for (const auto& d : sp.itemDrops) Item(where + " item drop", d.itemId);
                Stats(where + " stat bonus", sp.statBonuses);
                // The box id counts only on a treasure spawn; on other spawn types it is not
                // looked at, whatever it holds.
                if (sp.type == Spawn::Type::TreasureBox && !items.GetTreasureByID(sp.treasureID))
                    Report("{} names the missing treasure box '{}'", where, sp.treasureID);
            }
        }
    }

    // Goes through the game data first, then items, then characters, which fixes the order of the
    // messages. A missing name is reported once for each place that uses it, so several lines can
    // share one cause.
    void Run() {
        for (const auto& w : game.worlds) {
            for (const auto& r : w->assignedLevels)
                if (!game.GetLevel(r.name))
                    Report("World '{}' names the missing route '{}'", w->name, r.name);
            for (const auto& h : w->townLayout.houses)
                for (const auto& o : h.occupants)
                    Npc(fmt::format("World '{}' house '{}'", w->name, h.name), o.name);
        }
        for (const auto& l : game.levels) {
            for (const auto& s : l->stages) {
                Stage(l->name, *s);
                // Only quest levels have their delivery record checked. An empty parcel id is
                // reported as missing, whereas an empty recipient passes through Npc.
                if (l->type == GameData::Level::Type::Quest) {
                    const std::string where = fmt::format("Delivery '{}'", s->name);
                    if (s->delivery.itemID.empty() || !items.GetItemAll(s->delivery.itemID))
                        Report("{} names the missing parcel item '{}'", where, s->delivery.itemID);
                    Npc(where + " recipient", s->delivery.recipient);
                    Reqs(where + " reward", s->delivery.rewards);
                }
            }
            // A final wraps a stage of its own, which gets the full stage check; its boosts belong
            // to the wrapper and are therefore checked here under the route's name.
            for (const auto& c : l->compiledStages) {
                Stage(l->name, *c->stage);
                Stats(fmt::format("Route '{}' final boost", l->name), c->buffUpTheseManiacs);
            }
        }
        // Fetched once for all sets. If there is no delivery level, every stage id in the sets
        // below is reported, since none of them can be resolved.
        auto delivery = game.GetDeliveryLevel();
        for (const auto& set : game.deliveryQuestSets) {
            // The index lookup answers a negative number for an unknown location, and 0 is a valid
            // world.
            if (game.GetWorldIndexByLocationID(set->world) < 0)
                Report("Delivery set '{}' names the missing world '{}'", set->specialID, set->world);
            for (const auto& g : set->groups)
                for (const auto& id : g.stages)
                    if (!delivery || delivery->GetStageIndex(id) < 0)
                        Report("Delivery set '{}' names the missing delivery stage '{}'", set->specialID, id);
        }

        // Items and armours share one record type, so the same checks serve both. The list holds
        // pointers to avoid copying either vector.
        for (const auto* list : {&items.items, &items.armours}) {
            for (const auto& it : *list) {
                const std::string where = fmt::format("Item '{}'", it->id);
                for (const auto& d : it->dropRates)
                    if (!chars.GetEnemyStat(d.dropper))
                        Report("{} drops from '{}', which has no enemy stat block", where, d.dropper);
                for (const auto& u : it->upgradeByItems) Item(where + " upgrade material", u.itemID);
                for (const auto& up : it->upgrades) {
                    Stats(where + " upgrade", up.statPlus);
                    Reqs(where + " upgrade price", up.craftReqs);
                }
                Stats(where + " potion effect", it->potionSetting.effectSets);
                // The increments must cover at least as many entries as the effects: three effects
                // with two increments are reported, two effects with three are not.
                if (it->potionSetting.increments.size() < it->potionSetting.effectSets.size())
                    Report("{} has fewer potion increments than effects", where);
            }
        }
        for (std::size_t tier = 0; tier < items.armourWrapper.armourSets.size(); ++tier) {
            for (const auto& set : items.armourWrapper.armourSets[tier].armourSetData) {
                for (const auto& a : set.armours)
                    if (!items.GetArmour(a))
                        Report("Armour set '{}' names the missing armour '{}'", set.name, a);
                Stats(fmt::format("Armour set '{}'", set.name), set.statPlus);
            }
        }
        for (const auto& c : items.itemCrafts) {
            const std::string where = fmt::format("Offer '{}'", c->specialID);
            // The flag chooses which lookup applies, and there is no fallback to the other: an
            // offer marked as a treasure must name a box even if an item has the same id.
            if (c->isTreasure ? !items.GetTreasureByID(c->itemId) : !items.GetItemAll(c->itemId))
                Report("{} sells the missing {} '{}'", where, c->isTreasure ? "treasure box" : "item",
                       c->itemId);
            Reqs(where + " price", c->craftReqs);
        }
        for (const auto& s : items.shops) {
            // Premium shops belong to no town, so their world text is not tested.
            if (!s->isIAP && game.GetWorldIndexByLocationID(s->world) < 0)
                Report("Shop '{}' names the missing world '{}'", s->name, s->world);
            // A shop row may name an offer by the offer's own id or by the id of the item it
            // sells; it is reported only when both lookups fail.
            for (const auto& g : s->groups)
                for (const auto& p : g.purchasables)
                    if (!items.GetItemCraft(p.id) && !items.GetItemCraftByItemID(p.id))
                        Report("Shop '{}' offers '{}', which no offer sells", s->name, p.id);
        }
        for (const auto& b : items.treasureBoxes)
            for (const auto& g : b->groups)
                for (const auto& p : g.purchasables) {
                    Item(fmt::format("Treasure box '{}'", b->specialID), p.id);
                    if (p.max < p.min)
                        Report("Treasure box '{}' gives '{}' from {} to below {}, a range that is empty",
                               b->specialID, p.id, p.min, p.max);
                }
        // A piece belongs to the set named by its setTag; a tag without that set gives no bonus.
        for (const auto& a : items.armours) {
            if (a->setTag.empty()) continue;
            // Sets of every tier are searched, because the tag carries no tier. The names must
            // match exactly: the tag 'Iron' does not find a set named 'iron'.
            bool found = false;
            for (const auto& w : items.armourWrapper.armourSets)
                for (const auto& set : w.armourSetData) found = found || set.name == a->setTag;
            if (!found) Report("Armour '{}' names the missing armour set '{}'", a->id, a->setTag);
        }

        for (const auto& n : chars.npcs) {
            const std::string where = fmt::format("NPC '{}'", n->prefabID);
            // Gift and preference lists are checked whether or not the NPC is marked dateable, so
            // entries that are not in use yet are covered too.
            for (const auto& g : n->dateable.giftList) ItemOrBox(where + " gift", g.itemID);
            for (const auto& g : n->dateable.preferenceList) ItemOrBox(where + " preference", g.itemID);
            for (const auto& g : n->petable.giftList) ItemOrBox(where + " pet gift", g.itemID);
            for (const auto& g : n->petable.preferenceList) ItemOrBox(where + " pet preference", g.itemID);
        }
        // Players and enemies share the stat block type. Either stat list may be absent, which is
        // allowed, so each is tested before it is dereferenced.
        for (const auto* list : {&chars.players, &chars.enemies}) {
            for (const auto& b : *list) {
                if (b->stats) Stats(fmt::format("Stat block '{}'", b->name), *b->stats);
                if (b->baseStats) Stats(fmt::format("Stat block '{}'", b->name), *b->baseStats);
            }
        }
    }
};

}  // namespace

// An empty result means that nothing was found. Problems are logged as warnings here, so a caller
// need not log them again, and none of them is raised as an exception.
std::vector<std::string> CheckCatalogue(const GameData& game, const ItemData& items, const CharData& chars) {
    Checker c(game, items, chars);
    c.Run();
    for (const auto& p : c.problems) engine::Log::Warningf("Catalogue: {}", p);
    return c.problems;
}

// Since it ends with CheckCatalogue, each problem appears both in the log and in `out`.
void PrintCatalogue(std::ostream& out, GameData& game, const ItemData& items, const CharData& chars) {
    out << fmt::format("Catalogue: {} worlds, {} levels, {} delivery sets\n", game.worlds.size(),
                       game.levels.size(), game.deliveryQuestSets.size());
    for (const auto& w : game.worlds) {
        // Ranks are printed counting from one: a minimumRank of 0 reads "opens at rank 1".
        out << fmt::format("World '{}' (id {}, location {}): max tier {}, opens at rank {}{}\n", w->name,
                           w->worldID, w->locationID(), w->maxTier, w->minimumRank + 1,
                           w->toFade ? ", fades" : "");
        for (const auto& r : w->assignedLevels) {
            // A route that does not resolve still gets its line, with 0 stages and 0 finals; the
            // check at the end names it as missing.
            auto l = game.GetLevel(r.name);
            out << fmt::format("  route '{}': {} stages, {} finals\n", r.name, l ? l->stages.size() : 0,
                               l ? l->compiledStages.size() : 0);
        }
    }
    if (auto d = game.GetDeliveryLevel())
        out << fmt::format("Delivery level '{}': {} stages\n", d->name, d->stages.size());
    // The outer list counts tiers, so the sets are summed across them: tiers with 3, 0 and 2 sets
    // print as "5 armour sets in 3 tiers".
    std::size_t sets = 0;
    for (const auto& w : items.armourWrapper.armourSets) sets += w.armourSetData.size();
    out << fmt::format(
        "Items: {} items, {} armours, {} armour sets in {} tiers, {} offers, {} shops, {} treasure boxes\n",
        items.items.size(), items.armours.size(), sets, items.armourWrapper.armourSets.size(),
        items.itemCrafts.size(), items.shops.size(), items.treasureBoxes.size());
    for (const auto& s : items.shops)
        out << fmt::format("  shop '{}' ({})\n", s->name, s->isIAP ? "premium" : s->world);
    for (const auto& b : items.treasureBoxes)
        out << fmt::format("  treasure box '{}' {} ({})\n", b->specialID, b->name, b->treasureVisual);
    out << fmt::format("Characters: {} classes, {} enemies, {} NPCs, {} tags\n", chars.players.size(),
                       chars.enemies.size(), chars.npcs.size(), chars.tags.size());
    // Two words cover the attack types: whatever is not Ranged prints as melee.
    for (const auto& e : chars.enemies)
        out << fmt::format("  enemy '{}' ({})\n", e->name,
                           e->attackType == CharData::Stat::AttackType::Ranged ? "ranged" : "melee");
    for (const auto& n : chars.npcs)
        out << fmt::format("  NPC '{}' ({}, {}{})\n", n->displayName, n->prefabID, n->npcType,
                           n->dateable.isDateable ? ", dateable" : "");
    auto problems = CheckCatalogue(game, items, chars);
    out << fmt::format("Load check: {}\n", problems.empty()
                                               ? "no broken references"
                                               : std::to_string(problems.size()) + " broken references");
    for (const auto& p : problems) out << "  " << p << "\n";
}
