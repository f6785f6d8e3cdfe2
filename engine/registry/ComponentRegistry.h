#pragma once
// The component registry: registered type names to factories, declared fields and callable
// methods. Templates name component types by these names, Instantiate copies components through
// the factories and fields, and messages sent by name (SendMessage, handlers bound in templates)
// reach the registered methods. The registry belongs to the runtime; each library fills it from
// an explicit Register...() function (the linker would drop self-registering statics), called by
// Boot for the engine and by the app and the tests for the game.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Variant.h"
#include "engine/json/Fields.h"

namespace engine {

/// A registered method: called with the message's argument (none when there is none).
using ComponentMethod = std::function<void(Component&, const Variant&)>;

/// What the registry knows of one component type.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    /// The registered base type's name (methods are looked up there too); empty when none.
    std::string baseName;
    /// Makes a new component (null for abstract types and for transforms).
    std::function<std::unique_ptr<Component>()> create;
    /// For transform types: makes an object with this kind of transform (inert under an inert parent).
    std::function<GameObject*(std::string name, GameObject* parent, bool inert)> createObject;
    std::function<bool(Component&, const OrderedJson&, ReadContext&)> readFields;
    std::function<void(const Component&, OrderedJson&, WriteContext&)> writeFields;
    std::function<void(Component& dst, const Component& src, CopyContext&)> copyFields;
    std::unordered_map<std::string, ComponentMethod> methods;
    bool isTransform() const { return static_cast<bool>(createObject); }
};

namespace detail {
/// Converts a message argument to a method's parameter type; false when it does not fit.
template <class A>
bool ConvertArgument(const Variant& v, A& out) {
    if constexpr (std::is_same_v<A, Variant>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
        return false;
    } else if constexpr (std::is_same_v<A, int>) {
        if (auto* i = std::get_if<int>(&v)) return out = *i, true;
        return false;
    } else if constexpr (std::is_same_v<A, float>) {
        if (auto* f = std::get_if<float>(&v)) return out = *f, true;
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
        return false;
    } else {
        static_assert(sizeof(A) == 0, "method parameters are bool, int, float, std::string or Variant");
        return false;
    }
}
void LogArgumentMismatch(std::string_view type, std::string_view method, const Variant& arg);
}  // namespace detail

/// Declares a registered type's methods (and base) after Register.
template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& t) : t_(t) {}

    /// Names a registered base type whose methods this type also answers.
    ComponentTypeBuilder& Base(std::string baseName) {
        t_.baseName = std::move(baseName);
        return *this;
    }
    /// A callable method with no parameter or one (bool, int, float, std::string or Variant).
    template <class B, class R, class... A>
    ComponentTypeBuilder& Method(std::string name, R (B::*fn)(A...)) {
        static_assert(std::is_base_of_v<B, T> && sizeof...(A) <= 1,
                      "a method of T with at most one parameter");
        t_.methods[name] = Wrap<A...>(name, [fn](T& self, auto&&... a) { (self.*fn)(a...); });
        return *this;
    }
    template <class B, class R, class... A>
    ComponentTypeBuilder& Method(std::string name, R (B::*fn)(A...) const) {
        static_assert(std::is_base_of_v<B, T> && sizeof...(A) <= 1,
                      "a method of T with at most one parameter");
        t_.methods[name] = Wrap<A...>(name, [fn](T& self, auto&&... a) { (self.*fn)(a...); });
        return *this;
    }
    /// A callable written as a function of the component and the argument.
    ComponentTypeBuilder& Method(std::string name, std::function<void(T&, const Variant&)> fn) {
        t_.methods[name] = [fn = std::move(fn)](Component& c, const Variant& arg) {
            fn(static_cast<T&>(c), arg);
        };
        return *this;
    }

  private:
    template <class... A, class F>
    ComponentMethod Wrap(const std::string& name, F call) {
        if constexpr (sizeof...(A) == 0)
            return [call](Component& c, const Variant&) { call(static_cast<T&>(c)); };
        else
            return WrapOne<std::remove_cvref_t<A>...>(name, call);
    }
    template <class P, class F>
    ComponentMethod WrapOne(const std::string& name, F call) {
        return [call, typeName = t_.name, name](Component& c, const Variant& arg) {
            P value{};
            if (!detail::ConvertArgument(arg, value)) {
                detail::LogArgumentMismatch(typeName, name, arg);
                return;
            }
            call(static_cast<T&>(c), value);
        };
    }
    ComponentType& t_;
};

class ComponentRegistry final : public Service {
  public:
    /// The runtime's registry, or null when there is no runtime.
    static ComponentRegistry* Current();

    /// Registers a component type; T's Fields() (when it has one) are its fields.
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                      "transforms register with RegisterTransform");
        ComponentType& t = Add(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] {
                auto* c = new T();
                detail::MarkFrameHooks(c);
                return std::unique_ptr<Component>(c);
            };
        if constexpr (detail::HasFields<T>) SetFields(t, T::Fields());  // may be a base class's list
        return ComponentTypeBuilder<T>(t);
    }
    /// Registers a component type with an explicit field list (for types that cannot hold one).
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name, const FieldSet<T>& fields) {
        auto b = Register<T>(std::move(name));
        SetFields<T>(*Find(typeid(T)), fields);
        return b;
    }
    /// Registers a transform type: templates name it as their object's "transform" type.
    template <class T>
    ComponentTypeBuilder<T> RegisterTransform(std::string name, const FieldSet<T>& fields) {
        static_assert(std::is_base_of_v<Transform, T>);
        ComponentType& t = Add(std::move(name), typeid(T));
        t.createObject = [](std::string objName, GameObject* parent, bool inert) {
            return MakeObjectWith<T>(std::move(objName), parent, inert);
        };
        SetFields<T>(t, fields);
        return ComponentTypeBuilder<T>(t);
    }

    /// The type registered under a name, or null.
    const ComponentType* Find(std::string_view name) const;
    /// The type registered for a C++ type, or null.
    const ComponentType* Find(std::type_index type) const;
    ComponentType* Find(std::type_index type);
    /// The registered type of a component's dynamic type, or null.
    const ComponentType* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    /// True when `type` is `name` or derives from it through registered bases.
    bool IsA(const ComponentType& type, std::string_view name) const;

    /// Calls a registered method on a component (its type's, then its bases'); false when none.
    bool Invoke(Component& c, std::string_view method, const Variant& arg) const;

    /// The fields of the plain Transform, for transform types that extend it.
    static const FieldSet<Transform>& TransformFields();

  private:
    ComponentType& Add(std::string name, std::type_index type);
    template <class T>
    static void SetFields(ComponentType& t, const FieldSet<T>& fields) {
        const FieldSet<T>* f = &fields;  // field sets are statics that outlive the registry
        t.readFields = [f](Component& c, const OrderedJson& j, ReadContext& ctx) {
            return f->Read(static_cast<T&>(c), j, ctx);
        };
        t.writeFields = [f](const Component& c, OrderedJson& j, WriteContext& ctx) {
            f->Write(static_cast<const T&>(c), j, ctx);
        };
        t.copyFields = [f](Component& dst, const Component& src, CopyContext& ctx) {
            f->Copy(static_cast<T&>(dst), static_cast<const T&>(src), ctx);
        };
    }
    template <class T>
    static GameObject* MakeObjectWith(std::string name, GameObject* parent, bool inert) {
        if (!inert || parent) return GameObject::CreateWith<T>(std::move(name), parent);
        // Core makes inert roots with a plain transform only; an inert parent makes any child inert,
        // so build under a short-lived inert holder and lift the object out.
        GameObject* holder = GameObject::CreateInert("(template holder)");
        GameObject* g = GameObject::CreateWith<T>(std::move(name), holder);
        g->transform()->SetParent(nullptr, false);
        Object::DestroyImmediate(holder);
        return g;
    }

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

/// Registers the engine's own component types (called by Boot).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
