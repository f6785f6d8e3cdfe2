/*
 * Runs scene effects through the component's enabled flag, which doubles as the in-use mark. Spawn
 * sets the flag, OnEnable plays the system and starts a timer, and the timer clears the flag so
 * that OnDisable stops the system and the effect is free again.
 */
#include "game/presentation/effects/EffectController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

std::vector<engine::Ref<EffectController>>& EffectController::particles() {
    static std::vector<engine::Ref<EffectController>> registry;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { particles().clear(); });
        return true;
    }();
    (void)registered;
    return registry;
}

EffectController* EffectController::Spawn(const std::string& type, engine::Vector3 pos, bool isFixedPos) {
    for (auto& r : particles()) {
        EffectController* e = r.get();
        if (!e || e->enabled() || e->type != type) continue;
        e->setEnabled(true);
        // Moved after enabling, so this position wins over the height reset in OnEnable when the
        // system sits on this same object. Without isFixedPos, (250, 100, 0) becomes (2.5, 1, 0).
        if (!e->isStatic) e->transform()->setLocalPosition(isFixedPos ? pos : pos / 100.0f);
        return e;
    }
    return nullptr;
}

void EffectController::Awake() {
    particles().emplace_back(this);
    setEnabled(false);
}

void EffectController::OnEnable() {
    engine::ParticleSystem* ps = particleSys.get();
    if (!ps) return;
    engine::GameObject* go = ps->gameObject();
    go->SetActive(true);
    engine::Vector3 p = go->transform()->localPosition();
    go->transform()->setLocalPosition({p.x, 0.0f, p.z});
    ps->Play(true);
    switchOff.Kill();
    engine::Ref<EffectController> self(this);
    switchOff = engine::Tweens::DelayedCall(
        this, ps->duration(),
        [self] {
            if (EffectController* e = self.get()) e->setEnabled(false);
        },
        true);
}

void EffectController::OnDisable() {
    switchOff.Kill();
    engine::ParticleSystem* ps = particleSys.get();
    if (!ps) return;
    if (ps->IsAlive(true)) ps->Stop(true);
    // Deactivating its own object would take this component down too, and Spawn only sets the
    // enabled flag, so it could not bring the effect back.
    if (ps->gameObject() != gameObject()) ps->gameObject()->SetActive(false);
}

void EffectController::OnDestroy() {
    particles().clear();
}
