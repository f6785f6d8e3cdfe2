/*
 * Keeps a villager strolling by chaining two kinds of tween: a delayed call that starts a walk,
 * and a walk whose completion schedules the next delayed call. The delay is found by DelayId and
 * the walk by its transform, so stopping the villager fully means ending both.
 */
#include "game/town/RandomMovement.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/frame/InitController.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"

namespace {
// Positive x scale faces left. Only the sign changes, so a villager scaled to 1.2 keeps that size
// either way.
void Face(engine::Transform* t, bool left) {
    engine::Vector3 s = t->localScale();
    const float x = std::fabs(s.x);
    t->setLocalScale({left ? x : -x, s.y, s.z});
}
}  // namespace

std::string RandomMovement::DelayId() const {
    const engine::ObjectId id = this->id();
    // The generation keeps ids apart when a slot is used again by a later object.
    return std::string(MOVEMENT_DELAY) + "#" + std::to_string(id.slot) + "." + std::to_string(id.generation);
}

void RandomMovement::MoveRandomly(float delay) {
    UIVillageController* hud = UIVillageController::Instance();
    engine::Transform* holder = hud && hud->movementPointHolder ? hud->movementPointHolder.get() : nullptr;
    if (!holder || holder->childCount() == 0) return;
    engine::Transform* point = holder->GetChild(engine::Random::Range(0, holder->childCount()));
    if (!point) return;
    engine::Transform* parent = transform()->parent();
    // Converts the point into the villager's local x by subtracting the parent's offset: a point
    // at 900 under a parent at 200 gives 700.
    const float target = point->localPosition().x - (parent ? parent->localPosition().x : 0.0f);
    engine::Ref<RandomMovement> self(this);
    engine::Tweens::DelayedCall(this, delay, [self, target] {
        // The target is fixed when the stroll is scheduled, but nonstopMoving is read when the
        // delay ends, so changing it meanwhile still counts.
        if (RandomMovement* m = self.get()) m->Move(target, m->nonstopMoving);
    }).SetId(DelayId());
}

engine::Tween RandomMovement::Move(float pos, bool nonstop) {
    engine::Transform* t = transform();
    // A walk under way is kept and an empty tween returned; that walk's own completion carries on
    // the chain.
    if (engine::Tweens::IsTweeningTarget(t)) return {};
    const float x = t->localPosition().x;
    Face(t, !(pos > x));
    NPCController* npc = GetComponent<NPCController>();
    if (npc) {
        npc->walkAnim.loop = 1;
        npc->PlayAnim_Walk();
    }
    InitController* init = InitController::Instance();
    const float width = init && init->CurrentScreenSize().x > 0.0f ? init->CurrentScreenSize().x : 1080.0f;
    engine::Ref<RandomMovement> self(this);
    // Time grows with distance to keep the pace even: 540 units on a width of 1080 take 2.5 s.
    return engine::Tweens::LocalMoveX(t, pos, std::fabs(x - pos) / width * 5.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, [self, nonstop] {
            RandomMovement* m = self.get();
            if (!m) return;
            if (NPCController* n = m->GetComponent<NPCController>()) n->PlayAnim_Idle();
            Face(m->transform(), true);
            if (!nonstop) return;
            engine::Ref<RandomMovement> again(m);
            engine::Tweens::DelayedCall(m, engine::Random::Range(15.0f, 30.0f), [again] {
                if (RandomMovement* r = again.get()) r->MoveRandomly(0.0f);
            }).SetId(m->DelayId());
        });
}

void RandomMovement::StopMoving() {
    engine::Tweens::KillTarget(transform());
}

void RandomMovement::StopDelay() {
    engine::Tweens::Kill(DelayId());
}
