#pragma once
// How one field value is written, read and copied. Reading never throws: a value of the wrong
// JSON type records one error naming the field (its path, e.g. "inventory[2].count") and stops
// the read. An integer number is a valid float; floats are written in their shortest round-trip
// form, NaN and infinity as 0 with one log line per write. Ref values are paths inside the
// template being read or written; in a deep copy they are remapped into the copy when they point
// inside the copied tree and kept as they are when they point outside it.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Variant.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

/// The field path of the value being handled, for error and log lines.
class FieldPath {
  public:
    void Push(std::string_view name);
    void PushIndex(std::size_t index);
    void Pop() {
        if (!marks_.empty()) {
            text_.resize(marks_.back());
            marks_.pop_back();
        }
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::vector<std::size_t> marks_;
};

/// Pushes a field name (or list index) for the lifetime of the scope.
class FieldScope {
  public:
    FieldScope(FieldPath& p, std::string_view name) : p_(p) { p_.Push(name); }
    FieldScope(FieldPath& p, std::size_t index) : p_(p) { p_.PushIndex(index); }
    ~FieldScope() { p_.Pop(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

  private:
    FieldPath& p_;
};

class ReadContext {
  public:
    FieldPath path;
    /// The template root that reference paths resolve against; null outside templates.
    GameObject* root = nullptr;

    bool ok() const { return error_.empty(); }
    /// The first error, naming the field.
    const std::string& error() const { return error_; }
    /// Records a type mismatch at the current field; returns false.
    bool Mismatch(std::string_view expected, const OrderedJson& found);
    /// Records another failure at the current field; returns false.
    bool Fail(std::string_view what);
    /// Guards nesting depth (recursive record types meet hostile input); false when too deep.
    bool Enter();
    void Leave() { --depth_; }
    /// The object at a reference path ("." is the root, "A/B" a descendant), or null (logged).
    GameObject* ResolvePath(const std::string& refPath);

  private:
    std::string error_;
    int depth_ = 0;
};

class WriteContext {
  public:
    FieldPath path;
    /// The tree that references are written relative to; null writes every reference as null.
    const GameObject* root = nullptr;
    /// Writes a float in its shortest round-trip form (NaN and infinity as 0, logged once).
    void WriteFloat(float v, OrderedJson& out);
    void WriteDouble(double v, OrderedJson& out);
    /// The path of an object inside root, or nullopt when it is outside (or there is no root).
    std::optional<std::string> PathOf(const GameObject* g) const;

  private:
    void NonFinite();
    bool nonFiniteLogged_ = false;
};

class CopyContext {
  public:
    /// Records that `from` (in the original) became `to` (in the copy).
    void Map(const Object* from, Object* to);
    /// The copy of an original object, or null when it is outside the copied tree.
    Object* Find(ObjectId original) const;

  private:
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.slot) << 32) | id.generation; }
    std::unordered_map<std::uint64_t, Object*> map_;
};

namespace detail {
/// Reads an integer in [lo, hi]; a float with an integral value is accepted too.
bool ReadInteger(const OrderedJson& in, std::int64_t lo, std::int64_t hi, std::int64_t& out);
bool ReadNumber(const OrderedJson& in, double& out);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
concept HasFields = requires {
    T::Fields();
};

template <class V>
bool ReadFloatTriple(V& v, const OrderedJson& in, ReadContext& ctx, std::initializer_list<float V::*> members,
                     std::initializer_list<const char*> names);
}  // namespace detail

/// The codec of one value type; specialise it to support another type.
template <class T>
struct FieldCodec {
    static void Write(const T& v, OrderedJson& out, WriteContext& ctx);
    static bool Read(T& v, const OrderedJson& in, ReadContext& ctx);
    static void Copy(T& dst, const T& src, CopyContext& ctx);
};

// ---------------------------------------------------------------- implementation

namespace detail {

template <class V>
bool ReadFloatTriple(V& v, const OrderedJson& in, ReadContext& ctx, std::initializer_list<float V::*> members,
                     std::initializer_list<const char*> names) {
    if (in.is_null()) return true;
    if (!in.is_object()) return ctx.Mismatch("an object", in);
    auto name = names.begin();
    for (float V::*m : members) {
        auto it = in.find(*name);
        if (it != in.end()) {
            FieldScope scope(ctx.path, *name);
            double d = 0;
            if (!ReadNumber(*it, d)) return ctx.Mismatch("a number", *it);
            v.*m = static_cast<float>(d);
        }
        ++name;
    }
    return true;
}

template <class T>
Object* PickTarget(GameObject* g) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return g;
    } else {
        return g->GetComponent<T>();
    }
}

}  // namespace detail

template <class T>
void FieldCodec<T>::Write(const T& v, OrderedJson& out, WriteContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        out = v;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<std::int64_t>(v);
        else
            out = static_cast<std::uint64_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        ctx.WriteFloat(v, out);
    } else if constexpr (std::is_same_v<T, double>) {
        ctx.WriteDouble(v, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = v;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        out = OrderedJson::object();
        ctx.WriteFloat(v.x, out["x"]);
        ctx.WriteFloat(v.y, out["y"]);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        out = OrderedJson::object();
        ctx.WriteFloat(v.x, out["x"]);
        ctx.WriteFloat(v.y, out["y"]);
        ctx.WriteFloat(v.z, out["z"]);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = OrderedJson::object();
        ctx.WriteFloat(v.r, out["r"]);
        ctx.WriteFloat(v.g, out["g"]);
        ctx.WriteFloat(v.b, out["b"]);
        ctx.WriteFloat(v.a, out["a"]);
    } else if constexpr (std::is_same_v<T, Rect>) {
        out = OrderedJson::object();
        ctx.WriteFloat(v.x, out["x"]);
        ctx.WriteFloat(v.y, out["y"]);
        ctx.WriteFloat(v.width, out["width"]);
        ctx.WriteFloat(v.height, out["height"]);
    } else if constexpr (std::is_same_v<T, Variant>) {
        if (auto* b = std::get_if<bool>(&v))
            out = *b;
        else if (auto* i = std::get_if<int>(&v))
            out = *i;
        else if (auto* f = std::get_if<float>(&v))
            ctx.WriteFloat(*f, out);
        else if (auto* s = std::get_if<std::string>(&v))
            out = *s;
        else
            out = nullptr;
    } else if constexpr (detail::HasFields<T>) {
        T::Fields().Write(v, out, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        out = OrderedJson::array();
        for (std::size_t i = 0; i < v.size(); ++i) {
            FieldScope scope(ctx.path, i);
            OrderedJson item;
            if constexpr (std::is_same_v<typename T::value_type, bool>)
                item = static_cast<bool>(v[i]);
            else
                FieldCodec<typename T::value_type>::Write(v[i], item, ctx);
            out.push_back(std::move(item));
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        // None is written in its empty form: a record of defaults, an empty list or text.
        using E = typename T::element_type;
        if (v) {
            FieldCodec<E>::Write(*v, out, ctx);
        } else {
            E empty{};
            FieldCodec<E>::Write(empty, out, ctx);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (v)
            FieldCodec<typename T::value_type>::Write(*v, out, ctx);
        else
            out = nullptr;
    } else if constexpr (detail::IsRef<T>::value) {
        Object* target = v.get();
        const GameObject* g = nullptr;
        if (auto* go = dynamic_cast<GameObject*>(target))
            g = go;
        else if (auto* c = dynamic_cast<Component*>(target))
            g = c->gameObject();
        auto p = g ? ctx.PathOf(g) : std::nullopt;
        if (p)
            out = *p;
        else
            out = nullptr;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no FieldCodec");
    }
}

template <class T>
bool FieldCodec<T>::Read(T& v, const OrderedJson& in, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return ctx.Mismatch("true or false", in);
        v = in.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using U = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
        using I = typename U::type;
        constexpr std::int64_t lo = static_cast<std::int64_t>(std::numeric_limits<I>::min());
        constexpr std::int64_t hi = (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t))
                                        ? std::numeric_limits<std::int64_t>::max()
                                        : static_cast<std::int64_t>(std::numeric_limits<I>::max());
        std::int64_t n = 0;
        if (!detail::ReadInteger(in, lo, hi, n)) return ctx.Mismatch("an integer in range", in);
        v = static_cast<T>(static_cast<I>(n));
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!detail::ReadNumber(in, d)) return ctx.Mismatch("a number", in);
        v = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (in.is_null()) {
            v.clear();
            return true;
        }
        if (!in.is_string()) return ctx.Mismatch("a text", in);
        v = in.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::ReadFloatTriple<Vector2>(v, in, ctx, {&Vector2::x, &Vector2::y}, {"x", "y"});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::ReadFloatTriple<Vector3>(v, in, ctx, {&Vector3::x, &Vector3::y, &Vector3::z},
                                                {"x", "y", "z"});
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ReadFloatTriple<Color>(v, in, ctx, {&Color::r, &Color::g, &Color::b, &Color::a},
                                              {"r", "g", "b", "a"});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return detail::ReadFloatTriple<Rect>(v, in, ctx, {&Rect::x, &Rect::y, &Rect::width, &Rect::height},
                                             {"x", "y", "width", "height"});
    } else if constexpr (std::is_same_v<T, Variant>) {
        // A handler's fixed argument: none, a flag, a whole number, a fraction or a text.
        std::int64_t n = 0;
        if (in.is_null())
            v = std::monostate{};
        else if (in.is_boolean())
            v = in.get<bool>();
        else if ((in.is_number_integer() || in.is_number_unsigned()) &&
                 detail::ReadInteger(in, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
            v = static_cast<int>(n);
        else if (in.is_number())
            v = in.get<float>();
        else if (in.is_string())
            v = in.get<std::string>();
        else
            return ctx.Mismatch("null, a flag, a number or a text", in);
        return true;
    } else if constexpr (detail::HasFields<T>) {
        return T::Fields().Read(v, in, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        // A list is replaced, not merged: its elements start from their defaults.
        using E = typename T::value_type;
        if (in.is_null()) {
            v.clear();
            return true;
        }
        if (!in.is_array()) return ctx.Mismatch("a list", in);
        if (!ctx.Enter()) return false;
        T fresh;
        fresh.reserve(in.size());
        bool ok = true;
        for (std::size_t i = 0; i < in.size() && ok; ++i) {
            FieldScope scope(ctx.path, i);
            E item{};
            ok = FieldCodec<E>::Read(item, in[i], ctx);
            fresh.push_back(std::move(item));
        }
        ctx.Leave();
        if (ok) v = std::move(fresh);
        return ok;
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        // Read into the record that is there, so every holder sees the change.
        using E = typename T::element_type;
        if (!v) v = std::make_shared<E>();
        return FieldCodec<E>::Read(*v, in, ctx);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (in.is_null()) {
            v.reset();
            return true;
        }
        typename T::value_type item = v ? *v : typename T::value_type{};
        if (!FieldCodec<typename T::value_type>::Read(item, in, ctx)) return false;
        v = std::move(item);
        return true;
    } else if constexpr (detail::IsRef<T>::value) {
        using E = std::remove_cvref_t<decltype(*v.get())>;
        if (in.is_null()) {
            v.reset();
            return true;
        }
        if (!in.is_string()) return ctx.Mismatch("a reference path", in);
        GameObject* g = ctx.ResolvePath(in.get_ref<const std::string&>());
        Object* target = g ? detail::PickTarget<E>(g) : nullptr;
        v = Ref<E>(target ? dynamic_cast<E*>(target) : nullptr);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "this field type has no FieldCodec");
        return false;
    }
}

template <class T>
void FieldCodec<T>::Copy(T& dst, const T& src, CopyContext& ctx) {
    if constexpr (detail::HasFields<T>) {
        T::Fields().Copy(dst, src, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename T::value_type;
        if constexpr (std::is_same_v<E, bool>) {
            dst = src;
        } else {
            dst.clear();
            dst.resize(src.size());
            for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<E>::Copy(dst[i], src[i], ctx);
        }
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        // A deep copy owns its records: the copy gets its own.
        using E = typename T::element_type;
        if (!src) {
            dst.reset();
        } else {
            dst = std::make_shared<E>();
            FieldCodec<E>::Copy(*dst, *src, ctx);
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        if (!src) {
            dst.reset();
        } else {
            dst.emplace();
            FieldCodec<typename T::value_type>::Copy(*dst, *src, ctx);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        using E = std::remove_cvref_t<decltype(*src.get())>;
        Object* mapped = ctx.Find(src.id());
        dst = mapped ? Ref<E>(dynamic_cast<E*>(mapped)) : src;
    } else {
        dst = src;
    }
}

}  // namespace engine
