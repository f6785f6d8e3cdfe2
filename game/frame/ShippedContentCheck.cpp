/*
 * Looks for content faults in the game data, the item data and the template files and returns them
 * as lines of text. CheckShippedContentFaults creates one Templates cache and one output vector;
 * the checks run in turn, each appending its lines, and a fault found by one does not stop the
 * next. Templates are visited as JSON trees through Walk, with small lookups that return nullptr
 * for a part that is absent or has the wrong shape. Such parts are mostly passed over rather than
 * reported.
 */
#include "game/frame/ShippedContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/Bundle.h"
#include "engine/json/Json.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"

namespace {
namespace fs = std::filesystem;
using Json = engine::OrderedJson;

constexpr const char* kGameData = "Data/GameDataJSON.json";
constexpr const char* kItemData = "Data/ItemDataJSON.json";
constexpr const char* kDialogue = "Dialogue/DialogueDB.json";

// What the game's code plays on an animator that a component's field names. The check reads
// these fields off every template that carries the component.
struct CodePlay {
    const char* component;
    const char* field;
    const char* state;
};
// A state that code plays is checked only if it has a row here, so a new play call on a template's
// animator needs its own row. Component and field must match the template's JSON names exactly, or
// the row never applies.
constexpr CodePlay kCodePlays[] = {
    {"UIResult_LevelUp", "stage_banner", "flag_scale_animation"},
    {"UIResult_LevelUp", "stage_text", "flag_scale_animation"},
    {"UIQuestDetail", "bannerAnimator", "flag_scale_animation"},
    {"UIRankingController", "licenseAnimator", "rank_up_anim"},
    {"UILicenseController", "rankLabelGroup", "license_rank_label"},
    {"UIVillageController", "emblemIconAnimator", "emblem_rankup_anim"},
};

// True for a path that is empty, absolute, holds a backslash or a colon, or has a ".." piece.
// Pieces are compared whole, so "UI/a..b" passes, while "UI/../Shop" is refused even though it
// would end up inside the root.
bool LeavesBundle(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return true;
    for (const auto& piece : fs::path(path))
        if (piece == "..") return true;
    return false;
}

std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// Cuts at any single character of seps and keeps empty pieces: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty piece. The loop runs one step past the last character so that the
// final piece is added too.
std::vector<std::string> Split(std::string_view text, std::string_view seps) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || seps.find(text[i]) != std::string_view::npos) {
            out.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

/// Templates read as JSON, each file once; a file that is missing or does not parse is none.
class Templates {
  public:
    explicit Templates(std::string root) : root_(std::move(root)) {}

    // Returns a pointer into the cache. It stays valid while this object lives, because a std::map
    // does not move its entries when others are added.
    const Json* Get(const std::string& path) {
        auto it = cache_.find(path);
        if (it != cache_.end()) return it->second.is_object() ? &it->second : nullptr;
        // The entry exists, as null, before anything is read. A refused path, a missing file and a
        // failed parse therefore all leave a non-object behind, and later calls return nullptr
        // without opening the file again.
        Json& slot = cache_[path];
        if (!LeavesBundle(path)) {
            std::ifstream in(fs::path(root_) / (path + std::string(engine::Bundle::kTemplateSuffix)),
                             std::ios::binary);
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                // Reset to null so that whatever a failed parse left in the slot cannot pass the
                // object test below.
                if (!engine::ParseJsonText(text.str(), slot, nullptr)) slot = nullptr;
            }
        }
        return slot.is_object() ? &slot : nullptr;
    }

    /// Every template of the bundle, by path without its suffix, in path order.
    std::vector<std::string> All() const {
        // A directory error ends the walk and keeps the paths found so far; a root that cannot be
        // opened gives an empty list.
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != engine::Bundle::kTemplateSuffix)
                continue;
            fs::path rel = it->path().lexically_relative(root_);
            // Dropping the suffix gives the form Get expects, since Get appends it again.
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
        // Directory iteration has no specified order; sorting keeps the fault lines in the same
        // order on every machine.
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string root_;
    std::map<std::string, Json> cache_;
};

const Json* Components(const Json& node) {
    auto it = node.find("components");
    return it != node.end() && it->is_array() ? &*it : nullptr;
}

const Json* Fields(const Json& component) {
    auto it = component.find("fields");
    return it != component.end() && it->is_object() ? &*it : nullptr;
}

std::string TypeOf(const Json& component) {
    auto it = component.find("type");
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Looks at this node's own components only, not at its children, and returns the first of the
// type.
const Json* FindComponent(const Json& node, std::string_view type) {
    if (const Json* list = Components(node))
        for (const Json& c : *list)
            if (c.is_object() && TypeOf(c) == type) return &c;
    return nullptr;
}

/// Calls visit(node, path, parents) for the node and every descendant, depth first.
template <class Visit>
void Walk(const Json& node, const std::string& path, std::vector<const Json*>& parents, Visit& visit) {
    visit(node, path, parents);
    auto it = node.find("children");
    if (it == node.end() || !it->is_array()) return;
    // The chain holds the ancestors of the node being visited, without the node itself. The
    // matching pop restores it, so siblings see the same chain.
    parents.push_back(&node);
    for (const Json& child : *it) {
        if (!child.is_object()) continue;
        const std::string name = child.value("name", std::string());
        // The root is started with an empty path, so its child "A" gets "A" and a grandchild gets
        // "A/B", without a leading slash.
        Walk(child, path.empty() ? name : path + "/" + name, parents, visit);
    }
    parents.pop_back();
}

/// The object a reference path of a template field names: "." is the root, "A/B" a descendant.
const Json* Resolve(const Json& root, std::string_view ref) {
    const Json* at = &root;
    // Empty and "." pieces are skipped, so "./A/" names the same object as "A". Among siblings of
    // the same name the first one wins, and the search does not come back to try the second if a
    // deeper piece is not found.
    for (const std::string& piece : Split(ref, "/")) {
        if (piece.empty() || piece == ".") continue;
        auto kids = at->find("children");
        if (kids == at->end() || !kids->is_array()) return nullptr;
        const Json* next = nullptr;
        for (const Json& child : *kids)
            if (child.is_object() && child.value("name", std::string()) == piece) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// A state in any layer is enough. An animator without a readable controller counts as having no
// states, so callers report it like one whose state is absent.
bool ControllerHasState(const Json& animator, std::string_view state) {
    const Json* fields = Fields(animator);
    if (!fields) return false;
    auto c = fields->find("controller");
    if (c == fields->end() || !c->is_object()) return false;
    auto layers = c->find("layers");
    if (layers == c->end() || !layers->is_array()) return false;
    for (const Json& layer : *layers) {
        auto states = layer.find("states");
        if (!layer.is_object() || states == layer.end() || !states->is_array()) continue;
        for (const Json& s : *states)
            if (s.is_object() && s.value("name", std::string()) == state) return true;
    }
    return false;
}

// Searches objects and arrays at every depth, because a type may sit inside nested settings of a
// skillbook. Non-integer values are ignored, and the set merges repeated types.
void CollectProjectileTypes(const Json& value, std::set<int>& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "projectileType" && it->is_number_integer()) out.insert(it->get<int>());
            CollectProjectileTypes(*it, out);
        }
    } else if (value.is_array()) {
        for (const Json& v : value) CollectProjectileTypes(v, out);
    }
}

// The pointers are borrowed from the level and hold only while its stage lists are unchanged.
// Ordinary stages come first, then those of the compiled entries; null entries are left out.
std::vector<const GameData::Stage*> StagesOf(const GameData::Level& level) {
    std::vector<const GameData::Stage*> out;
    for (const auto& s : level.stages)
        if (s) out.push_back(s.get());
    for (const auto& c : level.compiledStages)
        if (c && c->stage) out.push_back(c->stage.get());
    return out;
}

// ---------------------------------------------------------------- skill shots

void CheckSkillShots(const GameData& game, Templates& templates, std::vector<std::string>& out) {
    for (const auto& level : game.levels) {
        if (!level) continue;
        for (const GameData::Stage* stage : StagesOf(*level)) {
            // The pool is gathered in a pass of its own, because a skillbook's asset may be listed
            // before the projectile template it needs. Only a ProjectileController on the
            // template's root object counts.
            std::set<int> pooled;
            for (const GameAsset& asset : stage->gameAssets)
                if (const Json* t = templates.Get(asset.path))
                    if (const Json* p = FindComponent(*t, "ProjectileController"))
                        if (const Json* f = Fields(*p);
                            f && f->contains("type") && (*f)["type"].is_number_integer())
                            pooled.insert((*f)["type"].get<int>());
            // An asset listed several times in a stage is walked once, so its faults are not
            // repeated for that stage. The next stage starts afresh, since its pool may differ.
            std::set<std::string> seen;
            for (const GameAsset& asset : stage->gameAssets) {
                const Json* t = templates.Get(asset.path);
                if (!t || !seen.insert(asset.path).second) continue;
                std::vector<const Json*> parents;
                auto visit = [&](const Json& node, const std::string&, const std::vector<const Json*>&) {
                    const Json* list = Components(node);
                    if (!list) return;
                    for (const Json& c : *list) {
                        const std::string type = c.is_object() ? TypeOf(c) : std::string();
                        // Matches by the nine-letter ending, so "FireSkillbook" is compared from
                        // index 4. The length test must come first: for a shorter name the
                        // unsigned subtraction would wrap.
                        if (type.size() < 9 || type.compare(type.size() - 9, 9, "Skillbook") != 0) continue;
                        std::set<int> shots;
                        if (const Json* f = Fields(c)) CollectProjectileTypes(*f, shots);
                        for (int shot : shots)
                            if (shot != 0 && !pooled.count(shot))
                                out.push_back(fmt::format(
                                    "{}.template: the skillbook '{}' shoots projectile type {}, and stage "
                                    "{} of '{}' pools no projectile template of that type",
                                    asset.path, node.value("name", std::string()), shot, stage->name,
                                    level->name));
                    }
                };
                Walk(*t, "", parents, visit);
            }
        }
    }
}

// ---------------------------------------------------------------- routes

void CheckRoutes(const GameData& game, std::vector<std::string>& out) {
    // Quest levels are exempt; for the others a negative world index means that no world lists
    // them.
    for (const auto& level : game.levels)
        if (level && level->type != GameData::Level::Type::Quest && game.GetWorldIndex(level->name) < 0)
            out.push_back(fmt::format("{}: the route '{}' is in no world", kGameData, level->name));
}

// ---------------------------------------------------------------- route lines

void CheckRouteLines(const GameData& game, std::vector<std::string>& out) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto asset =
        bundle ? bundle->LoadText(engine::Bundle::KeyFor("Dialogue/DialogueDB", engine::Bundle::kTextSuffix))
               : nullptr;
    // Without a readable table there is nothing to compare, so this check ends with no fault lines
    // here and at the shape tests below.
    if (!asset) return;
    Json table;
    if (!engine::ParseJsonText(asset->text(), table, nullptr)) return;
    if (!table.is_object() || !table.contains("rowNames") || !table.contains("rows")) return;
    const Json& names = table["rowNames"];
    const Json& rows = table["rows"];
    if (!names.is_array() || !rows.is_array()) return;

    // Place key of every stage on a world's route -> the names of the figures its stage holds.
    struct Place {
        std::string stage;
        std::set<std::string> figures;
    };
    std::map<std::string, Place> places;
    for (const auto& world : game.worlds) {
        if (!world) continue;
        for (const NameAndID& route : world->assignedLevels) {
            GameData::LevelPtr level = game.GetLevel(route.name);
            if (!level) continue;
            for (const GameData::Stage* stage : StagesOf(*level)) {
                // A world with ID "W1" and a stage named " 3 " give the key "W1_3", the form the
                // table's location column is matched against. Stages that share a key merge their
                // figures, and the last one's name is used in the message.
                Place& place = places[world->worldID + "_" + Trimmed(stage->name)];
                place.stage = stage->name;
                for (const GameAsset& a : stage->gameAssets) place.figures.insert(a.name);
            }
        }
    }
    constexpr std::size_t kLocation = 2, kAction = 4;
    // Rows and names are paired by index, so the loop stops at the shorter list.
    for (std::size_t r = 0; r < rows.size() && r < names.size(); ++r) {
        const Json& row = rows[r];
        // The action column has index 4, so a row needs at least five cells before either column
        // may be read.
        if (!row.is_array() || row.size() <= kAction || !row[kLocation].is_string() ||
            !row[kAction].is_string())
            continue;
        const std::vector<std::string> location = Split(row[kLocation].get<std::string>(), ",");
        // Only the part before the first comma names the place. Rows whose place is on no world's
        // route are skipped.
        auto place = places.find(Trimmed(location.empty() ? std::string() : location[0]));
        if (place == places.end()) continue;
        std::string speaker;
        bool talks = false;
        // The first [TALK] entry with a second part decides the speaker; later ones in the same
        // row are not looked at.
        for (const std::string& entry : Split(row[kAction].get<std::string>(), ",")) {
            const std::vector<std::string> parts = Split(entry, ":");
            if (parts.size() >= 2 && Trimmed(parts[0]) == "[TALK]") {
                speaker = parts[1];
                talks = true;
                break;
            }
        }
        if (!talks) continue;
        // The hero is on every route.
        const std::vector<std::string> bracketed = Split(speaker, "[]");
        std::string first;
        for (const std::string& b : bracketed)
            if (!Trimmed(b).empty()) {
                first = Trimmed(b);
                break;
            }
        if (invariant::IdForm(first) == "insert-hero") continue;
        // The last non-empty piece becomes the id, whereas the hero test above uses the first
        // bracketed one. For "[a]>[b]" the hero test sees "a" and the id is "b".
        std::string id;
        for (const std::string& piece : Split(speaker, "[]>"))
            if (!piece.empty()) id = piece;
        bool onRoute = false;
        // A figure matches by its name as written or by its id form, so the table may use either.
        for (const std::string& figure : place->second.figures)
            if (figure == id || invariant::IdForm(figure) == id) onRoute = true;
        if (!onRoute)
            out.push_back(fmt::format(
                "{}: the line '{}' of stage {} is spoken by '{}', who is not on its route", kDialogue,
                names[r].is_string() ? names[r].get<std::string>() : "", place->second.stage, id));
    }
}

// ---------------------------------------------------------------- animators and checkpoint costs

void CheckTemplates(Templates& templates, std::vector<std::string>& out) {
    for (const std::string& path : templates.All()) {
        const Json* root = templates.Get(path);
        if (!root) continue;
        std::vector<const Json*> parents;
        auto visit = [&](const Json& node, const std::string& nodePath, const std::vector<const Json*>&) {
            const Json* list = Components(node);
            if (!list) return;
            for (const Json& c : *list) {
                const Json* fields = c.is_object() ? Fields(c) : nullptr;
                if (!fields) continue;
                const std::string type = TypeOf(c);
                for (const CodePlay& play : kCodePlays) {
                    if (type != play.component) continue;
                    auto ref = fields->find(play.field);
                    // A field that is absent, not text or empty names no animator, so there is
                    // nothing to check for this row.
                    if (ref == fields->end() || !ref->is_string() || ref->get<std::string>().empty())
                        continue;
                    const Json* target = Resolve(*root, ref->get<std::string>());
                    const Json* animator = target ? FindComponent(*target, "Animator") : nullptr;
                    // A reference that leads to no Animator is passed over here; only an animator
                    // that is found and lacks the state gives a line.
                    if (animator && !ControllerHasState(*animator, play.state))
                        out.push_back(
                            fmt::format("{}.template: the animator of '{}' has no state '{}', which {} plays",
                                        path, ref->get<std::string>(), play.state, play.component));
                }
                if (type == "UICheckpointUpgrade")
                    for (const char* cost : {"buffUpCost", "regenHpCost"}) {
                        auto v = fields->find(cost);
                        // Costs of 0 and -5 are both reported; an absent or non-numeric cost is
                        // not.
                        if (v != fields->end() && v->is_number() && v->get<double>() <= 0.0)
                            out.push_back(fmt::format("{}.template: the checkpoint cost {} of '{}' is {}",
                                                      path, cost, nodePath.empty() ? "." : nodePath,
                                                      v->dump()));
                    }
                // Handlers bound in the template that play a state.
                for (auto f = fields->begin(); f != fields->end(); ++f) {
                    // Handlers are recognised by shape, not by field name: any array field may
                    // hold them, and an entry counts when it calls Play on an Animator with a text
                    // argument.
                    if (!f->is_array()) continue;
                    for (const Json& h : *f) {
                        if (!h.is_object() || h.value("component", std::string()) != "Animator" ||
                            h.value("method", std::string()) != "Play" || !h.contains("argument") ||
                            !h["argument"].is_string())
                            continue;
                        const std::string state = h["argument"].get<std::string>();
                        // A handler without a target means the template's root object. Paths are
                        // resolved from the root, not from the node that carries the handler.
                        const std::string at = h.value("target", std::string("."));
                        const Json* target = Resolve(*root, at);
                        const Json* animator = target ? FindComponent(*target, "Animator") : nullptr;
                        // Unlike the table rows above, a bound handler is also reported when its
                        // target or the Animator on it does not exist.
                        if (!animator || !ControllerHasState(*animator, state))
                            out.push_back(fmt::format(
                                "{}.template: the animator of '{}' has no state '{}', which {}.{} plays",
                                path, at, state, type, f.key()));
                    }
                }
            }
        };
        Walk(*root, "", parents, visit);
    }
}

// ---------------------------------------------------------------- prices

void CheckPriceRows(const std::vector<ItemData::CraftReq>& rows, const std::string& what,
                    std::vector<std::string>& out) {
    for (const ItemData::CraftReq& r : rows) {
        // The quantity test covers every row type, so a store row with quantity 0 and price 0
        // gives two lines.
        if (r.quantity <= 0)
            out.push_back(
                fmt::format("{}: {} asks a quantity of {} of '{}'", kItemData, what, r.quantity, r.itemId));
        // Written as a negated comparison so that a NaN price is reported as well as zero and
        // negative ones.
        if (r.type == ItemData::CraftReq::Type::IAP && !(r.priceIAP > 0.0f))
            out.push_back(fmt::format("{}: {} asks a store price of {}", kItemData, what, r.priceIAP));
    }
}

void CheckPrices(const ItemData& items, std::vector<std::string>& out) {
    for (const auto& craft : items.itemCrafts)
        if (craft) CheckPriceRows(craft->craftReqs, fmt::format("the craft '{}'", craft->specialID), out);
    for (const auto* list : {&items.items, &items.armours})
        for (const auto& item : *list) {
            if (!item) continue;
            // The level in the message is the index into the upgrades and starts at 0, so the
            // first upgrade reads "the level 0".
            for (std::size_t u = 0; u < item->upgrades.size(); ++u)
                CheckPriceRows(item->upgrades[u].craftReqs, fmt::format("the level {} of '{}'", u, item->id),
                               out);
        }
}
}  // namespace

std::vector<std::string> CheckShippedContentFaults(const GameData& game, const ItemData& items) {
    std::vector<std::string> out;
    engine::Bundle* bundle = engine::Bundle::Current();
    Templates templates(bundle ? bundle->root() : std::string());
    CheckSkillShots(game, templates, out);
    CheckRoutes(game, out);
    CheckRouteLines(game, out);
    // This scan lists every file under the bundle's root, so it runs only when there is a bundle
    // to give one.
    if (bundle) CheckTemplates(templates, out);
    CheckPrices(items, out);
    return out;
}
