/*
 * Loads assets from the open bundle and keeps templates in a static cache, each entry carrying the
 * tags it was requested under. A load looks in the cache, then tries a plain asset, then a
 * template, which is cached with the caller's tag. The required tags live on an instance rather
 * than beside the cache; TryDeallocObjects compares the two and drops entries that share no tag,
 * so the tags must be set before that call.
 */
#include "game/frame/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace Quillora {

std::unordered_map<std::string, CachedObjectInfo>& Resources::Cache() {
    static std::unordered_map<std::string, CachedObjectInfo> cache;
    // The initializer runs once, on first use, so the clearing hook is registered a single time.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { Cache().clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

engine::Bundle* Resources::ScResources() {
    return engine::Bundle::Current();
}

engine::Bundle* Resources::BundleOrLog() {
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle) engine::Log::Error("The resource bundle is not open");
    return bundle;
}

std::string Resources::GetAssetBundlePath() {
    // The bundle ships as a folder beside the other streaming assets.
    return (std::filesystem::path(engine::Application::streamingAssetsPath()) / ASSET_BUNDLE_STR).string();
}

std::string Resources::KeyOf(std::string_view path) {
    return engine::Bundle::KeyFor(path, {});
}

// A hit also adds the tag to the entry, and yields null if the cached asset is not a template. A
// failed load is not cached, so the next call tries the bundle again.
std::shared_ptr<const engine::TemplateAsset> Resources::CachedTemplate(const std::string& key,
                                                                       CachedObjectTag tag) {
    if (Cache().count(key))
        return std::dynamic_pointer_cast<const engine::TemplateAsset>(GetUpdatedCachedObject(key, tag));
    engine::Bundle* bundle = BundleOrLog();
    auto tmpl = bundle ? bundle->LoadTemplate(key) : nullptr;
    if (tmpl) AddCachedObjects(key, tmpl, tag);
    return tmpl;
}

std::shared_ptr<const engine::Asset> Resources::Load(std::string_view path, CachedObjectTag tag) {
    std::string key = KeyOf(path);
    // Templates loaded below are cached under the extended key, so a repeated bare path misses
    // here and hits in CachedTemplate, after the plain lookup.
    if (Cache().count(key)) return GetUpdatedCachedObject(key, tag);
    engine::Bundle* bundle = BundleOrLog();
    if (!bundle) return nullptr;
    // A plain asset under the bare key is handed out as it is, outside the cache.
    if (bundle->Exists(key))
        if (auto plain = bundle->Load(key)) return plain;
    key += TEMPLATE_EXT_STR;
    return CachedTemplate(key, tag);
}

// Results bypass the cache and carry no tag.
std::vector<std::shared_ptr<const engine::Asset>> Resources::LoadAll(std::string_view path) {
    engine::Bundle* bundle = BundleOrLog();
    if (!bundle) return {};
    std::string key = KeyOf(path);
    auto all = bundle->LoadAll(key);
    if (all.empty()) all = bundle->LoadAll(key + std::string(TEMPLATE_EXT_STR));
    return all;
}

void Resources::UnloadUnusedAssets() {
    if (engine::Bundle* bundle = engine::Bundle::Current()) bundle->UnloadUnusedAssets();
}

// The cache is emptied even without an instance; just the tag reset needs one.
void Resources::InitCachedObjects() {
    Cache() = {};
    if (Resources* self = Instance())
        self->requiredTags_ = {CachedObjectTag::NONE};
    else
        engine::Log::Warning("Quillora.Resources is not in the scene; the required tags were not reset");
}

void Resources::AddTag(CachedObjectTag tag) {
    if (std::find(requiredTags_.begin(), requiredTags_.end(), tag) == requiredTags_.end())
        requiredTags_.push_back(tag);
}

void Resources::RemoveTag(CachedObjectTag tag) {
    auto it = std::find(requiredTags_.begin(), requiredTags_.end(), tag);
    if (it != requiredTags_.end()) requiredTags_.erase(it);
}

bool Resources::IsRequiredObject(const CachedObjectInfo& info) const {
    for (CachedObjectTag required : requiredTags_)
        if (std::find(info.tags.begin(), info.tags.end(), required) != info.tags.end()) return true;
    return false;
}

// With NONE alone required, an entry lacking NONE goes, while one holding NONE among other tags
// stays; with no required tags, the whole cache goes. Erasing releases the cache's share, so an
// asset still held elsewhere lives on.
void Resources::TryDeallocObjects() {
    std::vector<std::string> drop;
    // Keys are gathered first because erasing inside this loop would invalidate its iterator.
    for (const auto& [key, info] : Cache())
        if (!IsRequiredObject(info)) drop.push_back(key);
    for (const std::string& key : drop) Cache().erase(key);
}

std::shared_ptr<const engine::Asset> Resources::GetUpdatedCachedObject(const std::string& path,
                                                                       CachedObjectTag tag) {
    auto it = Cache().find(path);
    if (it == Cache().end()) return nullptr;
    auto& tags = it->second.tags;
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    return it->second.cachedObject;
}

void Resources::AddCachedObjects(const std::string& assetPath, std::shared_ptr<const engine::Asset> asset,
                                 CachedObjectTag tag) {
    if (!asset) return;
    // Replaces an existing entry along with its accumulated tags, leaving just this one.
    Cache()[assetPath] = CreateCachedObjectInfo(tag, std::move(asset), assetPath);
}

CachedObjectInfo Resources::CreateCachedObjectInfo(CachedObjectTag tag,
                                                   std::shared_ptr<const engine::Asset> asset,
                                                   const std::string& path) {
    return CachedObjectInfo{path, {tag}, std::move(asset)};
}

}  // namespace Quillora
