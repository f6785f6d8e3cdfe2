// Enumeration parsing, deep array copies, the texture-memory estimate and Misc.AddSprite.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempContentFixture.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Global.h"
#include "game/frame/Misc.h"
#include "game/frame/ScHelperMemory.h"
#include "game/frame/helpers/HelperClone.h"
#include "game/frame/helpers/HelperEnum.h"

namespace {

TEST(HelperParsed, NamesAndNumbers) {
    struct Case {
        const char* text;
        std::optional<PlusType> want;
    };
    // Surrounding spaces are ignored and digits are read as the underlying value, but names are
    // case-sensitive and must be complete: "Add" does not match Addition.
    for (const Case& c : {Case{"Multiply", PlusType::Multiply}, Case{" Replace ", PlusType::Replace},
                          Case{"0", PlusType::Addition}, Case{"multiply", std::nullopt},
                          Case{"", std::nullopt}, Case{"Add", std::nullopt}})
        EXPECT_EQ(Helper::Parsed<PlusType>(c.text), c.want) << "'" << c.text << "'";
}

// Reached through a shared_ptr in Outer and holding a vector, so a shallow copy would show up as
// two records sharing one Inner.
struct Inner {
    int n = 0;
    std::vector<int> xs;
    ENGINE_FIELDS(Inner, ENGINE_FIELD(n) ENGINE_FIELD(xs))
};
struct Outer {
    std::string name;
    std::shared_ptr<Inner> inner = std::make_shared<Inner>();
    ENGINE_FIELDS(Outer, ENGINE_FIELD(name) ENGINE_FIELD(inner))
};

TEST(HelperClone, CopiesNestedRecordsInsteadOfSharingThem) {
    auto a = std::make_shared<Outer>();
    a->name = "a";
    a->inner->n = 3;
    a->inner->xs = {1, 2};
    // The null element checks that the copy keeps empty slots in place, so indexes still line up
    // with the source.
    std::vector<std::shared_ptr<Outer>> src{a, nullptr};
    auto copy = Helper::CloneArray(&src);
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(copy->size(), 2u);
    ASSERT_NE((*copy)[0], nullptr);
    EXPECT_EQ((*copy)[1], nullptr);
    EXPECT_NE((*copy)[0].get(), a.get());
    EXPECT_NE((*copy)[0]->inner.get(), a->inner.get());
    EXPECT_EQ((*copy)[0]->name, "a");
    EXPECT_EQ((*copy)[0]->inner->xs, (std::vector<int>{1, 2}));
    (*copy)[0]->inner->xs.push_back(9);
    // The 9 went into the copy's vector only; a shared Inner would show three numbers here.
    EXPECT_EQ(a->inner->xs, (std::vector<int>{1, 2}));
    // A null source gives an empty optional, which a caller can tell apart from a copy of an empty
    // array.
    EXPECT_FALSE(Helper::CloneArrayBL<int>(nullptr).has_value());
}

TEST(ScHelperMemory, TextureSizesInWholeMegabytes) {
    using ScHelper::TextureDimension;
    // This test has no engine fixture, so it starts and stops the log capture itself. Capture must
    // be running before the unknown format is looked up, or its message could not be found.
    engine::Log::StartCapture();
    struct Case {
        TextureDimension kind;
        int w, h;
        const char* format;
        int mips, want;
    };
    // Bytes are width x height x bits per pixel / 8, summed over the mip levels and cut to whole
    // megabytes. ETC_RGB4 at 2048x2048 takes 4 bits a pixel, so 2 MB; a cube has six faces, so 6 x
    // 4 = 24. Zero mip levels or an unsupported kind give 0.
    for (const Case& c : {
             Case{TextureDimension::Tex2D, 256, 256, "RGBA32", 1, 0},  // a quarter megabyte truncates
             Case{TextureDimension::Tex2D, 1024, 1024, "RGBA32", 1, 4},
             Case{TextureDimension::Tex2D, 1024, 1024, "RGBA32", 11, 5},  // 4 + 1 + 0.25 + ...
             Case{TextureDimension::Tex2D, 1024, 1024, "RGBA32", 0, 0},
             Case{TextureDimension::Tex2D, 2048, 2048, "ETC_RGB4", 1, 2},
             Case{TextureDimension::Tex2D, 16384, 16384, "RGBA32", 1, 1024},  // past 32-bit byte counts
             Case{TextureDimension::Cube, 1024, 1024, "RGBA32", 1, 24},
             Case{TextureDimension::Other, 1024, 1024, "RGBA32", 1, 0},
         })
        EXPECT_EQ(ScHelper::GetMemorySize(c.kind, c.w, c.h, c.format, c.mips), c.want)
            << c.w << "x" << c.h << " " << c.format << " mips " << c.mips;
    EXPECT_EQ(ScHelper::GetBitsPerPixel("R16"), 0);
    EXPECT_TRUE(engine::Log::Contains("Format not found R16"));
    engine::Log::StopCapture();
    // Half of the total in whole numbers: 3001 / 2 is 1500.
    EXPECT_EQ(ScHelper::GetEffectiveMemory(3001), 1500);
}

class TextureContent : public TempContentFixture {
  protected:
    // Writes only the metadata file, which carries the size, format and mip count the tests rely
    // on; no pixel data is needed. The path has no extension, matching what is passed to KeyFor.
    void WriteTexture(const std::string& path, int w, int h) {
        WriteContent("sc_resources/" + path + ".png.meta", "{\"width\":" + std::to_string(w) +
                                                               ",\"height\":" + std::to_string(h) +
                                                               ",\"format\":\"RGBA32\",\"mipmaps\":1}");
    }
};

TEST_F(TextureContent, CurrentMemorySumsLoadedTexturesOnly) {
    WriteTexture("Sprites/big", 1024, 1024);
    WriteTexture("Sprites/wide", 2048, 1024);
    WriteTexture("Sprites/unused", 4096, 4096);
    engine::Bundle* bundle = engine::Bundle::Current();
    // The three textures are already described on disk, but nothing is loaded, so the sum is still
    // 0.
    EXPECT_EQ(ScHelper::GetCurrentMemory(), 0);
    // Both handles are held until the sum is taken, so the result does not hinge on what happens
    // to released textures.
    auto big = bundle->LoadTexture(engine::Bundle::KeyFor("Sprites/big", ".png"));
    auto wide = bundle->LoadTexture(engine::Bundle::KeyFor("Sprites/wide", ".png"));
    ASSERT_TRUE(big && wide);
    // At 4 bytes a pixel, 1024x1024 is 4 MB and 2048x1024 is 8 MB. Counting the unloaded 4096x4096
    // texture would add another 64.
    EXPECT_EQ(ScHelper::GetCurrentMemory(), 4 + 8);
}

TEST_F(TextureContent, AddSpriteShowsTheWholeTextureAtItsSize) {
    WriteTexture("Sprites/icon", 64, 32);
    auto tex = engine::Bundle::Current()->LoadTexture(engine::Bundle::KeyFor("Sprites/icon", ".png"));
    ASSERT_TRUE(tex);
    // Created with a RectTransform and no Image, so the Image found below was put there by
    // AddSprite, and its size can be read from sizeDelta.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("icon");
    auto sprite = Misc::AddSprite(go, tex.get());
    ASSERT_TRUE(sprite);
    auto* image = go->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), sprite);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), engine::Vector2(64.0f, 32.0f));
    EXPECT_EQ(Misc::AddSprite(go, nullptr), nullptr);
}

class GlobalHandOver : public testing_support::EngineFixture {};

TEST_F(GlobalHandOver, CraftIsEmptyAtLaunchAndAfterARestart) {
    EXPECT_EQ(Global::tempIAPItemCraft, nullptr);
    // The hand-over slot is a global, which would outlive a relaunch within one process; Restart
    // has to clear it or the next session would begin with this craft.
    Global::tempIAPItemCraft = std::make_shared<ItemData::ItemCraft>();
    Restart();
    EXPECT_EQ(Global::tempIAPItemCraft, nullptr);
}

}  // namespace
