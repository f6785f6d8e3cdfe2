/*
 * Estimates texture memory in whole mebibytes from size, format and mipmap count. GetCurrentMemory
 * adds up the estimates for the textures the current bundle has loaded, and gives 0 without a
 * bundle. Sums are kept in 64 bits and capped at the largest int on return.
 */
#include "game/frame/ScHelperMemory.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/core/Log.h"

namespace ScHelper {

namespace {
int ToInt(std::int64_t v) {
    return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(v);
}
}  // namespace

int GetBitsPerPixel(std::string_view format) {
    static constexpr std::pair<std::string_view, int> kTable[] = {
        {"Alpha8", 8},     {"ARGB4444", 16},   {"RGB24", 24},     {"RGBA32", 32},
        {"ARGB32", 32},    {"RGB565", 16},     {"DXT1", 4},       {"DXT5", 8},
        {"RGBA4444", 16},  {"BGRA32", 32},     {"PVRTC_RGB2", 2}, {"PVRTC_RGBA2", 2},
        {"PVRTC_RGB4", 4}, {"PVRTC_RGBA4", 4}, {"ETC_RGB4", 4},   {"ETC2_RGBA8", 8},
    };
    for (const auto& [name, bits] : kTable)
        if (name == format) return bits;
    // An unknown format counts as 0 bits, so its texture adds nothing to a total.
    engine::Log::Warningf("Format not found {}", format);
    return 0;
}

int GetMemorySize(TextureDimension kind, int width, int height, std::string_view format, int mipmapCount) {
    if (kind == TextureDimension::Tex2D) {
        if (mipmapCount <= 0) return 0;
        std::int64_t bpp = GetBitsPerPixel(format);
        std::int64_t w = width, h = height, sum = 0;
        for (int level = 0; level < mipmapCount; ++level) {
            // A 1024 by 1024 RGBA32 texture takes 4194304 bytes at level 0 and 1048576 at level 1,
            // so two levels give 5. The division by 1048576 after the loop drops any fraction.
            sum += bpp * h * w / 8;
            w /= 2;
            h /= 2;
        }
        return ToInt(sum / 1048576);
    }
    // Six faces of a single level; 8388608 is the number of bits in a mebibyte. A 1024 by 1024
    // RGBA32 cube gives 24.
    if (kind == TextureDimension::Cube)
        return ToInt(std::int64_t{width} * height * GetBitsPerPixel(format) * 6 / 8388608);
    return 0;
}

int GetMemorySize(const engine::TextureAsset& tTexture) {
    return GetMemorySize(TextureDimension::Tex2D, tTexture.width(), tTexture.height(), tTexture.format(),
                         tTexture.mipmapCount());
}

int GetCurrentMemory() {
    engine::Bundle* bundle = engine::Bundle::Current();
    if (!bundle) return 0;
    std::int64_t total = 0;
    for (const auto& tex : bundle->LoadedTextures()) total += GetMemorySize(*tex);
    return ToInt(total);
}

int GetEffectiveMemory(int systemMemorySize) {
    return systemMemorySize / 2;
}

}  // namespace ScHelper
