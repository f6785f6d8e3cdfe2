#include "game/battle/ProjectileController.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/skills/CastSkillInfo.h"

namespace {
// Pooled projectiles sit on inactive objects, which no search finds, so the class keeps its own
// list. Refs, so a destroyed projectile simply reads as gone.
std::vector<engine::Ref<ProjectileController>>& All() {
    static std::vector<engine::Ref<ProjectileController>> all;
    static const bool registered = [] {
        engine::Runtime::RegisterStaticReset([] { all.clear(); });
        return true;
    }();
    (void)registered;
    return all;
}
}  // namespace

namespace {
ProjectileController* FirstFree(Projectile::Type type) {
    for (const auto& ref : All())
        if (ProjectileController* p = ref.get(); p && !p->enabled() && p->type == type) return p;
    return nullptr;
}
}  // namespace

ProjectileController* ProjectileController::Spawn(const Projectile::Attack& pAtt, EnemyController* shooter,
                                                  std::shared_ptr<CastSkillInfo> castSkillInfo) {
    ProjectileController* p = FirstFree(pAtt.type);
    if (!p) return nullptr;
    p->attack = pAtt;
    p->shooter = engine::Ref<EnemyController>(shooter);
    p->playerShooter = {};
    p->interactable = true;
    p->castSkillInfo = std::move(castSkillInfo);
    if (shooter) {
        engine::Transform* from = shooter->shootPos ? shooter->shootPos.get() : shooter->transform();
        p->transform()->setPosition(from->position());
    }
    p->setEnabled(true);
    return p;
}

ProjectileController* ProjectileController::Spawn(const Projectile::Attack& pAtt, PlayerController* shooter,
                                                  std::shared_ptr<CastSkillInfo> castSkillInfo) {
    ProjectileController* p = FirstFree(pAtt.type);
    if (!p) return nullptr;
    p->attack = pAtt;
    p->shooter = {};
    p->playerShooter = engine::Ref<PlayerController>(shooter);
    p->interactable = true;
    p->castSkillInfo = std::move(castSkillInfo);
    if (shooter) {
        // From the knight's chest.
        engine::Vector3 pos = shooter->transform()->position();
        pos.y += 60.0f;
        p->transform()->setPosition(pos);
    }
    p->setEnabled(true);
    return p;
}

void ProjectileController::Awake() {
    All().emplace_back(this);
}

void ProjectileController::OnDisable() {
    OnHitUnit.RemoveAllListeners();
    castSkillInfo.reset();
}

void ProjectileController::OnDestroy() {
    std::erase_if(All(),
                  [this](const engine::Ref<ProjectileController>& r) { return !r || r.get() == this; });
}

void ProjectileController::UninteractableAll() {
    for (const auto& ref : All())
        if (ProjectileController* p = ref.get()) p->interactable = false;
}

bool ProjectileController::hasProjectileInScene() {
    for (const auto& ref : All())
        if (ProjectileController* p = ref.get(); p && p->isActiveAndEnabled()) return true;
    return false;
}

void ProjectileController::DisableAll() {
    // A copy: a projectile's own disable may change the list.
    const std::vector<engine::Ref<ProjectileController>> all = All();
    for (const auto& ref : all)
        if (ProjectileController* p = ref.get()) p->setEnabled(false);
}
