#include "engine/registry/BoundCall.h"

#include "engine/core/Log.h"
#include "engine/registry/ComponentRegistry.h"

namespace engine {

bool BoundCall::Invoke() const {
    GameObject* g = target.get();
    if (!g) {
        Log::Warningf("Bound handler {}.{} has no target object; not called", component, method);
        return false;
    }
    ComponentRegistry* registry = ComponentRegistry::Current();
    if (!registry) return false;
    // Hooks may change the component list; hold the chosen one by handle.
    Ref<Component> chosen;
    for (Component* c : g->components()) {
        const ComponentType* t = registry->TypeOf(*c);
        if (t && registry->IsA(*t, component)) {
            chosen = Ref<Component>(c);
            break;
        }
    }
    if (!chosen) {
        Log::Warningf("Bound handler: '{}' has no {} component; {} not called", g->name(), component, method);
        return false;
    }
    bool found = false;
    Runtime::SafeCall("bound handler", chosen.get(),
                      [&] { found = registry->Invoke(*chosen.get(), method, argument); });
    if (!found) Log::Warningf("Bound handler: {} has no registered method {}", component, method);
    return found;
}

}  // namespace engine
