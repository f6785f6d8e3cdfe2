/*
 * Copies the target's x plus offsetX each late update, and spends a frame without a target on a
 * tag search that moves nothing.
 */
#include "game/presentation/scene/PlayerFollow.h"

#include "engine/core/GameObject.h"

void PlayerFollow::LateUpdate() {
    if (engine::Transform* t = target.get()) {
        engine::Transform* self = cachedTransform();
        engine::Vector3 p = self->position();
        p.x = t->position().x + offsetX;
        self->setPosition(p);
        return;
    }
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        target = engine::Ref<engine::Transform>(player->transform());
}
