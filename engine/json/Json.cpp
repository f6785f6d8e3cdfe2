#include "engine/json/Json.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t ValidSequence(std::string_view s, std::size_t i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return len;
}

std::string Demangle(std::string_view mangled) {
    int status = 0;
    std::string name(mangled);
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : name;
}

}  // namespace

bool SanitizeUtf8(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    bool replaced = false;
    for (std::size_t i = 0; i < in.size();) {
        std::size_t n = ValidSequence(in, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            replaced = true;
            ++i;
        } else {
            out.append(in.substr(i, n));
            i += n;
        }
    }
    return replaced;
}

bool JsonNestingWithinLimit(std::string_view text, std::string* error) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped byte cannot end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                if (error)
                    *error = fmt::format("JSON nested too deeply (more than {} levels)", kMaxJsonDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced text is the parser's to refuse
        }
    }
    return true;
}

bool ParseJsonText(std::string_view text, OrderedJson& out, std::string* error) {
    // One pass checks the nesting (as JsonNestingWithinLimit) and the UTF-8; the text is copied
    // only when bytes must be replaced. Bytes from 0x80 up are never structure, so both checks
    // can share the walk.
    int depth = 0;
    bool inString = false;
    bool invalid = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t n = ValidSequence(text, i);
            if (n == 0) invalid = true;
            i += n == 0 ? 1 : n;
            continue;
        }
        ++i;
        if (inString) {
            // The escaped byte cannot end the string; one from 0x80 up is still checked as UTF-8.
            if (c == '\\' && i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                if (error)
                    *error = fmt::format("JSON nested too deeply (more than {} levels)", kMaxJsonDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced text is the parser's to refuse
        }
    }
    try {
        if (!invalid) {
            out = OrderedJson::parse(text.begin(), text.end());
            return true;
        }
        std::string clean;
        SanitizeUtf8(text, clean);
        Log::Warning("JSON text held invalid UTF-8; replaced by U+FFFD");
        out = OrderedJson::parse(clean);
        return true;
    } catch (const OrderedJson::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string DumpJson(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string DumpJsonPretty(const OrderedJson& j) {
    return j.dump(4, ' ', false, OrderedJson::error_handler_t::replace);
}

namespace detail {

void ReportJsonError(std::string_view typeName, const std::string& message, std::string* error) {
    if (error) {
        *error = message;
        return;
    }
    Log::Warningf("JSON refused for {}: {}", Demangle(typeName), message);
}

}  // namespace detail

}  // namespace engine
