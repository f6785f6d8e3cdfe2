/*
 * Plays a particle effect and, after a stop, polls in a routine until it has died out and can go
 * back to the pool.
 */
#include "game/presentation/effects/ParticlesManipulator.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"

void ParticlesManipulator::Play() {
    // Ends a pending return first; otherwise it could release the object during the new play.
    StopAllRoutines();
    destroying = false;
    if (engine::ParticleSystem* ps = particle.get()) ps->Play(true);
    if (!enviromentSound.empty())
        if (MainController* mc = CachedObject::MAIN_GAME()) mc->PlayAudio(enviromentSound, true);
}

void ParticlesManipulator::Stop() {
    if (destroying) return;
    destroying = true;
    if (engine::ParticleSystem* ps = particle.get()) ps->Stop(true);
    if (gameObject()->activeInHierarchy()) StartRoutine(ReturnWhenDone());
}

engine::Routine ParticlesManipulator::ReturnWhenDone() {
    for (;;) {
        co_await Yielders::Get(CHECK_INTERVAL);
        engine::ParticleSystem* ps = particle.get();
        if (ps && ps->IsAlive(true)) continue;
        // Cleared before the release, so a reused object accepts Stop again.
        destroying = false;
        if (engine::ObjectPool* pool = engine::ObjectPool::Current()) pool->Release(gameObject());
        co_return;
    }
}
