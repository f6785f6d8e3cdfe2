#pragma once
// Which font shows a text. Latin and Cyrillic languages use one sans font; Chinese, Japanese and
// Korean share a CJK collection (one face per language so Han characters take the local forms);
// Thai has its own font. A text with no language set is judged by the characters it holds, so a
// label that was never localised still shows.
#include <string>
#include <string_view>

namespace engine {

enum class FontScript { Latin, Japanese, Korean, ChineseSimplified, ChineseTraditional, Thai };

struct FontFile {
    std::string path;
    int faceIndex = 0;
};

/// The script to draw `text` with, from the language (a localisation folder name such as
/// "japan" or "thai") or, when that says nothing, from the text's own characters.
FontScript ScriptFor(std::string_view language, std::string_view text);
/// The font file of a script (Debian's fonts-dejavu-core, fonts-noto-cjk, fonts-thai-tlwg).
FontFile FontFor(FontScript script);

}  // namespace engine
