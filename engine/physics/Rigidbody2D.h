#pragma once
// A 2D body moved on the fixed step. Dynamic bodies take gravity (scaled), forces, impulses and
// linear drag; kinematic bodies move only by their velocity or MovePosition; static bodies stay.
// The body writes its object's world position after each step (z is kept). Disabling the
// component stops its simulation, as an unsimulated body.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Behaviour {
  public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D t) { bodyType_ = t; }
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool on) { bodyType_ = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    bool simulated() const { return enabled(); }
    void setSimulated(bool on) { setEnabled(on); }

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g) { gravityScale_ = g; }
    /// Linear drag: velocity is divided by (1 + step x drag) every step.
    float drag() const { return drag_; }
    void setDrag(float d);
    float mass() const { return mass_; }
    /// Sets the mass; values at or below 0 are refused with a log line.
    void setMass(float m);
    Vector2 position() const;

    /// Pushes a dynamic body: a force acts over the next step, an impulse changes velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Puts the body at `p` in the next step (kinematic bodies are moved this way).
    void MovePosition(Vector2 p);

    /// Advances the body one fixed step (the physics service calls it).
    void Step(float dt, Vector2 gravity);

    void Awake() override;
    std::string_view typeName() const override { return "Rigidbody2D"; }

    ENGINE_FIELDS(Rigidbody2D,
                  ENGINE_FIELD_NAMED("bodyType", bodyType_) ENGINE_FIELD_NAMED("velocity", velocity_)
                      ENGINE_FIELD_NAMED("gravityScale", gravityScale_) ENGINE_FIELD_NAMED("drag", drag_)
                          ENGINE_FIELD_NAMED("mass", mass_))

  private:
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float mass_ = 1.0f;
    Vector2 pendingForce_{};
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_{};
};

}  // namespace engine
