#pragma once
// The resource bundle: the folder <streaming assets>/sc_resources, whose files are addressed by
// keys "Assets/SCResources/<path>" plus a suffix chosen by the asset's type. Loads are synchronous
// and cached by key; an asset stays loaded while anyone holds it, and UnloadUnusedAssets frees
// those only the cache still holds (a template's inert tree is destroyed with it). A key with a
// ".." or an absolute part is refused with one log line, so no key reaches outside the folder.
// A missing asset gives null without a log line: callers decide what a miss means.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

/// Something loaded from the bundle.
class Asset {
  public:
    virtual ~Asset() = default;
    /// The key it was loaded under.
    const std::string& key() const { return key_; }

  private:
    friend class Bundle;
    std::string key_;
};

/// A text file (catalogues, version files, dialogue tables).
class TextAsset final : public Asset {
  public:
    const std::string& text() const { return text_; }

  private:
    friend class Bundle;
    std::string text_;
};

/// A picture's description: size, pixel format and mipmap count, from its sidecar or PNG header.
class TextureAsset final : public Asset {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    /// "RGBA32", "RGB24", "Alpha8", ... (the sidecar may name any format).
    const std::string& format() const { return format_; }
    int mipmapCount() const { return mipmapCount_; }
    /// The picture file, empty when only the sidecar ships (backends draw a labelled placeholder).
    const std::string& file() const { return file_; }

  private:
    friend class Bundle;
    int width_ = 0;
    int height_ = 0;
    std::string format_;
    int mipmapCount_ = 1;
    std::string file_;
};

/// An object template: an inert tree that Instantiate copies.
class TemplateAsset final : public Asset {
  public:
    ~TemplateAsset() override;
    /// The template's root, or null once it is gone.
    GameObject* root() const { return root_.get(); }

  private:
    friend class Bundle;
    Ref<GameObject> root_;
};

/// Any other file, as bytes.
class DataAsset final : public Asset {
  public:
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    friend class Bundle;
    std::vector<std::uint8_t> bytes_;
};

class Bundle final : public Service {
  public:
    static constexpr std::string_view kKeyPrefix = "Assets/SCResources/";
    static constexpr std::string_view kTextSuffix = ".json";
    static constexpr std::string_view kTemplateSuffix = ".template";
    static constexpr std::string_view kTextureSuffix = ".png";
    static constexpr std::string_view kDataSuffix = ".asset";
    /// A texture's sidecar file, next to it: "<file>.png.meta" (JSON: width, height, format, mipmaps).
    static constexpr std::string_view kTextureSidecarSuffix = ".meta";

    /// The runtime's bundle, or null when there is no runtime.
    static Bundle* Current();

    /// "Assets/SCResources/" + path + suffix.
    static std::string KeyFor(std::string_view path, std::string_view suffix);
    /// The bundle folder (<streaming assets>/sc_resources).
    std::string root() const;

    /// The file a key names, or empty when the key is refused (logged) or not a bundle key.
    std::string FileFor(std::string_view key) const;
    /// True when a file (or a texture's sidecar) exists for the key.
    bool Exists(std::string_view key) const;

    std::shared_ptr<const TextAsset> LoadText(std::string_view key);
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view key);
    std::shared_ptr<const TextureAsset> LoadTexture(std::string_view key);
    std::shared_ptr<const DataAsset> LoadData(std::string_view key);
    /// Loads by the key's suffix: text, template, texture or data.
    std::shared_ptr<const Asset> Load(std::string_view key);
    /// Every asset under a folder key ("Assets/SCResources/Sprites"), by key order.
    std::vector<std::shared_ptr<const Asset>> LoadAll(std::string_view folderKey);
    /// Frees every cached asset nobody else holds; returns how many were freed.
    int UnloadUnusedAssets();
    /// How many assets the cache holds.
    std::size_t loadedCount() const { return cache_.size(); }
    /// Every texture the cache holds now, by key order (the memory estimate sums them).
    std::vector<std::shared_ptr<const TextureAsset>> LoadedTextures() const;

  private:
    template <class A>
    std::shared_ptr<const A> Cached(const std::string& key) const;
    std::shared_ptr<TextAsset> ReadText(const std::string& key, const std::string& file) const;
    std::shared_ptr<TextureAsset> ReadTexture(const std::string& key, const std::string& file) const;

    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> cache_;
};

}  // namespace engine
