/*
 * Enabling queues a delayed Release on unscaled time, while Start hooks the component to the
 * town's set-up event. Release prefers the current pool, but a new town set-up destroys the object
 * outright.
 */
#include "game/frame/TimedObject.h"

#include "engine/assets/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/frame/CachedObject.h"
#include "game/town/VillageController.h"

void TimedObject::OnEnable() {
    // Bound to this component, so the call is dropped once the object is gone.
    engine::Tweens::DelayedCall(
        this, duration, [this] { Release(); }, /*ignoreTimeScale=*/true);
}

void TimedObject::Start() {
    if (!destroyWhenGoBackToVillage) return;
    if (VillageController* village = CachedObject::VILLAGE()) {
        // Removing before adding keeps a single registration even when this listener is already on
        // the list.
        village->OnPreSetupVillage.RemoveListener(this, &TimedObject::OnPreSetupVillage);
        village->OnPreSetupVillage.AddListener(this, &TimedObject::OnPreSetupVillage);
    }
}

void TimedObject::OnPreSetupVillage(VillageController& village) {
    engine::Log::Info("Delete pooled stuff");
    // Unhooks before the destroy, so the village's list holds no entry for an object on its way
    // out.
    village.OnPreSetupVillage.RemoveListener(this, &TimedObject::OnPreSetupVillage);
    if (engine::GameObject* go = gameObject()) engine::Object::Destroy(go);
}

void TimedObject::Release() {
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (engine::ObjectPool* pool = engine::ObjectPool::Current())
        pool->Release(go);
    else
        engine::Object::Destroy(go);
}
