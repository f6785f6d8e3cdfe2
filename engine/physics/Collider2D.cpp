/*
 * Numbers each collider at construction, registers it with the physics service on waking, and
 * computes the world box that contact search and point tests read.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() : creationIndex_(Physics2D::Get().NextCreationIndex()) {}

void Collider2D::Awake() {
    Physics2D::Get().Track(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

void BoxCollider2D::setSize(Vector2 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y)};
}

Rect BoxCollider2D::bounds() const {
    Transform* t = transform();
    if (!t) return {};
    Vector3 scale = t->lossyScale();
    float w = std::fabs(size_.x * scale.x), h = std::fabs(size_.y * scale.y);
    Vector3 c = t->TransformPoint({offset_.x, offset_.y, 0.0f});
    float rot = t->rotation();
    // Encloses the rotated box: 2 by 1 turned 90 degrees has cs near 0 and sn 1, so it becomes 1
    // wide and 2 high. Both results need the old w and h, hence rw and rh.
    if (std::fmod(rot, 360.0f) != 0.0f) {
        float r = rot * math::Deg2Rad;
        float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
        float rw = w * cs + h * sn, rh = w * sn + h * cs;
        w = rw;
        h = rh;
    }
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace engine
