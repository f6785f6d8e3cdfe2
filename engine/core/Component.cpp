#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/registry/ComponentRegistry.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

bool Component::ReceiveMessage(std::string_view method, const Variant& arg) {
    ComponentRegistry* registry = ComponentRegistry::Current();
    return registry && registry->Invoke(*this, method, arg);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !gameObject()->isInert();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject* g = gameObject();
    if (!g || g->isInert() || !g->activeInHierarchy() || !awakeCalled_) return;
    if (on) {
        if (!live_ && !inAwake_) RunEnable();
    } else if (live_ || inAwake_) {
        // A behaviour that turns itself off in Awake still hears OnDisable once.
        RunDisable();
    }
}

void Behaviour::RunAwake() {
    if (awakeCalled_) return;
    awakeCalled_ = true;
    inAwake_ = true;
    const ObjectId self = id();
    Runtime::SafeCall("Awake", this, [this] { Awake(); });
    if (Runtime::Get().Lookup(self)) inAwake_ = false;  // Awake may have destroyed it at once
}

void Behaviour::RunEnable() {
    live_ = true;
    Runtime::Get().SetBehaviourLive(*this, true);
    Runtime::SafeCall("OnEnable", this, [this] { OnEnable(); });
}

void Behaviour::RunDisable() {
    live_ = false;
    Runtime::Get().SetBehaviourLive(*this, false);
    Runtime::SafeCall("OnDisable", this, [this] { OnDisable(); });
}

Behaviour::~Behaviour() {
    // The hook lists hold behaviours by address; one freed while still listed (only the runtime's
    // own teardown frees without OnDisable) must not stay in them.
    if (listed_ && Runtime::Exists()) Runtime::Get().UnlistBehaviour(*this);
}

void Behaviour::RunStart() {
    started_ = true;
    Runtime::Get().BehaviourStarted(*this);
    Runtime::SafeCall("Start", this, [this] { Start(); });
}

void Behaviour::RunDestroy() {
    if (destroyHookRan_ || !awakeCalled_) return;
    destroyHookRan_ = true;
    Runtime::SafeCall("OnDestroy", this, [this] { OnDestroy(); });
}

}  // namespace engine
