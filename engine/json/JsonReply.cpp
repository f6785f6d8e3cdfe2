/*
 * Turns a reply's text into a tree of JSON values and hands out light views into it. Parse builds
 * the tree once; the index operators and Items return further views that share ownership of that
 * tree and point at one node inside it. A lookup that fails gives a view with no node, on which
 * further lookups and getters still work, so a chain of keys needs a fallback only at its end.
 */
#include "engine/json/JsonReply.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/json/Json.h"

namespace engine {

namespace {

bool ParseWholeInt(std::string_view s, std::int64_t& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// strtod skips leading white space, so that is refused up front. The end check refuses trailing
// text such as "1.5x", and isfinite refuses "nan", "inf" and overflow such as "1e999".
bool ParseWholeDouble(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

JsonReply JsonReply::Parse(std::string_view text) {
    auto root = std::make_shared<OrderedJson>();
    std::string why;
    if (!ParseJsonText(text, *root, &why)) {
        JsonReply bad;
        // ok() tests only for an empty error_, so a failure must always carry some text.
        bad.error_ = why.empty() ? "unreadable reply" : why;
        return bad;
    }
    // Taken before root is moved from, since the order in which the two arguments are evaluated is
    // not fixed.
    const OrderedJson* node = root.get();
    return JsonReply(std::move(root), node);
}

bool JsonReply::Has(std::string_view key) const {
    return isObject() && node_->contains(key);
}

JsonReply JsonReply::operator[](std::string_view key) const {
    if (!isObject()) return JsonReply(root_, nullptr);
    auto it = node_->find(key);
    return JsonReply(root_, it == node_->end() ? nullptr : &*it);
}

JsonReply JsonReply::operator[](std::size_t index) const {
    if (!isArray() || index >= node_->size()) return JsonReply(root_, nullptr);
    return JsonReply(root_, &(*node_)[index]);
}

std::size_t JsonReply::size() const {
    return (isObject() || isArray()) ? node_->size() : 0;
}

std::vector<std::string> JsonReply::Keys() const {
    std::vector<std::string> out;
    if (isObject())
        for (auto it = node_->begin(); it != node_->end(); ++it) out.push_back(it.key());
    return out;
}

std::vector<JsonReply> JsonReply::Items() const {
    std::vector<JsonReply> out;
    if (isArray())
        for (const OrderedJson& e : *node_) out.push_back(JsonReply(root_, &e));
    return out;
}

std::string JsonReply::AsString(std::string fallback) const {
    if (isString()) return node_->get<std::string>();
    if (isNumber() || isBool()) return DumpJson(*node_);
    return fallback;
}

std::int64_t JsonReply::AsInt64(std::int64_t fallback) const {
    std::int64_t n = 0;
    if (isNumber())
        return detail::ReadInteger(*node_, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(), n)
                   ? n
                   : fallback;
    if (isString() && ParseWholeInt(node_->get_ref<const std::string&>(), n)) return n;
    return fallback;
}

int JsonReply::AsInt(int fallback) const {
    // The 64-bit minimum lies below int's range, so an unreadable value and one too large, such as
    // 3000000000, both end in the caller's fallback at the range check.
    std::int64_t n = AsInt64(std::numeric_limits<std::int64_t>::min());
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(n);
}

double JsonReply::AsDouble(double fallback) const {
    if (isNumber()) return node_->get<double>();
    double d = 0;
    if (isString() && ParseWholeDouble(node_->get_ref<const std::string&>(), d)) return d;
    return fallback;
}

bool JsonReply::AsBool(bool fallback) const {
    if (isBool()) return node_->get<bool>();
    if (isString()) {
        std::string s = node_->get<std::string>();
        // Taking unsigned char matters: tolower is undefined for negative values, which bytes from
        // 0x80 up may be as plain char.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return fallback;
}

std::string JsonReply::Dump() const {
    return node_ ? DumpJson(*node_) : "null";
}

}  // namespace engine
