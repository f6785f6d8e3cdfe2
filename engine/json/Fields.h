#pragma once
// Field declarations. A record or component lists its fields once: name, member, and whether the
// field is persisted; the default is whatever the member initialiser gives. The one list drives
// JSON reading and writing (engine/json/Json.h), the template loader and Instantiate's deep copy,
// so a field can never be saved under one name and copied under another.
//
//     struct LevelSave {
//         std::string name;
//         int stars = 0;
//         float bestTime = -1.0f;
//         int cachedRank = 0;  // rebuilt on load
//         ENGINE_FIELDS(LevelSave,
//             ENGINE_FIELD(name)
//             ENGINE_FIELD(stars)
//             ENGINE_FIELD(bestTime)
//             ENGINE_FIELD_TRANSIENT(cachedRank))
//     };
//
// A derived type lists its base first with ENGINE_FIELDS_BASE(Base). The list may also be defined
// out of line: ENGINE_FIELDS_DECLARE(Type) in the class, ENGINE_FIELDS_DEFINE(Type, ...) in the .cpp
// (useful when a Ref field's target type is only complete there).
//
// Supported member types: bool, integers, enums (as numbers), float, double, std::string, Vector2,
// Vector3, Color, Rect, declared records, std::vector of any of these, std::shared_ptr<T> (none is
// written in T's empty form), std::optional<T> (none is null), and Ref<GameObject> / Ref<component>
// (a path inside the template). Asset references are plain strings holding a bundle key. Another
// type can be supported by specialising engine::FieldCodec<T> (engine/json/FieldCodec.h).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/FieldCodec.h"

namespace engine {

/// Field flags: a transient field is neither written, read nor copied.
enum FieldFlags : unsigned { kPersisted = 0u, kNotPersisted = 1u };

/// One declared field of C, type-erased over the member's type.
template <class C>
class FieldOf {
  public:
    FieldOf(std::string name, unsigned flags) : name_(std::move(name)), flags_(flags) {}
    virtual ~FieldOf() = default;
    const std::string& name() const { return name_; }
    bool persisted() const { return (flags_ & kNotPersisted) == 0; }

    /// Writes the member's value into `out`.
    virtual void Write(const C& obj, OrderedJson& out, WriteContext& ctx) const = 0;
    /// Reads `in` into the member; false (error in ctx) on a type mismatch.
    virtual bool Read(C& obj, const OrderedJson& in, ReadContext& ctx) const = 0;
    /// Copies the member from src to dst, remapping references through ctx.
    virtual void Copy(C& dst, const C& src, CopyContext& ctx) const = 0;

  private:
    std::string name_;
    unsigned flags_;
};

namespace detail {

template <class C, class B, class M>
class MemberField final : public FieldOf<C> {
  public:
    MemberField(std::string name, M B::*member, unsigned flags)
        : FieldOf<C>(std::move(name), flags), member_(member) {}
    void Write(const C& obj, OrderedJson& out, WriteContext& ctx) const override {
        FieldCodec<M>::Write(obj.*member_, out, ctx);
    }
    bool Read(C& obj, const OrderedJson& in, ReadContext& ctx) const override {
        return FieldCodec<M>::Read(obj.*member_, in, ctx);
    }
    void Copy(C& dst, const C& src, CopyContext& ctx) const override {
        FieldCodec<M>::Copy(dst.*member_, src.*member_, ctx);
    }

  private:
    M B::*member_;
};

// A value reached through a getter and a setter (for types that keep their members private).
template <class C, class V, class G, class S>
class PropertyField final : public FieldOf<C> {
  public:
    PropertyField(std::string name, G getter, S setter, unsigned flags)
        : FieldOf<C>(std::move(name), flags), get_(getter), set_(setter) {}
    void Write(const C& obj, OrderedJson& out, WriteContext& ctx) const override {
        FieldCodec<V>::Write((obj.*get_)(), out, ctx);
    }
    bool Read(C& obj, const OrderedJson& in, ReadContext& ctx) const override {
        V v = (obj.*get_)();
        if (!FieldCodec<V>::Read(v, in, ctx)) return false;
        (obj.*set_)(std::move(v));
        return true;
    }
    void Copy(C& dst, const C& src, CopyContext& ctx) const override {
        V v{};
        FieldCodec<V>::Copy(v, (src.*get_)(), ctx);
        (dst.*set_)(std::move(v));
    }

  private:
    G get_;
    S set_;
};

// A base class's field seen through the derived type.
template <class C, class B>
class BaseField final : public FieldOf<C> {
  public:
    explicit BaseField(std::shared_ptr<const FieldOf<B>> base)
        : FieldOf<C>(base->name(), base->persisted() ? kPersisted : kNotPersisted), base_(std::move(base)) {}
    void Write(const C& obj, OrderedJson& out, WriteContext& ctx) const override {
        base_->Write(static_cast<const B&>(obj), out, ctx);
    }
    bool Read(C& obj, const OrderedJson& in, ReadContext& ctx) const override {
        return base_->Read(static_cast<B&>(obj), in, ctx);
    }
    void Copy(C& dst, const C& src, CopyContext& ctx) const override {
        base_->Copy(static_cast<B&>(dst), static_cast<const B&>(src), ctx);
    }

  private:
    std::shared_ptr<const FieldOf<B>> base_;
};

}  // namespace detail

/// The declared fields of C, in declaration order.
template <class C>
class FieldSet {
  public:
    using FieldPtr = std::shared_ptr<const FieldOf<C>>;

    /// Declares a field (a member of C or of one of its bases).
    template <class B, class M>
    FieldSet& Add(std::string name, M B::*member, unsigned flags = kPersisted) {
        static_assert(std::is_base_of_v<B, C>, "the member must belong to the type or a base of it");
        fields_.push_back(std::make_shared<detail::MemberField<C, B, M>>(std::move(name), member, flags));
        return *this;
    }
    /// Declares a field reached through a getter and a setter.
    template <class B, class R, class A>
    FieldSet& AddProperty(std::string name, R (B::*getter)() const, void (B::*setter)(A),
                          unsigned flags = kPersisted) {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::remove_cvref_t<R>;
        fields_.push_back(std::make_shared<detail::PropertyField<C, V, R (B::*)() const, void (B::*)(A)>>(
            std::move(name), getter, setter, flags));
        return *this;
    }
    /// Takes every field of a base class, in its order.
    template <class B>
    FieldSet& Include(const FieldSet<B>& base) {
        static_assert(std::is_base_of_v<B, C>, "Include takes a base class's fields");
        for (const auto& f : base.all()) fields_.push_back(std::make_shared<detail::BaseField<C, B>>(f));
        return *this;
    }

    const std::vector<FieldPtr>& all() const { return fields_; }
    /// The field of that name, or nullptr.
    const FieldOf<C>* Find(std::string_view name) const {
        for (const auto& f : fields_)
            if (f->name() == name) return f.get();
        return nullptr;
    }

    /// Writes every persisted field into a JSON object, in declaration order.
    void Write(const C& obj, OrderedJson& out, WriteContext& ctx) const {
        out = OrderedJson::object();
        for (const auto& f : fields_) {
            if (!f->persisted()) continue;
            FieldScope scope(ctx.path, f->name());
            f->Write(obj, out[f->name()], ctx);
        }
    }
    /// Reads the members present in a JSON object over obj; absent ones keep their values,
    /// unknown ones are ignored. null reads as an object with no members.
    bool Read(C& obj, const OrderedJson& in, ReadContext& ctx) const {
        if (in.is_null()) return true;
        if (!in.is_object()) return ctx.Mismatch("an object", in);
        if (!ctx.Enter()) return false;
        bool ok = true;
        for (const auto& f : fields_) {
            if (!f->persisted()) continue;
            auto it = in.find(f->name());
            if (it == in.end()) continue;
            FieldScope scope(ctx.path, f->name());
            if (!f->Read(obj, *it, ctx)) {
                ok = false;
                break;
            }
        }
        ctx.Leave();
        return ok;
    }
    /// Copies every persisted field.
    void Copy(C& dst, const C& src, CopyContext& ctx) const {
        for (const auto& f : fields_)
            if (f->persisted()) f->Copy(dst, src, ctx);
    }

  private:
    std::vector<FieldPtr> fields_;
};

}  // namespace engine

/// Declares the fields of Type inline in its class body; the arguments are ENGINE_FIELD... entries
/// written one after another without commas.
#define ENGINE_FIELDS(Type, ...)                                                                \
    static const ::engine::FieldSet<Type>& Fields() {                                           \
        using FieldsSelf [[maybe_unused]] = Type;                                               \
        static const ::engine::FieldSet<Type> fields_ = ::engine::FieldSet<Type>() __VA_ARGS__; \
        return fields_;                                                                         \
    }
/// Declares Fields() in the class; define it with ENGINE_FIELDS_DEFINE in the source file.
#define ENGINE_FIELDS_DECLARE(Type) static const ::engine::FieldSet<Type>& Fields()
/// Defines an out-of-line Fields() declared with ENGINE_FIELDS_DECLARE.
#define ENGINE_FIELDS_DEFINE(Type, ...)                                                         \
    const ::engine::FieldSet<Type>& Type::Fields() {                                            \
        using FieldsSelf [[maybe_unused]] = Type;                                               \
        static const ::engine::FieldSet<Type> fields_ = ::engine::FieldSet<Type>() __VA_ARGS__; \
        return fields_;                                                                         \
    }
/// A persisted field named as its member.
#define ENGINE_FIELD(member) .Add(#member, &FieldsSelf::member)
/// A persisted field under another name.
#define ENGINE_FIELD_NAMED(name, member) .Add(name, &FieldsSelf::member)
/// A declared field that is never written, read or copied.
#define ENGINE_FIELD_TRANSIENT(member) .Add(#member, &FieldsSelf::member, ::engine::kNotPersisted)
/// A persisted field reached through a getter and a setter.
#define ENGINE_PROPERTY(name, getter, setter) .AddProperty(name, &FieldsSelf::getter, &FieldsSelf::setter)
/// The base class's fields, first.
#define ENGINE_FIELDS_BASE(Base) .Include(Base::Fields())
