#pragma once
// Asset paths built from catalogue text must stay inside the bundle: a piece of text with "..",
// a leading "/", a backslash or a drive colon could otherwise name a file elsewhere.
#include <string_view>

/// True when the text can be joined into a bundle path: not empty, no "..", no backslash, no ':'
/// and not absolute.
inline bool BundlePathIsSafe(std::string_view text) {
    if (text.empty() || text.front() == '/') return false;
    if (text.find('\\') != std::string_view::npos || text.find(':') != std::string_view::npos) return false;
    if (text.find('\0') != std::string_view::npos) return false;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t slash = text.find('/', start);
        if (text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start) ==
            "..")
            return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
