#pragma once
// Switches on scene objects that start switched off; start-up uses it once the save is loaded.
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/json/Fields.h"

class ObjectActivator : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> obj;

    /// Sets every inactive object of `obj` to `enable`; active ones are left as they are.
    void EnableAll(bool enable);

    ENGINE_FIELDS(ObjectActivator, ENGINE_FIELD(obj))
    std::string_view typeName() const override { return "ObjectActivator"; }
};
