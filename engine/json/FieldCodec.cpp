/*
 * Holds the non-template half of the field codecs: path tracking, error recording, number
 * conversion and reference lookup. The read side keeps the first error and returns false so
 * callers can unwind, while unresolved references are only logged and become null. The write side
 * turns numbers into compact JSON and objects into paths relative to root, the form ResolvePath
 * reads back. The copy side maps original ids to their copies.
 */
#include "engine/json/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 200;

const char* TypeName(const OrderedJson& j) {
    switch (j.type()) {
        case OrderedJson::value_t::null:
            return "null";
        case OrderedJson::value_t::object:
            return "an object";
        case OrderedJson::value_t::array:
            return "a list";
        case OrderedJson::value_t::string:
            return "a text";
        case OrderedJson::value_t::boolean:
            return "a boolean";
        case OrderedJson::value_t::number_integer:
        case OrderedJson::value_t::number_unsigned:
            return "an integer";
        case OrderedJson::value_t::number_float:
            return "a fractional number";
        default:
            return "an unreadable value";
    }
}

}  // namespace

// Each push saves the text length before it, and Pop cuts back to that length. Pushing
// "inventory", index 2 and "count" gives "inventory[2].count" with marks 0, 9 and 12, so pops must
// mirror pushes.
void FieldPath::Push(std::string_view name) {
    marks_.push_back(text_.size());
    if (!text_.empty()) text_ += '.';
    text_ += name;
}

void FieldPath::PushIndex(std::size_t index) {
    marks_.push_back(text_.size());
    text_ += '[';
    text_ += std::to_string(index);
    text_ += ']';
}

bool ReadContext::Mismatch(std::string_view expected, const OrderedJson& found) {
    // The first error is kept, since it names the field where reading went wrong.
    if (error_.empty())
        error_ = fmt::format("field '{}': expected {}, found {}", path.text().empty() ? "(top)" : path.text(),
                             expected, TypeName(found));
    return false;
}

bool ReadContext::Fail(std::string_view what) {
    if (error_.empty())
        error_ = fmt::format("field '{}': {}", path.text().empty() ? "(top)" : path.text(), what);
    return false;
}

// A refused call does not raise the depth, so Leave belongs only after a call that returned true.
bool ReadContext::Enter() {
    if (depth_ >= kMaxDepth) return Fail("nested too deeply");
    ++depth_;
    return true;
}

// Failures here are warnings and leave ok() true, so a dangling reference does not stop the rest
// of the read.
GameObject* ReadContext::ResolvePath(const std::string& refPath) {
    if (!root) {
        Log::Warningf("Reference '{}' in field '{}' has no template to resolve in; left empty", refPath,
                      path.text());
        return nullptr;
    }
    if (refPath == ".") return root;
    Transform* t = root->transform()->Find(refPath);
    if (!t) {
        Log::Warningf("Reference '{}' in field '{}' names no object of template '{}'; left empty", refPath,
                      path.text(), root->name());
        return nullptr;
    }
    return t->gameObject();
}

void WriteContext::NonFinite() {
    if (nonFiniteLogged_) return;
    nonFiniteLogged_ = true;
    Log::Warningf("Field '{}' holds NaN or infinity; written as 0", path.text());
}

void WriteContext::WriteFloat(float v, OrderedJson& out) {
    if (!std::isfinite(v)) {
        NonFinite();
        out = 0;
        return;
    }
    // The shortest text that reads back as the same float: 0.1f is "0.1", not 0.10000000149.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    // Text without a point or exponent is a whole number. "-0" is kept out because an integer
    // would lose its sign.
    bool integral = text.find_first_of(".e") == std::string_view::npos && text != "-0";
    if (integral) {
        std::int64_t n = 0;
        auto ir = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ir.ec == std::errc{}) {
            out = n;  // 100.0f is written "100"
            return;
        }
    }
    // Parsing the short text as a double yields 0.1, where widening the float directly would bring
    // in the extra digits. The string copy supplies the terminator that to_chars does not write.
    out = std::strtod(std::string(text).c_str(), nullptr);
}

void WriteContext::WriteDouble(double v, OrderedJson& out) {
    if (!std::isfinite(v)) {
        NonFinite();
        out = 0;
        return;
    }
    // Whole values within the bound become integers, so 4.0 is written as 4. Negative zero stays a
    // double to keep its sign.
    if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0 && !(v == 0.0 && std::signbit(v))) {
        out = static_cast<std::int64_t>(v);
        return;
    }
    out = v;
}

std::optional<std::string> WriteContext::PathOf(const GameObject* g) const {
    if (!root || !g) return std::nullopt;
    if (g == root) return std::string(".");
    std::vector<const std::string*> names;
    // Climbs from the object to root, gathering names innermost first, then joins them in reverse:
    // B under A under root gathers B, A and gives "A/B". Reaching the top without meeting root
    // means the object lies outside it.
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        if (t->gameObject() == root) {
            std::string out;
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                if (!out.empty()) out += '/';
                out += **it;
            }
            return out;
        }
        names.push_back(&t->gameObject()->name());
    }
    return std::nullopt;
}

void CopyContext::Map(const Object* from, Object* to) {
    if (from && to) map_[Key(from->id())] = to;
}

// Null tells the reference copy that the target was not copied, and it then keeps the original
// reference.
Object* CopyContext::Find(ObjectId original) const {
    if (original.empty()) return nullptr;
    auto it = map_.find(Key(original));
    return it == map_.end() ? nullptr : it->second;
}

namespace detail {

bool ReadInteger(const OrderedJson& in, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // The library reports unsigned values as integers too, so they are split off and compared as
    // unsigned before the cast, where a huge one could otherwise turn negative.
    if (in.is_number_integer() && !in.is_number_unsigned()) {
        std::int64_t n = in.get<std::int64_t>();
        if (n < lo || n > hi) return false;
        out = n;
        return true;
    }
    if (in.is_number_unsigned()) {
        std::uint64_t u = in.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (in.is_number_float()) {
        double d = in.get<double>();
        // 3.0 is a whole number, so it fits; 3.5 does not.
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return false;
        // The largest int64 has no exact double and rounds up to 2 to the 63rd, so the test above
        // can let that value through. It must be refused before the cast, which is undefined for
        // values out of range.
        if (d >= 9223372036854775807.0 || d < -9223372036854775807.0) return false;
        out = static_cast<std::int64_t>(d);
        return out >= lo && out <= hi;
    }
    return false;
}

// Integers are accepted as well as fractions, so a float field may be given as 3; booleans and
// numeric text are not.
bool ReadNumber(const OrderedJson& in, double& out) {
    if (!in.is_number()) return false;
    out = in.get<double>();
    return true;
}

}  // namespace detail

}  // namespace engine
