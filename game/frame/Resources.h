#pragma once
// The game's door to the resource bundle, with a tagged cache in front of it. Short paths become
// bundle keys "Assets/SCResources/<path>" plus the suffix of the wanted type. Each cache entry
// remembers every screen tag that loaded or fetched it; screens mark their tag required while
// open, TryDeallocObjects drops the entries no required tag holds, and UnloadUnusedAssets then
// frees what nothing else holds. The cache only holds references: resetting it (at every town or
// battle set-up) unloads nothing by itself. A missing typed asset logs "Asset not found : <key>"
// on every attempt, since nothing is cached for it; a missing template is silent (callers test).
// Template results are the inert template trees the cache keeps alive: instantiate them, never
// keep the pointer past the current call. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/CachedObjectTag.h"
#include "game/frame/Singleton.h"

namespace Quillora {

/// One cache entry.
struct CachedObjectInfo {
    std::string path;
    std::vector<CachedObjectTag> tags;
    std::shared_ptr<const engine::Asset> cachedObject;
};

class Resources : public Singleton<Resources> {
  public:
    static constexpr const char* ANDROID_STR = "Android";
    static constexpr const char* ASSET_BUNDLE_STR = "sc_resources";
    static constexpr const char* ASSETS_STR = "Assets";
    static constexpr const char* SC_RESOURCES_STR = "SCResources";
    static constexpr std::string_view TEMPLATE_EXT_STR = engine::Bundle::kTemplateSuffix;
    static constexpr const char* JSON_EXT_STR = ".json";
    static constexpr const char* PNG_EXT_STR = ".png";
    static constexpr const char* ASSET_EXT_STR = ".asset";

    /// What a typed load hands back: the asset, or the template's root or component.
    template <class T>
    using LoadResult = std::conditional_t<std::is_base_of_v<engine::Asset, T>, std::shared_ptr<const T>, T*>;

    /// The open bundle (the engine's, opened with the runtime); null without a runtime.
    engine::Bundle* ScResources();
    /// The bundle's folder.
    static std::string GetAssetBundlePath();
    /// "Assets/SCResources/<path>".
    static std::string KeyOf(std::string_view path);

    /// The cached load of a text, texture or data asset, a template root (GameObject) or a
    /// template's component, filed under the tag.
    template <class T>
    static LoadResult<T> Load(std::string_view path, CachedObjectTag tag);
    /// The untyped load: a plain asset under the bare key (uncached), else the template.
    static std::shared_ptr<const engine::Asset> Load(std::string_view path, CachedObjectTag tag);
    /// Every asset under the key's folder, else under the key with the template suffix; uncached.
    static std::vector<std::shared_ptr<const engine::Asset>> LoadAll(std::string_view path);
    /// Frees every loaded asset nothing references any more.
    static void UnloadUnusedAssets();
    /// Has no effect: assets are freed by UnloadUnusedAssets only.
    static void UnloadAsset(const std::shared_ptr<const engine::Asset>&) {}
    /// A new empty cache, and the required tags back to [NONE].
    static void InitCachedObjects();
    /// Marks a tag required (once).
    void AddTag(CachedObjectTag tag);
    /// Unmarks a tag.
    void RemoveTag(CachedObjectTag tag);
    /// Drops every entry none of whose tags is required (the assets stay until UnloadUnusedAssets).
    void TryDeallocObjects();
    /// True when one of the required tags is among the entry's.
    bool IsRequiredObject(const CachedObjectInfo& info) const;
    /// The cached asset under the key, with the tag added to its entry.
    static std::shared_ptr<const engine::Asset> GetUpdatedCachedObject(const std::string& path,
                                                                       CachedObjectTag tag);
    /// Stores a new entry for a present asset.
    static void AddCachedObjects(const std::string& assetPath, std::shared_ptr<const engine::Asset> asset,
                                 CachedObjectTag tag);
    static CachedObjectInfo CreateCachedObjectInfo(CachedObjectTag tag,
                                                   std::shared_ptr<const engine::Asset> asset,
                                                   const std::string& path);

    /// The cache (tests and the developer tools read it).
    static const std::unordered_map<std::string, CachedObjectInfo>& cachedObjects() { return Cache(); }
    const std::vector<CachedObjectTag>& requiredTags() const { return requiredTags_; }
    std::string_view typeName() const override { return "Quillora.Resources"; }

  private:
    static std::unordered_map<std::string, CachedObjectInfo>& Cache();
    static engine::Bundle* BundleOrLog();
    static std::shared_ptr<const engine::TemplateAsset> CachedTemplate(const std::string& key,
                                                                       CachedObjectTag tag);
    template <class A>
    static std::shared_ptr<const A> LoadAssetAs(engine::Bundle& bundle, const std::string& key);
    template <class A>
    static constexpr std::string_view SuffixOf();

    std::vector<CachedObjectTag> requiredTags_;
};

// ---------------------------------------------------------------- typed load

template <class A>
constexpr std::string_view Resources::SuffixOf() {
    if constexpr (std::is_same_v<A, engine::TextAsset>)
        return engine::Bundle::kTextSuffix;
    else if constexpr (std::is_same_v<A, engine::TextureAsset>)
        return engine::Bundle::kTextureSuffix;
    else if constexpr (std::is_same_v<A, engine::DataAsset>)
        return engine::Bundle::kDataSuffix;
    else
        return {};
}

template <class A>
std::shared_ptr<const A> Resources::LoadAssetAs(engine::Bundle& bundle, const std::string& key) {
    if constexpr (std::is_same_v<A, engine::TextAsset>)
        return bundle.LoadText(key);
    else if constexpr (std::is_same_v<A, engine::TextureAsset>)
        return bundle.LoadTexture(key);
    else if constexpr (std::is_same_v<A, engine::DataAsset>)
        return bundle.LoadData(key);
    else
        return std::dynamic_pointer_cast<const A>(bundle.Load(key));
}

template <class T>
Resources::LoadResult<T> Resources::Load(std::string_view path, CachedObjectTag tag) {
    std::string key = KeyOf(path);
    if constexpr (std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>) {
        key += TEMPLATE_EXT_STR;
        auto tmpl = CachedTemplate(key, tag);
        engine::GameObject* root = tmpl ? tmpl->root() : nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return root;
        else
            return root ? root->GetComponent<T>() : nullptr;
    } else {
        static_assert(std::is_base_of_v<engine::Asset, T>,
                      "Load<T> takes an asset, GameObject or component type");
        key += SuffixOf<T>();
        if (Cache().count(key)) return std::dynamic_pointer_cast<const T>(GetUpdatedCachedObject(key, tag));
        engine::Bundle* bundle = BundleOrLog();
        std::shared_ptr<const T> asset = bundle ? LoadAssetAs<T>(*bundle, key) : nullptr;
        if (asset)
            AddCachedObjects(key, asset, tag);
        else
            engine::Log::Warningf("Asset not found : {}", key);
        return asset;
    }
}

}  // namespace Quillora
