#include "engine/registry/ComponentRegistry.h"

namespace engine {

namespace detail {

void LogArgumentMismatch(std::string_view type, std::string_view method, const Variant& arg) {
    static constexpr const char* kinds[] = {"no argument", "a flag", "a whole number", "a number", "a text"};
    Log::Warningf("{}.{} cannot take {}; call ignored", type, method, kinds[arg.index()]);
}

}  // namespace detail

ComponentRegistry* ComponentRegistry::Current() {
    return Runtime::Exists() ? Runtime::Get().GetService<ComponentRegistry>() : nullptr;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type) {
    // Registering again replaces the entry, so a restart's Register...() calls are harmless.
    if (ComponentType* old = Find(type)) {
        byName_.erase(old->name);
        *old = ComponentType{};
        old->name = std::move(name);
        old->type = type;
        byName_[old->name] = old;
        return *old;
    }
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = type;
    ComponentType* raw = t.get();
    types_.push_back(std::move(t));
    if (auto it = byName_.find(raw->name); it != byName_.end())
        Log::Warningf("Component type name '{}' registered twice; the later one wins", raw->name);
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

bool ComponentRegistry::IsA(const ComponentType& type, std::string_view name) const {
    const ComponentType* t = &type;
    for (int guard = 0; t && guard < 64; ++guard) {
        if (t->name == name) return true;
        t = t->baseName.empty() ? nullptr : Find(t->baseName);
    }
    return false;
}

bool ComponentRegistry::Invoke(Component& c, std::string_view method, const Variant& arg) const {
    const ComponentType* t = TypeOf(c);
    std::string key(method);
    for (int guard = 0; t && guard < 64; ++guard) {
        auto it = t->methods.find(key);
        if (it != t->methods.end()) {
            it->second(c, arg);
            return true;
        }
        t = t->baseName.empty() ? nullptr : Find(t->baseName);
    }
    return false;
}

const FieldSet<Transform>& ComponentRegistry::TransformFields() {
    static const FieldSet<Transform> fields =
        FieldSet<Transform>()
            .AddProperty("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
            .AddProperty("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
            .AddProperty("localScale", &Transform::localScale, &Transform::setLocalScale);
    return fields;
}

}  // namespace engine
