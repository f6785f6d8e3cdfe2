// The resource bundle: keys to files, typed loads, caching and unloading, refused keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"
#include "engine/registry/ComponentRegistry.h"
#include "support/BuildPaths.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test a content folder of its own that starts with settings.json alone. Tests add
// resources through Write after the engine has booted, so the bundle has to find files that were
// not there at boot.
class AssetsBundleTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        contentDir_ = testing_support::MakeTempDir("satchelier-content");
        fs::copy_file(fs::path(testing_support::SourceContentDir()) / "settings.json",
                      fs::path(contentDir_) / "settings.json");
        // The base fixture's runtime goes first. Assigning the new one directly would run Boot
        // while the old one was still alive.
        runtime_.reset();
        RuntimeConfig config;
        config.dataDir = dataDir_;
        config.contentDir = contentDir_;
        runtime_ = Boot(config);
        // Fetched after Boot, so that it is the new runtime's bundle. A failed ASSERT in SetUp
        // makes GoogleTest skip the test body, so tests use bundle_ unchecked.
        bundle_ = Bundle::Current();
        ASSERT_NE(bundle_, nullptr);
    }
    void TearDown() override {
        // The base teardown comes first, while the content folder still exists.
        EngineFixture::TearDown();
        std::error_code ec;
        fs::remove_all(contentDir_, ec);
    }
    // rel is the part of a key after "Assets/SCResources/": "Pack/a.json" is loaded as
    // "Assets/SCResources/Pack/a.json".
    void Write(const std::string& rel, const std::string& bytes) {
        fs::path p = fs::path(contentDir_) / "sc_resources" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string contentDir_;
    Bundle* bundle_ = nullptr;
};

// A 3 x 2 RGBA PNG header (signature and IHDR chunk are all the bundle reads).
std::string PngHeader(unsigned w, unsigned h, char colourType) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, at which a plain literal would end. 0x0d is the
    // chunk's 13 data bytes: two sizes of 4, then 5 single bytes.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores sizes with the highest byte first, so 3 becomes 00 00 00 03.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += '\x08';
    s += colourType;
    s += std::string("\0\0\0", 3);
    return s;
}

TEST_F(AssetsBundleTest, KeysCarryThePrefixAndTheTypeSuffix) {
    EXPECT_EQ(Bundle::KeyFor("Version/version", Bundle::kTextSuffix),
              "Assets/SCResources/Version/version.json");
    Write("Version/version.json", R"({"v":1})");
    auto text = bundle_->LoadText("Assets/SCResources/Version/version.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), R"({"v":1})");
    EXPECT_EQ(text->key(), "Assets/SCResources/Version/version.json");
    // Compares the handles, not the text, so a fresh copy with equal content would fail.
    EXPECT_EQ(bundle_->LoadText("Assets/SCResources/Version/version.json"), text)
        << "second load comes from the cache";
    EXPECT_EQ(bundle_->LoadText("Assets/SCResources/Version/missing.json"), nullptr);
    EXPECT_EQ(bundle_->LoadText("Version/version.json"), nullptr) << "not a bundle key";
    // A missing file and a key without the prefix both give null, but neither counts as a refused
    // key.
    EXPECT_FALSE(Log::Contains("Bundle key refused"));
}

TEST_F(AssetsBundleTest, KeysLeavingTheFolderAreRefusedWithOneLine) {
    fs::create_directories(fs::path(contentDir_) / "sc_resources");
    // This file sits just above sc_resources, where the first key leads, so a null result there
    // cannot come from a missing file.
    std::ofstream(fs::path(contentDir_) / "secret.json") << "x";
    for (const char* key : {"Assets/SCResources/../secret.json", "Assets/SCResources/Data/../../secret.json",
                            "Assets/SCResources//etc/passwd", "Assets/SCResources/a/.."}) {
        // Cleared for each key, so the count of 1 belongs to that key alone.
        Log::ClearCaptured();
        EXPECT_EQ(bundle_->LoadText(key), nullptr) << key;
        EXPECT_EQ(Log::Count("Bundle key refused"), 1) << key;
    }
    // 19 characters of prefix and 8 of name, the zero byte included, make 27; without the length
    // the string would stop after "a".
    std::string withNul("Assets/SCResources/a\0b.json", 27);
    Log::ClearCaptured();
    EXPECT_EQ(bundle_->LoadData(withNul), nullptr);
    EXPECT_EQ(Log::Count("Bundle key refused"), 1);
}

TEST_F(AssetsBundleTest, TextureInfoComesFromSidecarOrPngHeader) {
    Write("Sprites/hero.png", PngHeader(3, 2, 6));
    // There is a sidecar but no icon.png, so the sizes come from the sidecar and file() is empty.
    Write("Sprites/icon.png.meta", R"({"width":64,"height":32,"format":"ETC2_RGBA8","mipmaps":7})");
    Write("Sprites/bad.png", "not a picture");
    auto hero = bundle_->LoadTexture("Assets/SCResources/Sprites/hero.png");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->width(), 3);
    EXPECT_EQ(hero->height(), 2);
    EXPECT_EQ(hero->format(), "RGBA32");
    EXPECT_EQ(hero->mipmapCount(), 1);
    EXPECT_FALSE(hero->file().empty());
    auto icon = bundle_->LoadTexture("Assets/SCResources/Sprites/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(icon->format(), "ETC2_RGBA8");
    EXPECT_EQ(icon->mipmapCount(), 7);
    EXPECT_TRUE(icon->file().empty());
    EXPECT_EQ(bundle_->LoadTexture("Assets/SCResources/Sprites/bad.png"), nullptr);
    EXPECT_TRUE(Log::Contains("is not a PNG"));
}

TEST_F(AssetsBundleTest, LoadAllTypesByKeyAndUnloadFreesOnlyUnheld) {
    Write("Pack/a.json", "A");
    Write("Pack/sub/b.asset", std::string("\x01\x02", 2));
    Write("Pack/c.png.meta", R"({"width":1,"height":1})");
    Write("Pack/t.template", R"({"name":"T","children":[{"name":"Kid"}]})");
    auto all = bundle_->LoadAll("Assets/SCResources/Pack");
    // Fatal, because the lines below index the result. They expect key order: a.json, c.png,
    // sub/b.asset, t.template.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->key(), "Assets/SCResources/Pack/a.json");
    EXPECT_TRUE(dynamic_cast<const TextAsset*>(all[0].get()));
    EXPECT_TRUE(dynamic_cast<const TextureAsset*>(all[1].get()));
    EXPECT_EQ(dynamic_cast<const DataAsset*>(all[2].get())->bytes().size(), 2u);
    auto* tmpl = dynamic_cast<const TemplateAsset*>(all[3].get());
    ASSERT_TRUE(tmpl && tmpl->root());
    EXPECT_TRUE(tmpl->root()->isInert());
    // Taken while the template is loaded: tmpl dangles once its asset is freed, whereas this
    // handle can still be asked whether the object lives.
    Ref<GameObject> root(tmpl->root());

    auto keep = bundle_->LoadText("Assets/SCResources/Pack/a.json");
    all.clear();
    // Four assets were loaded and keep still holds a.json, so three go.
    EXPECT_EQ(bundle_->UnloadUnusedAssets(), 3);
    EXPECT_EQ(bundle_->loadedCount(), 1u);
    EXPECT_FALSE(root) << "an unloaded template's inert tree is destroyed";
    EXPECT_EQ(bundle_->LoadText("Assets/SCResources/Pack/a.json"), keep);
}

TEST_F(AssetsBundleTest, RefusedTemplateIsNotCached) {
    Write("Prefabs/Broken.template", R"({"name":"B","components":[{"type":"Nope"}]})");
    EXPECT_EQ(bundle_->LoadTemplate("Assets/SCResources/Prefabs/Broken.template"), nullptr);
    EXPECT_TRUE(Log::Contains("unknown component type 'Nope'"));
    // A failed load leaves no entry behind, not even an empty one.
    EXPECT_EQ(bundle_->loadedCount(), 0u);
}

}  // namespace
