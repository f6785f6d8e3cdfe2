#pragma once
// Box colliders used as trigger volumes, and the interfaces that hear their contacts. A collider
// takes part while it is enabled on an active object. Its box is the size around the offset,
// scaled by the object's world scale; a rotated box counts as its bounding box.
//
// Contacts follow the rules game templates were made for: a pair touches only when at least one
// of the two is a trigger and at least one sits on a moving body (a Rigidbody2D that is dynamic
// or kinematic, on the collider's object or a parent); two colliders on one body never touch.
// There is no solid response: non-trigger pairs are not reported.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/json/Fields.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// Components that hear trigger contacts of colliders on their object (or on the body's object).
/// Like messages, these reach a behaviour even while it is disabled, on an active object.
class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

/// Components that hear a pointer press on a collider of their object, seen through the main camera.
class IMouseDownHandler {
  public:
    virtual ~IMouseDownHandler() = default;
    virtual void OnMouseDown() = 0;
};

class Collider2D : public Behaviour {
  public:
    Collider2D();
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on; }
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 o) { offset_ = o; }
    /// The world box the collider covers now.
    virtual Rect bounds() const = 0;
    /// True when the world point lies inside the collider.
    bool OverlapPoint(Vector2 world) const { return bounds().Contains(world); }
    /// The moving body this collider belongs to (own object, then parents), or null.
    Rigidbody2D* attachedRigidbody() const;
    /// Creation order among colliders: contacts are delivered in this order.
    std::uint64_t creationIndex() const { return creationIndex_; }

    void Awake() override;

    ENGINE_FIELDS(Collider2D,
                  ENGINE_FIELD_NAMED("isTrigger", isTrigger_) ENGINE_FIELD_NAMED("offset", offset_))

  protected:
    bool isTrigger_ = true;
    Vector2 offset_{};

  private:
    friend class Physics2D;
    // The trigger handlers contacts reach (Physics2D): the object's, then the body's object's,
    // kept while no component appears anywhere and the body stays the same.
    std::vector<ObjectId> handlers_;
    std::size_t ownHandlers_ = 0;  // how many of handlers_ are on the collider's own object
    bool handlersKnown_ = false;
    std::uint64_t handlersClock_ = 0;
    ObjectId handlersBody_;

    std::uint64_t creationIndex_;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    /// Sets the box size; negative sizes are taken as their magnitude.
    void setSize(Vector2 s);
    Rect bounds() const override;
    std::string_view typeName() const override { return "BoxCollider2D"; }

    ENGINE_FIELDS(BoxCollider2D, ENGINE_FIELDS_BASE(Collider2D) ENGINE_FIELD_NAMED("size", size_))

  private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
