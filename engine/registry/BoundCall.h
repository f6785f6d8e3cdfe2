#pragma once
// A handler bound in a template, as an editor would store it: an object (by path inside the
// template, remapped into each copy), a registered component type on it, a method name and an
// optional fixed argument. A button's click holds a list of them and invokes each in turn.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Variant.h"
#include "engine/json/Fields.h"

namespace engine {

struct BoundCall {
    Ref<GameObject> target;
    std::string component;  // registered type name; a derived registered type answers too
    std::string method;
    Variant argument;  // none when the handler takes no fixed argument

    /// Calls the method on the first matching component of the target; false (logged) when the
    /// target is gone or has no such component or method.
    bool Invoke() const;

    ENGINE_FIELDS(BoundCall,
                  ENGINE_FIELD(target) ENGINE_FIELD(component) ENGINE_FIELD(method) ENGINE_FIELD(argument))
};

}  // namespace engine
