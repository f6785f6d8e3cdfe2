/*
 * Turns XML into the JSON that the field declarations read, and fetches XML texts from assets or
 * the persistent data folder. XmlToJson parses the text and hands the root to Convert, which walks
 * elements and a default-valued shape side by side. Where the shape is silent, Convert calls the
 * probe, which builds a trial value with BuildProbe and reads the answer back with Navigate. The
 * current member path is shared down the recursion, so probes and error messages name the same
 * place.
 */
#include "game/frame/XmlManager.h"

#include <pugixml.hpp>

#include <charconv>
#include <filesystem>

#include "engine/core/Application.h"
#include "game/frame/Resources.h"

namespace xml_detail {

using engine::OrderedJson;

// The order matters: ProbeShape returns the shape from the first candidate that the record's codec
// accepts and that can be found again at the path.
const std::vector<OrderedJson>& ProbeCandidates() {
    static const std::vector<OrderedJson> candidates{
        OrderedJson::object(), OrderedJson(0), OrderedJson(false), OrderedJson(""), OrderedJson::array()};
    return candidates;
}

// Recurses to the end of the path and wraps the leaf on the way back: the path "items", "[]" with
// leaf 0 gives {"items":[0]}.
OrderedJson BuildProbe(const std::vector<std::string>& path, std::size_t from, const OrderedJson& leaf) {
    if (from == path.size()) return leaf;
    OrderedJson inner = BuildProbe(path, from + 1, leaf);
    if (path[from] == "[]") return OrderedJson::array({std::move(inner)});
    OrderedJson obj = OrderedJson::object();
    obj[path[from]] = std::move(inner);
    return obj;
}

// Follows the path by pointer and copies just the value it ends at. A missing member, an empty
// list or a value of the wrong kind on the way gives none.
std::optional<OrderedJson> Navigate(const OrderedJson& root, const std::vector<std::string>& path) {
    const OrderedJson* at = &root;
    for (const std::string& step : path) {
        if (step == "[]") {
            if (!at->is_array() || at->empty()) return std::nullopt;
            at = &(*at)[0];
        } else {
            if (!at->is_object()) return std::nullopt;
            auto it = at->find(step);
            if (it == at->end()) return std::nullopt;
            at = &*it;
        }
    }
    return *at;
}

namespace {

// Writes a path for error messages: "items", "[]", "id" becomes "items[].id".
std::string PathText(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& s : path) {
        if (s == "[]") {
            out += "[]";
        } else {
            if (!out.empty()) out += '.';
            out += s;
        }
    }
    return out.empty() ? "(root)" : out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A leaf's text as the JSON value its member reads; text that fits no number or flag is kept as
// text, so the member's own read names the mismatch.
OrderedJson Leaf(std::string_view text, const OrderedJson& shape) {
    if (shape.is_boolean()) {
        std::string_view t = Trim(text);
        if (t == "true" || t == "1") return true;
        if (t == "false" || t == "0") return false;
        return std::string(text);
    }
    if (shape.is_number()) {
        std::string_view t = Trim(text);
        const char* b = t.data();
        const char* e = t.data() + t.size();
        std::int64_t i = 0;
        // A parse counts only if it uses up the whole text. "12.5" stops at the point in both
        // integer tries and becomes a double, while "12abc" stays text. Trying signed, then
        // unsigned, then double keeps large whole numbers exact.
        if (auto [p, ec] = std::from_chars(b, e, i); ec == std::errc() && p == e) return i;
        std::uint64_t u = 0;
        if (auto [p, ec] = std::from_chars(b, e, u); ec == std::errc() && p == e) return u;
        double d = 0;
        if (auto [p, ec] = std::from_chars(b, e, d); ec == std::errc() && p == e) return d;
        return std::string(text);
    }
    return std::string(text);
}

bool IsNil(const pugi::xml_node& node) {
    return std::string_view(node.attribute("xsi:nil").value()) == "true";
}

// Converts one element by the kind of its shape, calling itself for members and items. On failure
// it returns false with the reason in error, and out may be partly filled.
bool Convert(const pugi::xml_node& node, const OrderedJson& shapeIn, std::vector<std::string>& path,
             const ShapeProbe& probe, OrderedJson& out, std::string& error, int depth) {
    // The root has depth 0, so elements more than 64 levels below it are refused, which bounds the
    // recursion.
    if (depth > 64) {
        error = "too deeply nested at " + PathText(path);
        return false;
    }
    if (IsNil(node)) {
        out = nullptr;
        return true;
    }
    OrderedJson shape = shapeIn;
    if (shape.is_null()) {
        // An absent optional: its declaration tells what it holds.
        auto probed = probe(path);
        // A shape that is still null after probing cannot say how to read the element, so
        // conversion stops.
        if (!probed || probed->is_null()) {
            error = "no declared type for " + PathText(path);
            return false;
        }
        shape = std::move(*probed);
    }
    if (shape.is_object()) {
        out = OrderedJson::object();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            auto it = shape.find(child.name());
            if (it == shape.end()) continue;  // not a declared member
            path.push_back(child.name());
            OrderedJson value;
            bool ok = Convert(child, *it, path, probe, value, error, depth + 1);
            // Popped before the result is checked, so the caller gets its path back on failure
            // too.
            path.pop_back();
            if (!ok) return false;
            // Assigns by name, so when a member's element is repeated the last one wins.
            out[child.name()] = std::move(value);
        }
        return true;
    }
    if (shape.is_array()) {
        // Items are addressed one step below the list, both for the probe and in error texts.
        path.push_back("[]");
        std::optional<OrderedJson> item;
        if (!shape.empty()) item = shape[0];
        out = OrderedJson::array();
        bool ok = true;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // Probes at most once, at the first element, when the default list has no sample item.
            // An empty list therefore converts without its item type being known.
            if (!item) item = probe(path);
            if (!item) {
                error = "no declared item type for " + PathText(path);
                ok = false;
                break;
            }
            OrderedJson value;
            if (!Convert(child, *item, path, probe, value, error, depth + 1)) {
                ok = false;
                break;
            }
            out.push_back(std::move(value));
        }
        path.pop_back();
        return ok;
    }
    out = Leaf(node.text().get(), shape);
    return true;
}

}  // namespace

// The root element's name is not checked; its content alone is matched against the shape.
bool XmlToJson(std::string_view xml, const OrderedJson& shape, const ShapeProbe& probe, OrderedJson& out,
               std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return false;
    }
    std::vector<std::string> path;
    return Convert(root, shape, path, probe, out, error, 0);
}

}  // namespace xml_detail

std::optional<std::string> XmlManager::LoadXML(std::string_view filename) {
    auto asset = Quillora::Resources::Load<engine::TextAsset>(filename, CachedObjectTag::NONE);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::string XmlManager::LoadXMLinPersistentDataPath(std::string_view filename) {
    const std::filesystem::path name(std::string(filename) + ".xml");
    // The root-name test also catches drive-relative names such as "C:save", which are not
    // absolute on Windows.
    bool escapes = name.is_absolute() || name.has_root_name() || name.has_root_directory();
    // Compares whole path parts, so "../save" is refused while "a..b" is an ordinary name.
    for (const auto& part : name)
        if (part == "..") escapes = true;
    if (escapes) {
        engine::Log::Errorf("XML file name {} leaves the data folder; refused", filename);
        return {};
    }
    std::string text;
    if (!engine::ReadFile((std::filesystem::path(engine::Application::persistentDataPath()) / name).string(),
                          text))
        return {};
    return text;
}
