// Every asset the shipped content names is shipped, and each kind of miss is named by its key;
// every figure a player meets (enemies, bosses, townsfolk, each villager look, the pet) draws
// real pictures, never a labelled box.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentAssetCheck.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Joins the report with a newline after each entry, so a failed expectation prints every miss at
// once; an empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(ContentAssetCheck, EveryAssetTheShippedContentNamesIsShipped) {
    const std::vector<std::string> misses = CheckContentAssets(testing_support::SourceContentDir());
    EXPECT_TRUE(misses.empty()) << Lines(misses);
}

// A copy of the shipped content with one asset taken away.
class MissingAsset : public ::testing::TestWithParam<
                         std::tuple<const char*, const char*, std::function<void(const fs::path&)>>> {
  protected:
    // Each case works on its own copy, so its removal step may delete and rewrite files without
    // changing the source content that the other tests read. The whole content folder is copied,
    // because one case edits the localization folder that lies beside sc_resources.
    void SetUp() override {
        dir_ = testing_support::MakeTempDir("satchelier-assets");
        fs::copy(testing_support::SourceContentDir(), dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        // The error_code overload reports a failed delete through `ec` instead of throwing out of
        // TearDown, so a file still held open does not turn a passed case into a failed one.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Parsing throws on malformed text. A file that cannot be opened gives an empty text, which throws
// as well, so a case aimed at a wrong path fails here instead of editing an empty document.
Json ReadJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}
void WriteJson(const fs::path& p, const Json& doc) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the checker reads it again.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << doc.dump(1);
}

/// Drops the entries of a list for which `drop` holds.
void DropFrom(Json& list, const std::function<bool(const Json&)>& drop) {
    // The kept entries go into a new array in their old order, so nothing is erased while the list
    // is being walked. A missing key reached through operator[] arrives as null and leaves as an
    // empty array.
    Json kept = Json::array();
    for (const Json& e : list)
        if (!drop(e)) kept.push_back(e);
    list = kept;
}

// Runs the checker before and after one removal and looks only at the lines that are new. A
// removal that matches nothing leaves both reports equal and fails the case.
TEST_P(MissingAsset, IsNamedByItsKeyInANewLine) {
    const auto& [name, key, remove] = GetParam();
    // Misses that are there before the removal cancel out, so a case does not depend on the
    // shipped content being complete.
    const std::vector<std::string> before = CheckContentAssets(dir_.string());
    // The step receives sc_resources, not the content root; a case that needs localization has to
    // go up one folder.
    remove(dir_ / "sc_resources");
    const std::vector<std::string> after = CheckContentAssets(dir_.string());
    std::vector<std::string> added;
    // set_difference needs both ranges sorted, which the checker promises for its result. Repeated
    // lines are counted one by one: before {A} and after {A, B, B} gives {B, B}.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    // This has to stop the test, since the loop below would pass over an empty list without
    // checking anything.
    ASSERT_FALSE(added.empty()) << name << ": nothing new reported";
    // Each new line must hold the key, so a removal that also breaks some other asset fails the
    // case instead of hiding behind the expected miss.
    for (const std::string& line : added) EXPECT_NE(line.find(key), std::string::npos) << line;
    // With the whole picture folder gone, the missing parts are not the only finding: at least one
    // line must say that the skeleton shows nothing.
    if (std::string(name) == "EveryPartPicture") {
        EXPECT_TRUE(std::any_of(added.begin(), added.end(), [](const std::string& l) {
            return l.find("draws no textured part") != std::string::npos;
        })) << Lines(added);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingAsset,
    ::testing::Values(
        std::make_tuple("Region", "region 'hp_back'",
                        [](const fs::path& res) {
                            // The file itself stays and only one entry leaves its list, so the
                            // miss must come from looking inside it, not from a missing file.
                            const fs::path p = res / "Sprites/Battle/HealthBarBack.json";
                            Json doc = ReadJson(p);
                            DropFrom(doc["sprites"], [](const Json& s) { return s["name"] == "hp_back"; });
                            WriteJson(p, doc);
                        }),
        std::make_tuple("Clip", "clip 'knockback'",
                        [](const fs::path& res) {
                            const fs::path p = res / "Skeletons/Enemies/Slime.json";
                            Json doc = ReadJson(p);
                            DropFrom(doc["animations"],
                                     [](const Json& a) { return a["name"] == "knockback"; });
                            WriteJson(p, doc);
                        }),
        std::make_tuple("Sound", "sound 'SFX_collision_hit_physical_default'",
                        [](const fs::path& res) {
                            // Sounds are members of one object, keyed by name, so the entry is
                            // erased by its key; the lists in the other files are arrays and go
                            // through DropFrom.
                            const fs::path p = res / "Sounds/sounds.json";
                            Json doc = ReadJson(p);
                            doc.erase("SFX_collision_hit_physical_default");
                            WriteJson(p, doc);
                        }),
        std::make_tuple("LocalizationId", "localization id 'title_btn_start'",
                        [](const fs::path& res) {
                            // The localization folder is a sibling of sc_resources, hence the step
                            // up through parent_path.
                            const fs::path p = res.parent_path() / "localization/english/db.json";
                            Json doc = ReadJson(p);
                            DropFrom(doc["row"], [](const Json& r) { return r["id"] == "title_btn_start"; });
                            WriteJson(p, doc);
                        }),
        std::make_tuple("PartPicture", "Skeletons/Enemies/Slime/head",
                        [](const fs::path& res) { fs::remove(res / "Skeletons/Enemies/Slime/head.png"); }),
        std::make_tuple("EveryPartPicture", "Skeletons/NPC/mira",
                        [](const fs::path& res) { fs::remove_all(res / "Skeletons/NPC/mira"); }),
        std::make_tuple("QuestFigure", "quest 'nb_morning_errand' shows no figure in HeadquartersLobby",
                        [](const fs::path& res) {
                            // The deleted file is a template, yet the expected line names the
                            // quest and the world it belongs to, because that is where the missing
                            // figure would be noticed.
                            fs::remove(res / "Prefabs/Enemy/HeadquartersLobby/ITEM-4.template");
                        }),
        std::make_tuple("ItemIconReference", "icon 'chest_a' of 'TB-1'",
                        [](const fs::path& res) {
                            // Only the sprite reference goes; the step leaves the picture files
                            // alone, so the miss concerns the link between item and picture.
                            fs::remove(res / "Prefabs/Item/SpriteRef/chest_a.template");
                        }),
        std::make_tuple("WhiteItemIcon", "icon 'chest_b' of 'TB-2' is a blank picture",
                        [](const fs::path& res) {
                            // The picture stays shipped and decodes, but shows a plain white square.
                            SDL_Surface* white =
                                SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
                            // Full alpha on every pixel makes the square opaque white, so the
                            // checker has to judge the decoded pixels; the file's presence and
                            // format tell it nothing.
                            SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
                            IMG_SavePNG(white, (res / "Sprites/Chests/chest_b.png").string().c_str());
                            // The surface belongs to this step and is no longer needed once the
                            // picture is on disk.
                            SDL_FreeSurface(white);
                        })),
    [](const auto& info) { return std::string(std::get<0>(info.param)); });

// ---------------------------------------------------------------- figures drawn

class FiguresDrawn : public testing_support::EngineFixture {
  protected:
    /// The figure's draw commands as a camera of one pixel per unit would draw them.
    static std::vector<engine::DrawCommand> Draw(const engine::SkeletonRenderer& r) {
        // The commands are only gathered in a list, never put on a screen, so the texture keys can
        // be read from them.
        engine::RenderView view;
        view.screenSize = {1080.0f, 1920.0f};
        std::vector<engine::DrawCommand> out;
        r.Render(view, 0, out);
        return out;
    }
    bool Shipped(const std::string& key) const {
        std::string rel = key;
        // Searching backwards from position 0 can match only at the very start, so the same text
        // further along a key is not cut out.
        if (rel.rfind(engine::Bundle::kKeyPrefix, 0) == 0)
            rel = rel.substr(engine::Bundle::kKeyPrefix.size());
        const fs::path res = fs::path(testing_support::SourceContentDir()) / "sc_resources";
        // A key may carry its extension or leave it out: "Skeletons/Enemies/Slime/head" is no file
        // by itself but is found as head.png. An empty key counts as not shipped.
        return !rel.empty() && (fs::is_regular_file(res / rel) || fs::is_regular_file(res / (rel + ".png")));
    }
    /// Problems of one picture of a figure: labelled boxes, or no picture at all.
    std::vector<std::string> Judge(const std::string& what, const engine::SkeletonRenderer& r) {
        // Both kinds of problem can be reported together: a figure with three image parts and none
        // of them shipped gives three box lines and then the line about no textured part.
        std::vector<std::string> bad;
        int textured = 0;
        for (const engine::DrawCommand& c : Draw(r)) {
            // Commands of other kinds neither count as a picture nor as a fault.
            if (c.kind != engine::DrawKind::Image) continue;
            if (Shipped(c.texture))
                ++textured;
            else
                bad.push_back(what + " draws a placeholder box '" + c.text + "'");
        }
        if (textured == 0) bad.push_back(what + " draws no textured part");
        return bad;
    }
};

TEST_F(FiguresDrawn, EveryEnemyBossTownsfolkVillagerLookAndPetDrawsPicturesOnly) {
    const fs::path res = fs::path(testing_support::SourceContentDir()) / "sc_resources";
    std::vector<std::string> templates;
    for (const char* folder : {"Prefabs/Enemies", "Prefabs/Enemy", "Prefabs/NPC"})
        for (const auto& e : fs::recursive_directory_iterator(res / folder))
            if (e.path().extension() == ".template")
                templates.push_back(fs::relative(e.path(), res).generic_string());
    // Directory iteration has no fixed order; sorting keeps the failure report the same from run
    // to run.
    std::sort(templates.begin(), templates.end());
    // Without templates the loop below would judge nothing.
    ASSERT_FALSE(templates.empty());
    std::vector<std::string> bad;
    int pictures = 0;
    for (const std::string& rel : templates) {
        auto tpl = engine::Bundle::Current()->LoadTemplate(std::string(engine::Bundle::kKeyPrefix) + rel);
        ASSERT_TRUE(tpl && tpl->root()) << rel;
        // Inactive: only the figures are built, none of the template's controllers wake.
        engine::GameObject* go = engine::InstantiateInactive(tpl->root());
        ASSERT_TRUE(go) << rel;
        // The argument asks for inactive components too, which is needed because the whole object
        // was created inactive.
        auto figures = go->GetComponentsInChildren<engine::SkeletonAnimation>(true);
        if (figures.empty()) bad.push_back(rel + " holds no figure");
        for (engine::SkeletonAnimation* anim : figures) {
            auto* renderer = anim->GetComponent<engine::SkeletonRenderer>();
            // Such a figure still counts as held by the template, but it adds nothing to `bad` or
            // `pictures`.
            if (!renderer || anim->skeletonDataKey().empty()) continue;  // filled in by code
            // Nothing wakes on an inactive object, so the figure is built by hand before its data
            // and skeleton are read.
            anim->Initialize(true);
            std::shared_ptr<const engine::SkeletonData> data = anim->skeletonData();
            if (!data || !anim->skeleton()) {
                bad.push_back(rel + " has no figure data '" + anim->skeletonDataKey() + "'");
                continue;
            }
            // A figure with looks (the villagers) is judged in each of them.
            for (const engine::SkinData& skin : data->skins()) {
                if (!anim->skeleton()->SetSkin(skin.name)) continue;
                // The slots are set again after each change of skin, so that one look is not
                // judged with parts left from the look before.
                anim->skeleton()->SetSlotsToSetupPose();
                ++pictures;
                for (std::string& b : Judge(rel + " (" + skin.name + ")", *renderer))
                    bad.push_back(std::move(b));
            }
        }
        // No frame is stepped in this test, so the object is destroyed at once instead of piling
        // up with those of the later templates.
        engine::GameObject::DestroyImmediate(go);
    }
    // Guards against a pass in which every figure was skipped and no look was judged.
    EXPECT_GT(pictures, 0);
    EXPECT_TRUE(bad.empty()) << Lines(bad);
}

}  // namespace
