#pragma once
// The texture-memory estimate the memory guard watches: bits per pixel by format, the size of one
// texture over its mipmap levels in whole megabytes, and the sum over every texture loaded. Sizes
// are worked in 64-bit integers so a very large texture never wraps to a negative figure.
#include <string_view>

namespace engine {
class TextureAsset;
}

namespace ScHelper {

/// The kinds of texture the estimate knows; any other kind counts 0.
enum class TextureDimension { Tex2D, Cube, Other };

/// Bits per pixel of a texture format by name; 0 (logged) for a format not in the table.
int GetBitsPerPixel(std::string_view format);
/// Megabytes of a texture: 2D over its mipmap levels (0 for none), a cube map's six faces.
int GetMemorySize(TextureDimension kind, int width, int height, std::string_view format, int mipmapCount);
/// Megabytes of a loaded bundle picture (always 2D).
int GetMemorySize(const engine::TextureAsset& tTexture);
/// The sum of GetMemorySize over every texture the bundle holds now.
int GetCurrentMemory();
/// Half the device's system memory, in megabytes.
int GetEffectiveMemory(int systemMemorySize);

}  // namespace ScHelper
