#pragma once
// The XML fallback of the catalogue loaders. An XML text is read through the same field
// declarations as the JSON: the root element stands for the record, a child element for each
// member by the member's name, and a list holds one child element per item whatever the item
// element is called. Members the record does not declare are ignored and absent ones keep their
// defaults, as in JSON. Numbers and enumeration values are written as numbers, flags as
// true/false. A missing asset or an empty text gives no object; malformed XML or a value that does
// not fit its member gives no object and one log line naming the place.
//
// The types of the members come from the declarations themselves: the record's defaults written
// as JSON give the shape, and where a default says nothing (an empty list, an absent optional)
// the reader asks the declaration by reading a one-item probe into a scratch record.
//
// The development-time XML writers of the original tool set are left out: nothing calls them.
// The persistent-data readers take plain file names only (no folders above, no absolute paths).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/frame/CachedObject.h"

namespace xml_detail {
/// The shape (a default-valued JSON value) at a member path ("[]" steps into a list), or none.
using ShapeProbe = std::function<std::optional<engine::OrderedJson>(const std::vector<std::string>& path)>;
/// Converts XML text to the JSON the declarations read; false with the reason.
bool XmlToJson(std::string_view xml, const engine::OrderedJson& shape, const ShapeProbe& probe,
               engine::OrderedJson& out, std::string& error);
/// The JSON value a path of single-item lists and members builds around `leaf`.
engine::OrderedJson BuildProbe(const std::vector<std::string>& path, std::size_t from,
                               const engine::OrderedJson& leaf);
/// The value at a path inside a written record (the first item of each list), or none.
std::optional<engine::OrderedJson> Navigate(const engine::OrderedJson& root,
                                            const std::vector<std::string>& path);
/// The probe leaves that every member type accepts one of: record, number, flag, text, list.
const std::vector<engine::OrderedJson>& ProbeCandidates();

template <class T>
std::optional<engine::OrderedJson> ProbeShape(const std::vector<std::string>& path) {
    for (const engine::OrderedJson& leaf : ProbeCandidates()) {
        T scratch{};
        engine::ReadContext ctx;
        if (!engine::FieldCodec<T>::Read(scratch, BuildProbe(path, 0, leaf), ctx)) continue;
        if (auto shape = Navigate(engine::ToJsonValue(scratch), path)) return shape;
    }
    return std::nullopt;
}
}  // namespace xml_detail

class XmlManager : public CachedObject {
  public:
    /// The record read from the XML text asset at `filename` (key suffix ".json"); none when the
    /// asset is missing (the load logs it), empty or unreadable.
    template <class T>
    static std::optional<T> LoadInstanceAsXml(std::string_view filename) {
        std::optional<std::string> text = LoadXML(filename);
        if (!text || text->empty()) return std::nullopt;
        return DeserializeObject<T>(*text);
    }
    /// The text of the text asset at `filename`, loaded through the cache with tag NONE.
    static std::optional<std::string> LoadXML(std::string_view filename);
    /// Reads a record from XML text; none (logged) when it is malformed or does not fit.
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view pXmlizedString) {
        engine::OrderedJson json;
        std::string error;
        if (!xml_detail::XmlToJson(pXmlizedString, engine::ToJsonValue(T{}), &xml_detail::ProbeShape<T>, json,
                                   error)) {
            engine::Log::Errorf("XML text cannot be read: {}", error);
            return std::nullopt;
        }
        std::optional<T> out(std::in_place);
        if (!engine::FromJsonValue(json, *out, &error)) {
            engine::Log::Errorf("XML text does not fit its record: {}", error);
            return std::nullopt;
        }
        return out;
    }
    /// The record in "<persistent data>/<filename>.xml"; none when the file is absent or empty.
    template <class T>
    static std::optional<T> LoadXml(std::string_view filename) {
        std::string text = LoadXMLinPersistentDataPath(filename);
        if (text.empty()) return std::nullopt;
        return DeserializeObject<T>(text);
    }
    /// The whole text of "<persistent data>/<filename>.xml"; "" when there is none or the name
    /// leaves the data folder (logged).
    static std::string LoadXMLinPersistentDataPath(std::string_view filename);
    std::string_view typeName() const override { return "XmlManager"; }
};
