// The tagged asset cache in front of the bundle: keys, suffixes, tags and release.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "frame/TempContentFixture.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/Resources.h"

using engine::GameObject;
using engine::Log;
using Quillora::Resources;
using Tag = CachedObjectTag;

namespace {

// Loads small files written by the set-up through the static Resources::Load calls and watches the
// shared cache behind them. A load turns a short path into a full key with the suffix of the
// wanted type, and a cached entry collects the tags it was loaded with. The Resources component
// holds the list of required tags, and TryDeallocObjects drops entries that have none of them.
// Dropping an entry gives up the cache's reference; the asset itself is gone after
// UnloadUnusedAssets, provided nobody else holds it.
class ResourcesCache : public TempContentFixture {
  protected:
    void SetUp() override {
        TempContentFixture::SetUp();
        WriteContent("sc_resources/Version/version.json", R"({"version":"1.0"})");
        WriteContent("sc_resources/Data/Other.json", "other");
        // The picture itself is not written, just its description, so the width of 64 read later
        // comes from this text.
        WriteContent("sc_resources/Sprites/Icon.png.meta",
                     R"({"width":64,"height":32,"format":"RGBA32","mipmaps":1})");
        WriteContent(
            "sc_resources/Prefabs/Label.template",
            R"({"name":"Label","components":[{"type":"LocalizedText","fields":{"localizationId":"btn_ok"}}]})");
        // Loading works through static calls, but the list of required tags is changed through
        // this component.
        res_ = GameObject::Create("Resources")->AddComponent<Resources>();
    }
    Resources* res_ = nullptr;
};

TEST_F(ResourcesCache, TypedLoadsUseTheSuffixOfTheirType) {
    // The path has no suffix: a text asset adds .json and a texture .png, so the same short path
    // can name different files for different types.
    auto text = Resources::Load<engine::TextAsset>("Version/version", Tag::NONE);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->key(), "Assets/SCResources/Version/version.json");
    EXPECT_EQ(text->text(), R"({"version":"1.0"})");
    auto icon = Resources::Load<engine::TextureAsset>("Sprites/Icon", Tag::NONE);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 64);
    EXPECT_EQ(Resources::cachedObjects().count("Assets/SCResources/Sprites/Icon.png"), 1u);

    // A missing asset is logged on every attempt and never cached.
    EXPECT_FALSE(Resources::Load<engine::TextureAsset>("Sprites/Missing", Tag::NONE));
    EXPECT_FALSE(Resources::Load<engine::TextureAsset>("Sprites/Missing", Tag::NONE));
    EXPECT_EQ(Log::Count("Asset not found : Assets/SCResources/Sprites/Missing.png"), 2);
    EXPECT_EQ(Resources::cachedObjects().count("Assets/SCResources/Sprites/Missing.png"), 0u);
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("../outside", Tag::NONE))
        << "keys stay inside the bundle";
}

TEST_F(ResourcesCache, TemplatesAndTheirComponentsComeFromOneCachedEntry) {
    GameObject* root = Resources::Load<GameObject>("Prefabs/Label", Tag::INVENTORY);
    ASSERT_NE(root, nullptr);
    // The load hands out the cached template object itself, as the component's owner below
    // confirms, so a change made to it is seen by whoever loads it next.
    EXPECT_TRUE(root->isInert());
    LocalizedText* label = Resources::Load<LocalizedText>("Prefabs/Label", Tag::PROFILE);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject(), root);
    EXPECT_EQ(label->localizationId, "btn_ok");
    const auto& entry = Resources::cachedObjects().at("Assets/SCResources/Prefabs/Label.template");
    // The second load added its tag to the entry in load order instead of making a new entry.
    EXPECT_EQ(entry.tags, (std::vector<Tag>{Tag::INVENTORY, Tag::PROFILE}));

    // The count below must cover just the two template loads, which return null without a message,
    // unlike the typed asset loads.
    Log::ClearCaptured();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Nope", Tag::NONE), nullptr);
    EXPECT_EQ(Resources::Load<LocalizedText>("Prefabs/Nope", Tag::NONE), nullptr);
    EXPECT_EQ(Log::Count("Asset not found"), 0) << "missing templates are the caller's to report";
}

TEST_F(ResourcesCache, UntypedLoadCachesOnlyTemplates) {
    // An untyped load takes the suffix from the caller, as no type is there to supply it.
    auto plain = Resources::Load("Data/Other.json", Tag::QUEST);
    ASSERT_TRUE(plain);
    // The same asset comes back although this cache stays empty, so the sharing happens beneath it
    // while the first pointer is held.
    EXPECT_EQ(Resources::Load("Data/Other.json", Tag::QUEST), plain);
    EXPECT_TRUE(Resources::cachedObjects().empty()) << "a plain asset is handed out uncached";

    // A path without a suffix is found as a template, and that result does enter the cache.
    auto tmpl = Resources::Load("Prefabs/Label", Tag::QUEST);
    ASSERT_TRUE(std::dynamic_pointer_cast<const engine::TemplateAsset>(tmpl));
    EXPECT_EQ(Resources::cachedObjects().count("Assets/SCResources/Prefabs/Label.template"), 1u);
    EXPECT_FALSE(Resources::Load("Prefabs/Nope", Tag::QUEST));
}

TEST_F(ResourcesCache, AnEntryStaysWhileAnyOfItsTagsIsRequired) {
    EXPECT_TRUE(res_->requiredTags().empty());
    // A weak pointer watches the asset without keeping it alive. The strong pointers live in the
    // inner block, so they are gone before the check; held any longer they would hide whether the
    // cache let go.
    std::weak_ptr<const engine::TextAsset> shared;
    {
        auto a = Resources::Load<engine::TextAsset>("Version/version", Tag::INVENTORY);
        auto b = Resources::Load<engine::TextAsset>("Version/version", Tag::PROFILE);
        EXPECT_EQ(a, b);
        shared = a;
        Resources::Load<engine::TextAsset>("Data/Other", Tag::NONE);
    }
    // Before the first set-up no tag is required, so a trim would drop everything.
    Resources::InitCachedObjects();
    EXPECT_TRUE(Resources::cachedObjects().empty());
    // The set-up empties the cache and leaves NONE as the one required tag.
    EXPECT_EQ(res_->requiredTags(), std::vector<Tag>{Tag::NONE});
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(shared.expired()) << "emptying the cache and unloading frees what only it held";

    res_->AddTag(Tag::INVENTORY);
    // Adding a tag twice keeps one copy, and removing one that is not in the list changes nothing.
    res_->AddTag(Tag::INVENTORY);
    res_->AddTag(Tag::PROFILE);
    res_->RemoveTag(Tag::SKILLS);
    EXPECT_EQ(res_->requiredTags(), (std::vector<Tag>{Tag::NONE, Tag::INVENTORY, Tag::PROFILE}));
    Resources::Load<engine::TextAsset>("Version/version", Tag::INVENTORY);
    Resources::Load<engine::TextAsset>("Version/version", Tag::PROFILE);
    // The strong pointer returned here ends with the statement, so from now on this test keeps the
    // asset alive through the cache alone.
    shared = Resources::Load<engine::TextAsset>("Version/version", Tag::PROFILE);
    Resources::Load<engine::TextAsset>("Data/Other", Tag::NONE);
    Resources::Load<engine::TextureAsset>("Sprites/Icon", Tag::SKILLS);

    res_->TryDeallocObjects();
    // Three entries were loaded. The icon carries just SKILLS, which is not required, so the
    // version and the plain text remain.
    EXPECT_EQ(Resources::cachedObjects().size(), 2u) << "the SKILLS-only entry goes";
    // The version entry carries INVENTORY and PROFILE. Taking away the first leaves the second,
    // and one required tag is enough to keep it.
    res_->RemoveTag(Tag::INVENTORY);
    res_->TryDeallocObjects();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(shared.expired()) << "PROFILE still holds it";
    res_->RemoveTag(Tag::PROFILE);
    res_->TryDeallocObjects();
    EXPECT_EQ(Resources::cachedObjects().size(), 1u);
    EXPECT_EQ(Resources::cachedObjects().count("Assets/SCResources/Data/Other.json"), 1u) << "NONE stays";
    // The trim has to come first: as long as the entry is in the cache, the unload finds the asset
    // in use.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(shared.expired()) << "released once the last tag went";
}

}  // namespace
