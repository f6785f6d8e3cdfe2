/*
 * Serves battle effects from a shared pool in which a disabled component means a free instance.
 * Spawn looks for a free one, lets Grow add a copy if there is none, then enables and places it.
 * Enabling runs OnEnable, which plays the system and, for a non-looping effect, starts a timer
 * that disables the instance again. OnDisable then stops the system and moves the instance back to
 * the battle's container, ready for the next Spawn.
 */
#include "game/presentation/effects/ParticleController.h"

#include <algorithm>
#include <array>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/Resources.h"

std::vector<engine::Ref<ParticleController>>& ParticleController::particles() {
    static std::vector<engine::Ref<ParticleController>> pool;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { particles().clear(); });
        return true;
    }();
    (void)registered;
    return pool;
}

std::string ParticleController::TemplateName(Type type) {
    // Indexed by the enum's value, so the order here must match Type and a new type needs an entry
    // at the same position. The names need not match the enumerators: WaterHit is 12 and gives
    // "HitBubble".
    static const std::array<const char*, 21> names = {
        "Charge",     "ShieldUp",     "Potion",         "HitMelee",       "HitRanged",      "LevelUp",
        "Charge Hit", "ShieldUp Hit", "Walk Dust",      "Walk Dust Loop", "Knockback Dust", "HitBullet",
        "HitBubble",  "HitSirenNote", "HitCannonball",  "HitButterflit",  "HitLaser",       "HitWind",
        "DartHit",    "GooHit",       "HooliganMageHit"};
    int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(names.size())) {
        engine::Log::Warningf("Not able to find particle type : {}", i);
        return {};
    }
    return names[static_cast<std::size_t>(i)];
}

ParticleController* ParticleController::FindFree(Type type) {
    // The type is compared as well as the flag, since all types share one pool. Dead references
    // are skipped.
    for (auto& r : particles())
        if (ParticleController* p = r.get(); p && !p->enabled() && p->type == type) return p;
    return nullptr;
}

bool ParticleController::Grow(Type type) {
    std::string name = TemplateName(type);
    engine::GameObject* tmpl = name.empty() ? nullptr
                                            : Quillora::Resources::Load<engine::GameObject>(
                                                  PATH_PREFIX + name, CachedObjectTag::NONE);
    if (!tmpl) {
        engine::Log::Warningf("Particle template \"{}{}\" cannot be loaded; no effect spawned", PATH_PREFIX,
                              name);
        return false;
    }
    engine::Camera* cam = engine::Camera::main();
    engine::GameObject* copy = engine::Instantiate(tmpl, cam ? cam->gameObject() : nullptr);
    ParticleController* pc = copy ? copy->GetComponent<ParticleController>() : nullptr;
    // A copy of another type must not enter the pool for this request: FindFree would still miss
    // it, and each further Spawn would add one more.
    if (!pc || pc->type != type) {
        engine::Log::Warningf("Particle template \"{}{}\" does not show effect {}; no effect spawned",
                              PATH_PREFIX, name, static_cast<int>(type));
        if (copy) engine::Object::Destroy(copy);
        return false;
    }
    copy->transform()->setLocalScale(engine::Vector3::one());
    // Parked far up until Spawn gives it a real position.
    copy->transform()->setLocalPosition({0.0f, 10000.0f, 0.0f});
    copy->setName(name);
    particles().emplace_back(pc);
    // Marks the copy as free, which the second FindFree in Spawn relies on. It comes after the
    // pool entry is made, and OnDisable may already move the copy from the camera to the battle's
    // container.
    pc->setEnabled(false);
    return true;
}

ParticleController* ParticleController::Spawn(Type type, bool /*loop*/, engine::Vector3 pos,
                                              engine::Transform* parent, bool enableParticle) {
    ParticleController* p = FindFree(type);
    // One attempt only: a failed Grow leaves p null and the call returns null.
    if (!p && Grow(type)) p = FindFree(type);
    // With enableParticle false the instance is returned still disabled and not moved, so it
    // counts as free and another Spawn of the type can return it again until the caller enables
    // it.
    if (!p || !enableParticle) return p;
    p->setEnabled(true);
    engine::Transform* t = p->transform();
    engine::Vector3 at(pos.x, pos.y, 100.0f);  // effects always draw at depth 100
    if (parent) {
        // The parent is set before the position because the position is local to it. Without a
        // parent argument the instance keeps its current parent and is placed in world space.
        t->SetParent(parent, false);
        t->setLocalPosition(at);
    } else {
        t->setPosition(at);
    }
    return p;
}

ParticleController* ParticleController::Spawn(Type type, bool loop, engine::Vector3 pos,
                                              engine::Color startColor, engine::Color /*endColor*/,
                                              engine::Transform* parent) {
    ParticleController* p = Spawn(type, loop, pos, parent, true);
    if (p)
        for (auto& ps : p->ParticleSysAll())
            if (ps) ps->setStartColor(startColor);
    return p;
}

engine::ParticleSystem* ParticleController::ParticleSys() {
    // The flag, not the pointer, marks the search as done, so an instance without any system is
    // not searched again on each call.
    if (!tryGetParticleSys) {
        tryGetParticleSys = true;
        particleSys =
            engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>(true));
    }
    return particleSys.get();
}

const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleController::ParticleSysAll() {
    if (!tryGetParticleSysAll) {
        tryGetParticleSysAll = true;
        for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(true))
            particleSysAll.emplace_back(ps);
    }
    return particleSysAll;
}

void ParticleController::OnEnable() {
    engine::ParticleSystem* ps = ParticleSys();
    if (!ps) return;
    ps->gameObject()->SetActive(true);
    ps->Play(true);
    // Ends a timer left from an earlier run, which could otherwise cut this one short.
    switchOff.Kill();
    if (!loop) {
        // The timer holds a reference instead of a raw pointer, so it does nothing if the instance
        // has been destroyed by the time it fires.
        engine::Ref<ParticleController> self(this);
        switchOff = engine::Tweens::DelayedCall(
            this, ps->duration(),
            [self] {
                if (ParticleController* p = self.get()) p->setEnabled(false);
            },
            true);
    }
}

void ParticleController::OnDisable() {
    // An instance switched off early must not keep its timer, or a quick reuse could be disabled
    // by it.
    switchOff.Kill();
    if (engine::ParticleSystem* ps = ParticleSys()) {
        if (ps->IsAlive(true)) ps->Stop(true);
        // A system on the instance's own object stays active, or the instance could not come back.
        if (ps->gameObject() != gameObject()) ps->gameObject()->SetActive(false);
    }
    if (dontReturnParent) return;
    // Back under the battle's container, so an effect spawned on a fighter does not leave with
    // it when the fighter is put away. Only a switch-off of the instance itself moves it: while
    // its hierarchy is being deactivated or destroyed the tree must not change under the walk.
    if (!gameObject()->activeInHierarchy()) return;
    // Checks the instance and every ancestor, as a pending destroy anywhere above would take the
    // instance with it.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->destroyPending()) return;
    engine::Transform* container = BattleContainer();
    if (container && !container->gameObject()->destroyPending() && transform()->parent() != container)
        transform()->SetParent(container);
}

engine::Transform* ParticleController::BattleContainer() {
    // Looked up again whenever the stored reference is empty, so a container destroyed with its
    // battle is replaced by the next battle's one.
    if (!battleContainer)
        if (BattleController* battle = BattleController::Instance())
            battleContainer = engine::Ref<engine::Transform>(battle->transform()->Find(BATTLE_CONTAINER_STR));
    return battleContainer.get();
}

void ParticleController::OnDestroy() {
    auto& pool = particles();
    engine::Ref<ParticleController> self(this);
    pool.erase(std::remove_if(pool.begin(), pool.end(), [&](const auto& r) { return r == self || !r; }),
               pool.end());
}
