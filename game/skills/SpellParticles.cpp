/*
 * Turns the end of a spell into a short particle burst. The listener hears the effect's done
 * event, takes a copy of the prefab from the current pool and plays it; the copy colours its
 * systems, starts them and arranges its own return to the pool. A copy also listens to the village
 * from its start until it is destroyed, and destroys itself when the village announces its setup.
 */
#include "game/skills/SpellParticles.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Yielders.h"
#include "game/skills/SpellEffect.h"
#include "game/town/VillageController.h"

const std::vector<engine::Ref<engine::ParticleSystem>>& SpellParticles::ParticleSystems() {
    // A flag rather than an empty list marks the search as done, so an object without particle
    // systems is not searched again.
    if (!gathered_) {
        gathered_ = true;
        for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>(true))
            particleSystems.emplace_back(ps);
    }
    return particleSystems;
}

void SpellParticles::Start() {
    if (VillageController* village = CachedObject::VILLAGE()) {
        village->OnPreSetupVillage.RemoveListener(this, &SpellParticles::OnPreSetupVillage);
        village->OnPreSetupVillage.AddListener(this, &SpellParticles::OnPreSetupVillage);
    }
}

void SpellParticles::OnDestroy() {
    if (VillageController* village = CachedObject::VILLAGE())
        village->OnPreSetupVillage.RemoveListener(this, &SpellParticles::OnPreSetupVillage);
}

void SpellParticles::OnPreSetupVillage(VillageController& village) {
    // Unsubscribes at once, through the village that raised the event, instead of leaving it to
    // OnDestroy.
    village.OnPreSetupVillage.RemoveListener(this, &SpellParticles::OnPreSetupVillage);
    engine::Object::Destroy(gameObject());
}

engine::Color SpellParticles::GetColor(const std::shared_ptr<CastSpellInfo>&) {
    // The shield's own colour comes with the knight's shield auras; until then every burst is white.
    return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void SpellParticles::Play(const std::shared_ptr<CastSpellInfo>& castSpellInfo) {
    engine::Transform* caster = castSpellInfo ? castSpellInfo->caster.get() : nullptr;
    if (attachToCaster && caster) {
        transform()->SetParent(caster, false);
        // The offset is relative to the caster, so it is set after the parent. Without a caster
        // the copy stays where it was spawned.
        transform()->setLocalPosition(particleSpawnOffset);
    }
    const engine::Color color = GetColor(castSpellInfo);
    // The colour is set before Play so that the first particles emitted already carry it.
    for (const auto& ref : ParticleSystems())
        if (engine::ParticleSystem* ps = ref.get()) ps->setStartColor(color);
    if (engine::ParticleSystem* ps = particles.get()) ps->Play(true);
    DestroySpellParticle();
}

void SpellParticles::DestroySpellParticle() {
    // Nothing is destroyed here; both branches only schedule a return to the pool.
    if (autoKill) {
        if (gameObject()->activeInHierarchy()) StartRoutine(ReleaseWhenDead());
        return;
    }
    // A pending timer from an earlier call would release the copy in the middle of this use.
    releaseTween_.Kill();
    releaseTween_ = engine::Tweens::DelayedCall(this, lifeSpan, [this] { Release(); });
}

engine::Routine SpellParticles::ReleaseWhenDead() {
    // Looks every half second: particles that die after 1.2 s are noticed at 1.5 s, and the sixth
    // look releases the copy whatever is still alive. Without a main system the first look ends
    // it.
    for (int check = 1; check <= 6; ++check) {
        co_await Yielders::Get(0.5f);
        engine::ParticleSystem* ps = particles.get();
        if (!ps || !ps->IsAlive(true) || check == 6) break;
    }
    Release();
}

void SpellParticles::Release() {
    if (engine::ObjectPool* pool = engine::ObjectPool::Current()) pool->Release(gameObject());
}

// ---- listener ----

SpellEffect* SpawnParticlesListener::Effect() {
    // A reference set in the data wins; otherwise the component on the same object is looked up
    // and kept.
    if (!spellEffect) spellEffect = engine::Ref<SpellEffect>(GetComponent<SpellEffect>());
    return spellEffect.get();
}

void SpawnParticlesListener::OnEnable() {
    if (SpellEffect* effect = Effect()) {
        effect->onSpellEffectDone.RemoveListener(this, &SpawnParticlesListener::OnSpellEffectDone);
        effect->onSpellEffectDone.AddListener(this, &SpawnParticlesListener::OnSpellEffectDone);
    }
}

void SpawnParticlesListener::OnDisable() {
    if (SpellEffect* effect = spellEffect.get())
        effect->onSpellEffectDone.RemoveListener(this, &SpawnParticlesListener::OnSpellEffectDone);
}

void SpawnParticlesListener::OnSpellEffectDone(const std::shared_ptr<CastSpellInfo>& castSpellInfo,
                                               SpellEffect*) {
    engine::Transform* caster = castSpellInfo ? castSpellInfo->caster.get() : nullptr;
    PlayerController* knight = caster ? caster->gameObject()->GetComponent<PlayerController>() : nullptr;
    SpellParticles* prefab = particlesPrefab.get();
    engine::ObjectPool* pool = engine::ObjectPool::Current();
    // Only a living knight gets a burst; an effect cast by anyone else ends without one.
    if (!knight || knight->IsDead() || !prefab || !pool) return;
    engine::GameObject* copy = pool->Spawn(prefab->gameObject());
    if (SpellParticles* particles = copy ? copy->GetComponent<SpellParticles>() : nullptr)
        particles->Play(castSpellInfo);
}
