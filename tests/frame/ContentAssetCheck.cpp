/*
 * Checks that the templates, catalogues and tables under a content directory name things that
 * exist there, and returns a line of text for each distinct reference that leads nowhere. The
 * localization ids and sound keys are loaded first, then the templates found under sc_resources
 * are walked object by object, and last the JSON catalogues are followed to the templates, icons,
 * clips and texts they name. Documents under sc_resources are parsed once into a cache that these
 * passes share. A reference that fails is recorded and the work goes on, so one run can list many
 * of them.
 */
#include "ContentAssetCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Keys may be written with this prefix or relative to sc_resources; Bare() brings both to the
// relative form.
constexpr const char* kKeyPrefix = "Assets/SCResources/";
// Relative to sc_resources, with the closing slash, so an icon name and ".template" can be
// appended directly to form a key for Read().
const std::string kSpriteRefs = "Prefabs/Item/SpriteRef/";

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// A list member, or an empty list (the reference stays valid).
const Json& List(const Json& o, const char* key) {
    static const Json empty = Json::array();
    auto it = o.find(key);
    return it != o.end() && it->is_array() ? *it : empty;
}

// The same as List() for an object member: a missing member or one of another type reads as empty,
// so callers can chain lookups without testing each step.
const Json& Obj(const Json& o, const char* key) {
    static const Json empty = Json::object();
    auto it = o.find(key);
    return it != o.end() && it->is_object() ? *it : empty;
}

// A value of another type counts as absent and gives an empty string, which most checks take as
// "nothing asked for". The result is a copy, so it may be taken from a temporary object.
std::string Str(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Holds the state of one check: the lookup tables, the caches of parsed documents and skeletons,
// and the misses gathered so far. The tables have to be filled before the templates and catalogues
// are checked against them, and Run() keeps that order.
class Checker {
  public:
    explicit Checker(const std::string& contentDir)
        : content_(contentDir), res_(fs::path(contentDir) / "sc_resources") {}

    std::vector<std::string> Run() {
        // Both tables come first because CheckTemplate() and CheckCatalogue() compare ids and
        // sound keys with them; run later, they would leave every non-empty id and key reported as
        // unknown.
        ReadLocalization();
        ReadSounds();
        std::vector<fs::path> templates;
        // This form of the iterator throws if the folder cannot be opened, so a wrong content
        // directory ends the run with an exception and not with a list of misses.
        for (const auto& e : fs::recursive_directory_iterator(res_))
            if (e.is_regular_file() && e.path().extension() == ".template") templates.push_back(e.path());
        // Directory order depends on the file system; sorting makes the templates be read in the
        // same order everywhere.
        std::sort(templates.begin(), templates.end());
        // generic_string() gives forward slashes on every platform, so the path is the same cache
        // key that Template() and CellIcon() build by hand and the file is not parsed twice.
        for (const fs::path& p : templates) CheckTemplate(fs::relative(p, res_).generic_string());
        CheckCatalogue();
        std::vector<std::string> out(misses_.begin(), misses_.end());
        return out;
    }

  private:
    // What the checks need to know of one skeleton file. With ok false the file did not read, the
    // sets are empty, and a clip or skin must not be judged against them.
    struct Skel {
        bool ok = false;
        std::set<std::string> clips;
        std::set<std::string> skins;
        bool textured = false;  // the setup pose of its default skin shows a real picture
    };

    // The misses are a set of whole lines, so the same fault met from several places under the
    // same file name is listed once, and the final list comes out sorted.
    void Miss(const std::string& file, const std::string& what) { misses_.insert(file + ": " + what); }

    // Gives the parsed document for a path relative to sc_resources, or null if the file is
    // missing, is not valid JSON or has something other than an object at its top. Failures are
    // cached too, as a null value, so a missing file is looked for once however many references
    // name it. The pointer lasts as long as the checker.
    const Json* Read(const std::string& rel) {
        auto it = files_.find(rel);
        if (it == files_.end()) {
            Json doc;
            std::ifstream in(res_ / rel, std::ios::binary);
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                // The last argument turns exceptions off: bad text, including the empty text of an
                // empty file, gives a discarded value, which is replaced by null before it is
                // stored.
                doc = Json::parse(text.str(), nullptr, false);
                if (doc.is_discarded()) doc = Json();
            }
            it = files_.emplace(rel, std::move(doc)).first;
        }
        return it->second.is_object() ? &it->second : nullptr;
    }

    // "Assets/SCResources/Pics/box" becomes "Pics/box"; a key without the prefix comes back
    // unchanged.
    static std::string Bare(std::string key) {
        if (key.rfind(kKeyPrefix, 0) == 0) key = key.substr(std::char_traits<char>::length(kKeyPrefix));
        return key;
    }

    /// True when a picture file ships for the key (as the window looks it up).
    bool Picture(const std::string& key) const {
        const std::string rel = Bare(key);
        // An empty key would otherwise test the folder itself, and a key with ".." could match a
        // file outside sc_resources.
        if (rel.empty() || rel.find("..") != std::string::npos) return false;
        std::error_code ec;
        // The key is tried as written first, so one that already carries its extension matches.
        // Extensions are appended, not replaced: "Pics/box.v2" is looked for as "Pics/box.v2.png".
        for (const char* ext : {"", ".png", ".jpg"})
            if (fs::is_regular_file(res_ / (rel + ext), ec)) return true;
        return false;
    }

    // Fills ids_ in lower case, which makes LocalizationId() ignore case. The table lies outside
    // sc_resources, so it is read here and not through Read(). If it does not read, ids_ stays
    // empty and each non-empty id used later is reported as well.
    void ReadLocalization() {
        std::ifstream in(fs::path(content_) / "localization" / "english" / "db.json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json doc = Json::parse(text.str(), nullptr, false);
        if (!doc.is_object() || !doc.contains("row")) {
            Miss("localization/english/db.json", "localization table does not read");
            return;
        }
        for (const Json& row : doc["row"])
            if (row.is_object()) ids_.insert(Lower(Str(row, "id")));
    }

    void LocalizationId(const std::string& file, const std::string& id) {
        if (!id.empty() && !ids_.count(Lower(id))) Miss(file, "localization id '" + id + "' is in no table");
    }

    void ReadSounds() {
        const Json* doc = Read("Sounds/sounds.json");
        if (!doc) {
            Miss("Sounds/sounds.json", "sound table does not read");
            return;
        }
        for (const auto& [key, entry] : doc->items()) {
            // The key is added before its file is tested, so a sound whose file is missing is
            // reported once here and not again for each template that plays it.
            sounds_.insert(key);
            const std::string file = entry.is_object() ? Str(entry, "file") : std::string();
            std::error_code ec;
            if (file.empty() || !fs::is_regular_file(res_ / "Sounds" / file, ec))
                Miss("Sounds/sounds.json", "sound '" + key + "' has no file Sounds/" + file);
        }
    }

    void Sound(const std::string& file, const std::string& key) {
        if (!key.empty() && !sounds_.count(key)) Miss(file, "sound '" + key + "' is not in the sound table");
    }

    // Loads a skeleton on first use and caches it under the key as given. Faults inside the
    // skeleton, such as parts without pictures, are recorded here against its own file; a skeleton
    // that does not read is only marked by ok, and the caller that asked for it does the
    // reporting.
    const Skel& Skeleton(const std::string& key) {
        auto it = skeletons_.find(key);
        if (it != skeletons_.end()) return it->second;
        // The entry is made before reading, so a failed load is remembered too. References into a
        // std::map survive later insertions, so callers may keep the result while other skeletons
        // load.
        Skel& s = skeletons_[key];
        const std::string rel = Bare(key) + ".json";
        const Json* doc = Read(rel);
        if (!doc) return s;
        s.ok = true;
        for (const Json& a : List(*doc, "animations")) s.clips.insert(Str(a, "name"));
        std::map<std::pair<std::string, std::string>, bool> drawn;  // (slot, attachment) of the default skin
        for (const Json& skin : List(*doc, "skins")) {
            const std::string skinName = Str(skin, "name");
            s.skins.insert(skinName);
            for (const Json& att : List(skin, "attachments")) {
                const std::string image = Str(att, "image");
                const bool real = Picture(image);
                if (!real)
                    Miss(rel, "part '" + skinName + "/" + Str(att, "slot") + "/" + Str(att, "name") +
                                  "' has no picture '" + image + "'");
                // Only the default skin goes into the map, since the setup pose is judged by that
                // skin alone; parts of other skins still have their pictures checked above.
                if (skinName == "default") drawn[{Str(att, "slot"), Str(att, "name")}] = real;
            }
        }
        // A slot shows the attachment it names in the setup pose. With slot "box" naming
        // attachment "box", the pair (box, box) must be in the default skin with a picture that
        // ships; one such slot is enough.
        for (const Json& slot : List(*doc, "slots")) {
            auto hit = drawn.find({Str(slot, "name"), Str(slot, "attachment")});
            if (hit != drawn.end() && hit->second) s.textured = true;
        }
        if (!s.textured) Miss(rel, "skeleton '" + Bare(key) + "' draws no textured part in its setup pose");
        return s;
    }

    void Clip(const std::string& file, const std::string& where, const std::string& skel,
              const std::string& clip) {
        // No clip asked for, or no skeleton to look in, is not a miss. A skeleton that fails to
        // load is passed over below as well, because the SkeletonAnimation that names it is
        // reported in CheckTemplate().
        if (clip.empty() || skel.empty()) return;
        const Skel& s = Skeleton(skel);
        if (s.ok && !s.clips.count(clip))
            Miss(file, "clip '" + clip + "' asked by '" + where + "' is not in " + Bare(skel));
    }

    // Checks that an atlas document reads, that its texture ships and, if a region is given, that
    // the atlas lists it. An empty region stops after the texture, which is how RegionAttacher
    // uses it.
    void Collection(const std::string& file, const std::string& where, const std::string& key,
                    const std::string& region) {
        const std::string rel = Bare(key) + ".json";
        const Json* doc = Read(rel);
        if (!doc) {
            Miss(file, "atlas '" + Bare(key) + "' asked by '" + where + "' is not shipped");
            return;
        }
        const std::string texture = Str(*doc, "texture");
        // Recorded against the atlas and not the asking template, so an atlas shared by many
        // templates gives one line.
        if (!Picture(texture)) Miss(rel, "atlas picture '" + texture + "' is not shipped");
        if (region.empty()) return;
        for (const Json& sp : List(*doc, "sprites"))
            if (Str(sp, "name") == region) return;
        Miss(file, "region '" + region + "' asked by '" + where + "' is not in " + Bare(key));
    }

    /// The object a template field's path names ("." the root, "A/B" below it), or null.
    static const Json* Find(const Json& root, const std::string& path) {
        if (path.empty() || path == ".") return &root;
        const Json* at = &root;
        std::stringstream parts(path);
        std::string piece;
        // Goes down one level for each piece and takes the first child of that name: "Body/Figure"
        // finds "Body" among the root's children, then "Figure" among the children of "Body". A
        // piece with no match ends the search with null.
        while (std::getline(parts, piece, '/')) {
            const Json* next = nullptr;
            for (const Json& c : List(*at, "children"))
                if (Str(c, "name") == piece) {
                    next = &c;
                    break;
                }
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }

    // Returns the first component of the type; later ones of the same type on the object are not
    // seen.
    static const Json* Component(const Json& obj, const char* type) {
        for (const Json& c : List(obj, "components"))
            if (Str(c, "type") == type) return &c;
        return nullptr;
    }

    // The skeleton key set on the object's own SkeletonAnimation, or empty if it has none or the
    // field is unset. Clip() takes the empty result as nothing to check.
    static std::string SkeletonOf(const Json& obj) {
        const Json* anim = Component(obj, "SkeletonAnimation");
        return anim ? Str(anim->value("fields", Json::object()), "skeletonData") : std::string();
    }

    void CheckTemplate(const std::string& file) {
        const Json* root = Read(file);
        if (!root) {
            Miss(file, "template does not read");
            return;
        }
        // A std::function is used because the lambda has to call itself. The path leaves out the
        // root's name, so it has the form Find() accepts; messages about the root itself use its
        // name.
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& obj,
                                                                        const std::string& path) {
            const std::string where = path.empty() ? Str(obj, "name") : path;
            for (const Json& c : List(obj, "components")) {
                const std::string type = Str(c, "type");
                const Json fields = Obj(c, "fields");
                if (type == "Image") {
                    const std::string sprite = Str(fields, "sprite");
                    if (!sprite.empty() && !Picture(sprite))
                        Miss(file, "sprite '" + Bare(sprite) + "' of '" + where + "' is not shipped");
                } else if (type == "SpriteRenderer") {
                    const std::string coll = Str(fields, "collection");
                    if (!coll.empty()) Collection(file, where, coll, Str(fields, "spriteName"));
                } else if (type == "RegionAttacher") {
                    const std::string atlas = Str(fields, "atlasAsset");
                    if (!atlas.empty()) Collection(file, where, atlas, "");
                } else if (type == "SkeletonAnimation") {
                    const std::string skel = Str(fields, "skeletonData");
                    if (skel.empty()) continue;  // filled in by code (quest and shop figures)
                    const Skel& s = Skeleton(skel);
                    // Without the skeleton, its clip and skin cannot be judged, so this one miss
                    // stands for all three.
                    if (!s.ok) {
                        Miss(file, "skeleton '" + Bare(skel) + "' of '" + where + "' is not shipped");
                        continue;
                    }
                    Clip(file, where, skel, Str(fields, "animationName"));
                    const std::string skin = Str(fields, "initialSkinName");
                    if (!skin.empty() && !s.skins.count(skin))
                        Miss(file, "skin '" + skin + "' of '" + where + "' is not in " + Bare(skel));
                } else if (type == "EnemyController") {
                    const std::string skel = SkeletonOf(obj);
                    // The field may hold one clip name or a list of them; both are checked, and
                    // entries that are not strings are ignored.
                    auto clips = [&](const char* field) {
                        auto it = fields.find(field);
                        if (it == fields.end()) return;
                        if (it->is_string()) Clip(file, where, skel, it->get<std::string>());
                        if (it->is_array())
                            for (const Json& v : *it)
                                if (v.is_string()) Clip(file, where, skel, v.get<std::string>());
                    };
                    clips("hurtAnims");
                    clips("defeatedAnim");
                    clips("attackAnims");
                    // These two fields are checked only for attack type 1; a missing attackType
                    // counts as 0 and leaves them out.
                    if (fields.value("attackType", 0) == 1) {
                        clips("walkMeleeAnim");
                        clips("rangedAttackAnims");
                    }
                } else if (type == "SkeletonAnimator") {
                    // An empty path names the root in Find(), so the object's own skeleton is used
                    // only when the path leads to no object.
                    const Json* target = Find(*root, Str(fields, "skeAnim"));
                    const std::string skel = target ? SkeletonOf(*target) : SkeletonOf(obj);
                    for (const char* f : {"initAnimName", "animName", "endAnimName"})
                        Clip(file, where, skel, Str(fields, f));
                } else if (type == "LocalizedText") {
                    LocalizationId(file, Str(fields, "localizationId"));
                }
                // Icons named for the screens to look up among the sprite references.
                for (const char* f : {"battleIconSprite", "treasureBoxIcon", "watchAdsIcon"})
                    if (const std::string icon = Str(fields, f);
                        !icon.empty() && !Read(kSpriteRefs + icon + ".template"))
                        Miss(file, "sprite '" + icon + "' of '" + where + "' has no sprite reference");
                // Sound fields are known by their name, whatever the component: a field called
                // "openSoundID" or "hitAudioID" qualifies. The match is case-sensitive, and an
                // empty value is accepted by Sound().
                for (const auto& [name, value] : fields.items())
                    if (value.is_string() && (name.find("AudioID") != std::string::npos ||
                                              name.find("SoundID") != std::string::npos))
                        Sound(file, value.get<std::string>());
            }
            for (const Json& child : List(obj, "children"))
                walk(child, path.empty() ? Str(child, "name") : path + "/" + Str(child, "name"));
        };
        walk(*root, "");
    }

    // Tests just that the template reads; what it contains is checked by CheckTemplate() when the
    // directory walk reaches it.
    void Template(const std::string& file, const std::string& key) {
        if (!Read(Bare(key) + ".template")) Miss(file, "template '" + Bare(key) + "' is not shipped");
    }

    void Sprite(const std::string& file, const std::string& key) {
        if (!key.empty() && !Picture(key)) Miss(file, "sprite '" + Bare(key) + "' is not shipped");
    }

    /// True when the picture shows nothing a player could tell apart: transparent, or one flat
    /// colour (a white or coloured square standing in for an icon).
    bool Blank(const std::string& key) const {
        const std::string rel = Bare(key);
        std::error_code ec;
        fs::path file = res_ / rel;
        // Settles on the same file as Picture(): the name as written, then with ".png", then with
        // ".jpg". The last candidate stays if none exists, and the load below then fails.
        for (const char* ext : {".png", ".jpg"})
            if (!fs::is_regular_file(file, ec)) file = res_ / (rel + ext);
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        // A picture that cannot be decoded or converted shows nothing, so it counts as blank.
        if (!loaded) return true;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the
        // indexing of px relies on. The conversion makes a new surface, so the loaded one is freed
        // here and the new one after the scan.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return true;
        long seen = 0;
        int first[3] = {0, 0, 0};
        bool varied = false;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are pitch bytes apart, which may be more than 4 * w because of padding.
            const auto* row =
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const Uint8* px = row + 4 * x;
                // Nearly transparent pixels are neither counted nor compared, as their colour
                // would not be seen.
                if (px[3] < 32) continue;
                if (seen++ == 0) {
                    for (int c = 0; c < 3; ++c) first[c] = px[c];
                } else if (std::abs(px[0] - first[0]) + std::abs(px[1] - first[1]) +
                               std::abs(px[2] - first[2]) >
                           48) {
                    varied = true;
                }
            }
        }
        const long area = static_cast<long>(rgba->w) * rgba->h;
        SDL_FreeSurface(rgba);
        // Blank if under a fiftieth of the area is visible, or if all that is visible has about
        // one colour. For a 64 x 64 picture (4096 pixels), 81 visible pixels are too few (4050 <
        // 4096) and 82 are enough.
        return seen * 50 < area || !varied;
    }

    /// An item cell shows an icon by its sprite reference; without one, or over a blank picture,
    /// the cell is a white square.
    void CellIcon(const std::string& file, const std::string& id, const std::string& name) {
        const std::string ref = kSpriteRefs + name + ".template";
        const Json* t = Read(ref);
        if (!t) {
            Miss(file, "icon '" + name + "' of '" + id + "' has no sprite reference " + ref);
            return;
        }
        // Follows the chain from the reference's root object to its SpriteRenderer, to the atlas
        // that names, to the atlas texture. The whole texture is tested for blankness, not one
        // region of it.
        const Json* renderer = Component(*t, "SpriteRenderer");
        const std::string coll = renderer ? Str(Obj(*renderer, "fields"), "collection") : std::string();
        const Json* atlas = coll.empty() ? nullptr : Read(Bare(coll) + ".json");
        if (!atlas) return;  // the reference's own template check names the missing atlas
        const std::string texture = Str(*atlas, "texture");
        // Picture() is asked first because Blank() also returns true for a missing file, which
        // Collection() already reports for the reference's template.
        if (Picture(texture) && Blank(texture))
            Miss(file, "icon '" + name + "' of '" + id + "' is a blank picture " + Bare(texture));
    }

    void CheckCatalogue() {
        constexpr const char* kChars = "Data/CharDataJSON.json";
        if (const Json* chars = Read(kChars)) {
            for (const Json& npc : List(*chars, "npcs")) {
                const std::string prefab = "Prefabs/NPC/" + Str(npc, "prefabPath");
                Template(kChars, prefab);
                const Json settings = Obj(npc, "prefabSettings");
                Sprite(kChars, Str(settings, "iconSpritePath"));
                // Every figure of the template plays the catalogue's clips (a random villager has two).
                std::vector<std::string> skels;
                // Gathers the skeletons of the template's whole object tree. If the template does
                // not read, the list stays empty and the miss from Template() is the only one for
                // it.
                std::function<void(const Json&)> collect = [&](const Json& o) {
                    if (std::string s = SkeletonOf(o); !s.empty()) skels.push_back(s);
                    for (const Json& c : List(o, "children")) collect(c);
                };
                if (const Json* t = Read(prefab + ".template")) collect(*t);
                for (const char* a : {"idleAnim", "interactedAnim", "walkAnim", "endAnim"})
                    for (const std::string& s : skels)
                        Clip(kChars, Str(npc, "prefabID") + "." + a, s,
                             Str(settings.value(a, Json::object()), "anim"));
            }
            for (const Json& enemy : List(*chars, "enemies"))
                Template(kChars, "Prefabs/Enemies/" + Str(enemy, "name"));
        } else {
            Miss(kChars, "catalogue does not read");
        }
        constexpr const char* kItems = "Data/ItemDataJSON.json";
        if (const Json* items = Read(kItems)) {
            // Icon fields are looked for at any depth of the document, so they need not sit in the
            // sections handled below.
            std::function<void(const Json&)> walk = [&](const Json& o) {
                if (o.is_object()) {
                    for (const char* f : {"iconSprite", "maxUpgradeIconPath", "effectIconPath"})
                        Sprite(kItems, Str(o, f));
                    for (const auto& [k, v] : o.items()) walk(v);
                } else if (o.is_array()) {
                    for (const Json& v : o) walk(v);
                }
            };
            walk(*items);
            // The names the cells look icons up by: the picture's last segment, with the upgrade
            // level ("_1", "_2", ...) for worn pieces.
            const std::set<std::string> worn = {"Main Hand", "Off Hand", "Body", "Head"};
            for (const char* section : {"items", "armours", "treasureBoxes"})
                for (const Json& e : List(*items, section)) {
                    std::string name = Str(e, "iconSprite");
                    if (name.empty()) continue;
                    // "Pics/Items/sword" gives "sword". Without a slash, find_last_of() returns
                    // npos, and adding 1 wraps it to 0, which keeps the whole name.
                    name = name.substr(name.find_last_of('/') + 1);
                    std::string id = Str(e, "id");
                    if (id.empty()) id = Str(e, "specialID");
                    // Pieces with any other armourCode, or none, use one icon under the plain
                    // name.
                    if (!worn.count(Str(e, "armourCode"))) {
                        CellIcon(kItems, id, name);
                        continue;
                    }
                    // There is at least one level, so a worn piece "sword" without upgrades still
                    // needs "sword_1"; with three upgrades it needs "sword_1" to "sword_3".
                    const std::size_t levels = std::max<std::size_t>(1, List(e, "upgrades").size());
                    for (std::size_t level = 1; level <= levels; ++level)
                        CellIcon(kItems, id, name + "_" + std::to_string(level));
                }
        } else {
            Miss(kItems, "catalogue does not read");
        }
        constexpr const char* kGame = "Data/GameDataJSON.json";
        if (const Json* game = Read(kGame)) {
            // The same path can be listed in many places; insert() reports whether it is new, so
            // each is tested once.
            std::set<std::string> seen;
            std::function<void(const Json&)> walk = [&](const Json& o) {
                if (o.is_object()) {
                    if (auto it = o.find("gameAssets"); it != o.end() && it->is_array())
                        for (const Json& a : *it)
                            if (std::string p = Str(a, "path"); !p.empty() && seen.insert(p).second)
                                Template(kGame, p);
                    for (const auto& [k, v] : o.items()) walk(v);
                } else if (o.is_array()) {
                    for (const Json& v : o) walk(v);
                }
            };
            walk(*game);
        } else {
            Miss(kGame, "catalogue does not read");
        }
        // A quest box shows "Prefabs/Enemy/<world without spaces>/<xID>" in whichever world the
        // knight is; the sponsor's quest (no xID) shows the travelling merchant.
        std::vector<std::string> worlds;
        // Comes from the cache, so the file is not parsed again. If it did not read, worlds stays
        // empty and the quest figures go unchecked, with the miss recorded above standing for
        // them.
        if (const Json* game = Read(kGame))
            for (const Json& w : List(*game, "worlds")) {
                std::string name = Str(w, "name");
                // remove() moves the kept characters forward and erase() cuts the rest: "Dark
                // Woods" becomes "DarkWoods", the form used in folder names.
                name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                if (!name.empty()) worlds.push_back(name);
            }
        constexpr const char* kQuests = "Data/QuestDataJSON.json";
        if (const Json* quests = Read(kQuests)) {
            for (const char* list : {"quests", "questsNoticeBoard"})
                for (const Json& q : quests->value(list, Json::array())) {
                    // The suffix makes the id non-empty even when the quest has none, so such a
                    // quest is looked up as "_title" and "_desc" instead of being passed over.
                    LocalizationId(kQuests, Str(q, "id") + "_title");
                    LocalizationId(kQuests, Str(q, "id") + "_desc");
                    const std::string target = Str(q, "xID");
                    if (target.empty() || target.find("..") != std::string::npos) continue;
                    // The figure must exist for every world: with two worlds, a quest whose target
                    // has a template in just one of them gives one miss.
                    for (const std::string& world : worlds)
                        if (!Read("Prefabs/Enemy/" + world + "/" + target + ".template"))
                            Miss(kQuests, "quest '" + Str(q, "id") + "' shows no figure in " + world +
                                              " (Prefabs/Enemy/" + world + "/" + target + ")");
                }
        } else {
            Miss(kQuests, "catalogue does not read");
        }
    }

    std::string content_;
    fs::path res_;
    // Keyed by path relative to sc_resources. Entries are never erased, and a std::map does not
    // move its elements, which keeps the pointers handed out by Read() valid while more files are
    // added.
    std::map<std::string, Json> files_;
    std::map<std::string, Skel> skeletons_;
    std::set<std::string> ids_;
    std::set<std::string> sounds_;
    std::set<std::string> misses_;
};

}  // namespace

// Builds a fresh checker for each call, so nothing is cached between calls and changed files are
// read anew. An empty result means no miss was found.
std::vector<std::string> CheckContentAssets(const std::string& contentDir) {
    return Checker(contentDir).Run();
}
