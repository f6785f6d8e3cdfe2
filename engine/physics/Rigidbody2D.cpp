/*
 * Integrates one body per fixed step. AddForce and MovePosition leave their input in the body, and
 * Step consumes it, updates the velocity and writes the object's position. Every path through Step
 * clears the pending force, so a force acts for one step only.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::Awake() {
    Physics2D::Get().Track(*this);
}

void Rigidbody2D::setDrag(float d) {
    drag_ = (d >= 0.0f && std::isfinite(d)) ? d : 0.0f;
}

void Rigidbody2D::setMass(float m) {
    // The negated comparison also refuses NaN, and zero must not pass because AddForce and Step
    // divide by the mass.
    if (!(m > 0.0f) || !std::isfinite(m)) {
        Log::Warningf("Rigidbody2D of '{}': mass {} refused; it must be above 0",
                      gameObject() ? gameObject()->name() : "", m);
        return;
    }
    mass_ = m;
}

Vector2 Rigidbody2D::position() const {
    return transform() ? transform()->position().xy() : Vector2{};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;  // only dynamic bodies are pushed
    if (mode == ForceMode2D::Impulse)
        velocity_ += force / mass_;
    else
        pendingForce_ += force;
}

void Rigidbody2D::MovePosition(Vector2 p) {
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::Step(float dt, Vector2 gravity) {
    Transform* t = transform();
    if (!t || bodyType_ == RigidbodyType2D::Static) {
        pendingForce_ = {};
        hasMoveTarget_ = false;
        return;
    }
    Vector3 pos = t->position();
    // A move target replaces the whole step: gravity, forces and drag do not act, and the velocity
    // is left as it was for the following step.
    if (hasMoveTarget_) {
        hasMoveTarget_ = false;
        pendingForce_ = {};
        t->setPosition({moveTarget_.x, moveTarget_.y, pos.z});
        return;
    }
    if (bodyType_ == RigidbodyType2D::Dynamic) {
        // Semi-implicit Euler with the damping of a fixed-step solver.
        velocity_ += (gravity * gravityScale_ + pendingForce_ / mass_) * dt;
        // With dt 0.02 and drag 5 the factor is 1 / 1.1, about 0.91. It stays above zero for large
        // drags, so damping never reverses the motion.
        velocity_ = velocity_ * (1.0f / (1.0f + dt * drag_));
    }
    pendingForce_ = {};
    if (velocity_ == Vector2::zero()) return;
    t->setPosition({pos.x + velocity_.x * dt, pos.y + velocity_.y * dt, pos.z});
}

}  // namespace engine
