/*
 * Chooses a font in two steps: ScriptFor reduces a language and a text to a script, and FontFor
 * turns that into a file path and face index. Neither opens a file or keeps state.
 */
#include "engine/ui/Fonts.h"

#include "engine/ui/Utf8.h"

namespace engine {

FontScript ScriptFor(std::string_view language, std::string_view text) {
    if (language == "japan" || language == "japanese") return FontScript::Japanese;
    if (language == "korean") return FontScript::Korean;
    if (language == "chinese_simplified") return FontScript::ChineseSimplified;
    if (language == "chinese_traditional") return FontScript::ChineseTraditional;
    if (language == "thai") return FontScript::Thai;
    // Han is only noted while the scan goes on, because Japanese mixes it with kana: a Han
    // character followed by Hiragana must still give Japanese. Thai, Korean and kana characters
    // decide at once, so the first of them in the text wins.
    bool han = false;
    for (std::size_t i = 0; i < text.size();) {
        // Next moves i past the character, which is why the loop header has no step.
        char32_t cp = utf8::Next(text, i);
        if (cp >= 0x0E00 && cp <= 0x0E7F) return FontScript::Thai;
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
            (cp >= 0x3130 && cp <= 0x318F))
            return FontScript::Korean;
        if (cp >= 0x3040 && cp <= 0x30FF) return FontScript::Japanese;
        if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
            (cp >= 0xFF00 && cp <= 0xFFEF))
            han = true;
    }
    // Han alone does not tell the Chinese forms apart, so without a listed language it is drawn as
    // simplified.
    return han ? FontScript::ChineseSimplified : FontScript::Latin;
}

FontFile FontFor(FontScript script) {
    // Face order inside NotoSansCJK-Regular.ttc, as fc-list reports it.
    const std::string cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    switch (script) {
        case FontScript::Japanese:
            return {cjk, 0};
        case FontScript::Korean:
            return {cjk, 1};
        case FontScript::ChineseSimplified:
            return {cjk, 2};
        case FontScript::ChineseTraditional:
            return {cjk, 3};
        case FontScript::Thai:
            return {"/usr/share/fonts/truetype/tlwg/Loma.ttf", 0};
        case FontScript::Latin:
            break;
    }
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0};
}

}  // namespace engine
