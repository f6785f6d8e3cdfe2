/*
 * Keeps a static list of the enabled environment effects and ties each one's life to the town's
 * pre-set-up event. OnEnable and OnDisable maintain the list that GetParticle searches, while
 * Start subscribes the handler that ends in destruction.
 */
#include "game/presentation/effects/BaseParticlesManipulator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/town/VillageController.h"

std::vector<engine::Ref<BaseParticlesManipulator>>& BaseParticlesManipulator::particles() {
    static std::vector<engine::Ref<BaseParticlesManipulator>> registry;
    // Runs once, on the first call. The reset empties the list but keeps the same vector, so
    // references handed out earlier stay valid.
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { particles().clear(); });
        return true;
    }();
    (void)registered;
    return registry;
}

BaseParticlesManipulator* BaseParticlesManipulator::GetParticle(ParticleType particleType) {
    for (auto& r : particles())
        if (BaseParticlesManipulator* p = r.get(); p && p->particleType == particleType) return p;
    return nullptr;
}

void BaseParticlesManipulator::OnEnable() {
    particles().emplace_back(this);
}

void BaseParticlesManipulator::OnDisable() {
    auto& list = particles();
    engine::Ref<BaseParticlesManipulator> self(this);
    // Dead references are dropped in the same pass as this effect's own entry.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r == self || !r; }),
               list.end());
}

void BaseParticlesManipulator::Start() {
    if (VillageController* village = CachedObject::VILLAGE()) {
        // Removing first keeps a single subscription even if the handler was already attached.
        village->OnPreSetupVillage.RemoveListener(this, &BaseParticlesManipulator::OnPreSetupVillage);
        village->OnPreSetupVillage.AddListener(this, &BaseParticlesManipulator::OnPreSetupVillage);
    }
}

void BaseParticlesManipulator::OnDestroy() {
    // Covers an effect destroyed before the event fired; the handler has already unsubscribed
    // otherwise.
    if (VillageController* village = CachedObject::VILLAGE())
        village->OnPreSetupVillage.RemoveListener(this, &BaseParticlesManipulator::OnPreSetupVillage);
}

void BaseParticlesManipulator::OnPreSetupVillage(VillageController& village) {
    village.OnPreSetupVillage.RemoveListener(this, &BaseParticlesManipulator::OnPreSetupVillage);
    if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
}
