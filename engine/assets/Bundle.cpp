/*
 * Maps bundle keys to files under one folder and loads them as text, template, texture or raw data
 * assets. Load picks the loader by the key's suffix; the loader looks in the cache, asks FileFor
 * for the path, reads the file and stores the result under its key. LoadAll walks a folder and
 * sends each key it finds through Load. Failed loads return null and are not cached, so a later
 * call tries again. The cache shares ownership of its assets until UnloadUnusedAssets drops those
 * held nowhere else.
 */
#include "engine/assets/Bundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReply.h"
#include "engine/registry/Template.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The empty path that FileFor returns for a bad key counts as no file, and a file system error
// gives false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reads four bytes, highest first: 00 00 01 00 gives 256. The caller checks that they exist.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

}  // namespace

// The asset owns its object tree and destroys it here, unless the runtime has already gone or the
// tree was destroyed earlier.
TemplateAsset::~TemplateAsset() {
    if (!Runtime::Exists()) return;
    if (GameObject* g = root_.get()) Object::DestroyImmediate(g);
}

Bundle* Bundle::Current() {
    return Runtime::Exists() ? Runtime::Get().GetService<Bundle>() : nullptr;
}

std::string Bundle::KeyFor(std::string_view path, std::string_view suffix) {
    std::string key(kKeyPrefix);
    key += path;
    key += suffix;
    return key;
}

std::string Bundle::root() const {
    return (fs::path(Application::streamingAssetsPath()) / "sc_resources").string();
}

// Returns an empty string for a key that names no bundle file: silently when the prefix is
// missing, with an error logged when the rest is refused.
std::string Bundle::FileFor(std::string_view key) const {
    if (key.substr(0, kKeyPrefix.size()) != kKeyPrefix) return {};
    std::string_view rest = key.substr(kKeyPrefix.size());
    // A leading slash must be refused because joining an absolute path to the root would replace
    // the root.
    bool refused = rest.empty() || rest.front() == '/' || rest.find('\0') != std::string_view::npos;
    // Checks each part between slashes. Only a part that is exactly two dots is refused, so
    // "a/../b" fails while "a..b" passes.
    for (std::size_t start = 0; !refused && start <= rest.size();) {
        std::size_t slash = rest.find('/', start);
        std::string_view part =
            rest.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") refused = true;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (refused) {
        Log::Errorf("Bundle key refused (it leaves the bundle folder): '{}'", key);
        return {};
    }
    return (fs::path(root()) / fs::path(std::string(rest))).string();
}

// A texture exists even when only its sidecar is there, which matches what ReadTexture accepts.
bool Bundle::Exists(std::string_view key) const {
    std::string file = FileFor(key);
    return IsFile(file) ||
           (EndsWith(key, kTextureSuffix) && IsFile(file + std::string(kTextureSidecarSuffix)));
}

// Null means either no entry or an entry of another asset type; the loaders then read the file and
// replace the entry.
template <class A>
std::shared_ptr<const A> Bundle::Cached(const std::string& key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::dynamic_pointer_cast<const A>(it->second);
}

// Leaves the cache alone, so LoadTemplate can read its source without storing a text asset under
// the template's key.
std::shared_ptr<TextAsset> Bundle::ReadText(const std::string& key, const std::string& file) const {
    std::vector<std::uint8_t> bytes;
    if (!IsFile(file) || !ReadBytes(file, bytes)) return nullptr;
    auto a = std::make_shared<TextAsset>();
    a->key_ = key;
    a->text_.assign(bytes.begin(), bytes.end());
    return a;
}

std::shared_ptr<const TextAsset> Bundle::LoadText(std::string_view keyView) {
    std::string key(keyView);
    if (auto c = Cached<TextAsset>(key)) return c;
    auto a = ReadText(key, FileFor(key));
    if (a) cache_[key] = a;
    return a;
}

std::shared_ptr<const TemplateAsset> Bundle::LoadTemplate(std::string_view keyView) {
    std::string key(keyView);
    // A cached template whose object tree has been destroyed is not reused; it is built again and
    // the entry replaced.
    if (auto c = Cached<TemplateAsset>(key); c && c->root()) return c;
    auto text = ReadText(key, FileFor(key));
    if (!text) return nullptr;
    GameObject* root = BuildTemplateFromText(text->text(), key);
    if (!root) return nullptr;
    auto a = std::make_shared<TemplateAsset>();
    a->key_ = key;
    a->root_ = Ref<GameObject>(root);
    cache_[key] = a;
    return a;
}

// The sidecar decides size and format whenever it exists, even beside a picture. The file path is
// set only when there is a picture, so a texture may have a size but no file.
std::shared_ptr<TextureAsset> Bundle::ReadTexture(const std::string& key, const std::string& file) const {
    if (file.empty()) return nullptr;
    auto a = std::make_shared<TextureAsset>();
    a->key_ = key;
    std::string sidecar = file + std::string(kTextureSidecarSuffix);
    bool hasPicture = IsFile(file);
    if (hasPicture) a->file_ = file;
    if (IsFile(sidecar)) {
        std::vector<std::uint8_t> bytes;
        ReadBytes(sidecar, bytes);
        JsonReply meta =
            JsonReply::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // A bad sidecar fails the load; there is no fallback to the picture's own header.
        if (!meta.isObject()) {
            Log::Errorf("Texture description {} is not a JSON object; {} not loaded", sidecar, key);
            return nullptr;
        }
        a->width_ = meta.GetInt("width", 0);
        a->height_ = meta.GetInt("height", 0);
        a->format_ = meta.GetString("format", "RGBA32");
        a->mipmapCount_ = std::max(1, meta.GetInt("mipmaps", 1));
        return a;
    }
    if (!hasPicture) return nullptr;
    // No sidecar: the size and format come from the PNG header (signature, then the IHDR chunk).
    std::vector<std::uint8_t> head;
    ReadBytes(file, head);
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 26 bytes reach just past the colour type at offset 25, the last byte used below; width
    // starts at 16 and height at 20.
    if (head.size() < 26 || !std::equal(kSignature, kSignature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR") {
        Log::Errorf("Texture {} is not a PNG picture; not loaded", file);
        return nullptr;
    }
    // The cap of 2^30 keeps a large unsigned value from turning negative as an int.
    a->width_ = static_cast<int>(std::min<std::uint32_t>(BigEndian32(&head[16]), 1u << 30));
    a->height_ = static_cast<int>(std::min<std::uint32_t>(BigEndian32(&head[20]), 1u << 30));
    switch (head[25]) {
        case 0:
            a->format_ = "R8";
            break;
        case 2:
            a->format_ = "RGB24";
            break;
        case 4:
            a->format_ = "RG16";
            break;
        default:
            a->format_ = "RGBA32";
            break;  // palette and colour with alpha
    }
    a->mipmapCount_ = 1;
    return a;
}

std::shared_ptr<const TextureAsset> Bundle::LoadTexture(std::string_view keyView) {
    std::string key(keyView);
    if (auto c = Cached<TextureAsset>(key)) return c;
    auto a = ReadTexture(key, FileFor(key));
    if (a) cache_[key] = a;
    return a;
}

std::shared_ptr<const DataAsset> Bundle::LoadData(std::string_view keyView) {
    std::string key(keyView);
    if (auto c = Cached<DataAsset>(key)) return c;
    std::string file = FileFor(key);
    auto a = std::make_shared<DataAsset>();
    if (!IsFile(file) || !ReadBytes(file, a->bytes_)) return nullptr;
    a->key_ = key;
    cache_[key] = a;
    return a;
}

// A key with none of the three known suffixes is loaded as raw bytes.
std::shared_ptr<const Asset> Bundle::Load(std::string_view key) {
    if (EndsWith(key, kTextSuffix)) return LoadText(key);
    if (EndsWith(key, kTemplateSuffix)) return LoadTemplate(key);
    if (EndsWith(key, kTextureSuffix)) return LoadTexture(key);
    return LoadData(key);
}

std::vector<std::shared_ptr<const Asset>> Bundle::LoadAll(std::string_view folderKey) {
    std::vector<std::shared_ptr<const Asset>> out;
    std::string folder = FileFor(folderKey);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return out;
    std::vector<std::string> keys;
    // Trailing slashes are dropped so that a folder gives the same keys, and so the same cache
    // entries, with or without them.
    std::string base(folderKey);
    while (!base.empty() && base.back() == '/') base.pop_back();
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = fs::relative(it->path(), folder, ec).generic_string();
        if (ec) continue;
        std::string key = base + "/" + rel;
        if (EndsWith(key, kTextureSidecarSuffix)) {
            // A sidecar stands for its picture when the picture itself is not shipped.
            std::string picture = key.substr(0, key.size() - kTextureSidecarSuffix.size());
            // A picture that is present is listed by its own file, so adding it here too would
            // return it twice.
            if (EndsWith(picture, kTextureSuffix) && !IsFile(FileFor(picture))) keys.push_back(picture);
            continue;
        }
        keys.push_back(key);
    }
    // Directory order is unspecified; sorting makes the result order repeatable.
    std::sort(keys.begin(), keys.end());
    for (const auto& k : keys)
        if (auto a = Load(k)) out.push_back(a);
    return out;
}

int Bundle::UnloadUnusedAssets() {
    int freed = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of one is the cache's own reference. Raw pointers into a template's tree do not
        // count, and erasing the template destroys that tree.
        if (it->second.use_count() == 1) {
            it = cache_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

// The returned pointers share ownership, so these textures survive an unload while the list is
// held.
std::vector<std::shared_ptr<const TextureAsset>> Bundle::LoadedTextures() const {
    std::vector<std::shared_ptr<const TextureAsset>> out;
    for (const auto& [key, asset] : cache_)
        if (auto tex = std::dynamic_pointer_cast<const TextureAsset>(asset)) out.push_back(std::move(tex));
    return out;
}

}  // namespace engine
