/*
 * Turns loosely typed JSON into typed values with fallbacks, so that a parser can read on and ask
 * ok() when it suits. The field methods find their value through Member, check it and report
 * trouble through Fail, which stops nothing by itself. The recorded error belongs to the reader
 * and is not cleared, so one reader serves one file.
 */
#include "engine/sprite/DataReader.h"
#include "engine/json/Json.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// A number converts to float only when it fits: a cast of an out-of-range double is undefined.
bool ToFloat(const DataReader::Json& v, float& out) {
    double d = v.get<double>();
    // 1e39 is a finite double but lies above FLT_MAX, so it is refused and out is left as it was.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

bool DataReader::Parse(const std::string& text, Json& out) {
    std::string why;
    if (!ParseJsonText(text, out, &why)) {
        Fail("not valid JSON: " + why);
        return false;
    }
    // Without this test a root list would read as a file whose fields are all absent.
    if (!out.is_object()) {
        Fail("the file is not a JSON object");
        return false;
    }
    return true;
}

void DataReader::Fail(std::string what) {
    // Reading goes on after a problem, so later ones may only be its consequences; the first is
    // the one to report.
    if (error_.empty()) error_ = std::move(what);
}

// Null for an absent field, and also when obj is no object, with nothing recorded in either case.
// A JSON null counts as present and then fails the caller's type check. The pointer leads into obj
// and lasts only as long as that value does.
const DataReader::Json* DataReader::Member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

float DataReader::Float(const Json& obj, std::string_view key, float fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Fail(fmt::format("\"{}\" must be a number", key));
        return fallback;
    }
    float f = 0.0f;
    if (!ToFloat(*v, f)) {
        Fail(fmt::format("\"{}\" is out of range", key));
        return fallback;
    }
    return f;
}

int DataReader::Int(const Json& obj, std::string_view key, int fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    // A number written 2.0 is held as floating point, so it is refused here although its value is
    // whole.
    if (!v->is_number_integer()) {
        Fail(fmt::format("\"{}\" must be a whole number", key));
        return fallback;
    }
    auto n = v->get<long long>();
    if (n < -2147483647LL || n > 2147483647LL) {
        Fail(fmt::format("\"{}\" is out of range", key));
        return fallback;
    }
    return static_cast<int>(n);
}

bool DataReader::Bool(const Json& obj, std::string_view key, bool fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(fmt::format("\"{}\" must be true or false", key));
        return fallback;
    }
    return v->get<bool>();
}

std::string DataReader::String(const Json& obj, std::string_view key, const std::string& fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(fmt::format("\"{}\" must be text", key));
        return fallback;
    }
    return v->get<std::string>();
}

Color DataReader::Colour(const Json& obj, std::string_view key, Color fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    Color c;
    // The type test must come first: get<std::string>() throws on a value that is not text.
    if (!v->is_string() || !ParseHexColour(v->get<std::string>(), c)) {
        Fail(fmt::format("\"{}\" must be a colour written RRGGBB or RRGGBBAA", key));
        return fallback;
    }
    return c;
}

Vector2 DataReader::Pair(const Json& obj, std::string_view key, Vector2 fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    // The size is tested before the elements are touched, as indexing a const array past its end
    // is undefined.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail(fmt::format("\"{}\" must be two numbers [x, y]", key));
        return fallback;
    }
    Vector2 p;
    // The second conversion can fail after p.x is set, so the whole fallback is returned, never a
    // mix.
    if (!ToFloat((*v)[0], p.x) || !ToFloat((*v)[1], p.y)) {
        Fail(fmt::format("\"{}\" is out of range", key));
        return fallback;
    }
    return p;
}

const DataReader::Json* DataReader::Array(const Json& obj, std::string_view key) {
    const Json* v = Member(obj, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(fmt::format("\"{}\" must be a list", key));
        return nullptr;
    }
    return v;
}

std::string DataReader::Name(const Json& obj, std::string_view key, std::string_view what) {
    if (!obj.is_object()) {
        Fail(fmt::format("each {} must be an object", what));
        return {};
    }
    std::string n = String(obj, key);
    // If the field had the wrong type, String has already recorded that, and this second message
    // is dropped.
    if (n.empty()) Fail(fmt::format("a {} has no \"{}\"", what, key));
    return n;
}

bool ParseHexColour(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and stays so for six digits: "FF8000" gives 1, 128/255 (about 0.502), 0
    // and 1.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            char ch = hex[i * 2 + j];
            int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                    : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                               : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

}  // namespace engine
