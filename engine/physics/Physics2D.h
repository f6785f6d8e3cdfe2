#pragma once
// The 2D physics step. In every fixed step (after FixedUpdate) bodies move, then trigger contacts
// are found and compared with the last step's: a new pair is an enter, a kept pair a stay, a lost
// pair (apart, or one side disabled or inactive) an exit. The contacts are buffered and delivered
// only once the whole step is done, ordered by the colliders' creation order (the earlier collider
// of each pair, then the later), each pair first to the earlier collider's side. What callbacks
// create or destroy follows the core's deferred rules; a side destroyed meanwhile hears nothing.
//
// Pointer presses of the frame (Input phase) go to the collider under the pointer as the main
// camera sees it: the nearest (smallest z), the latest created among equals.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D : public Service {
  public:
    /// The runtime's physics (added on first use when Boot did not add it).
    static Physics2D& Get();
    void OnPhase(Phase p) override;

    /// World gravity in units per second squared (down by default).
    Vector2 gravity() const { return gravity_; }
    void setGravity(Vector2 g) { gravity_ = g; }

    /// The collider under a world point (nearest, latest created among equals), or null.
    Collider2D* OverlapPoint(Vector2 world, int layerMask = -1) const;

    // Called by colliders and bodies.
    std::uint64_t NextCreationIndex() { return ++creationCounter_; }
    void Track(Collider2D& c);
    void Track(Rigidbody2D& b);

  private:
    enum class ContactEvent { Enter, Stay, Exit };
    struct Contact {
        std::uint64_t keyA, keyB;  // creation indexes, keyA < keyB
        ObjectId a, b;             // colliders
        ObjectId bodyA, bodyB;     // the bodies they belonged to
    };
    struct Pending {
        ContactEvent event;
        Contact contact;
    };

    struct Entry {
        Collider2D* c;
        Rect box;
        Rigidbody2D* body;
    };

    void Step();
    void MoveBodies();
    /// This step's contacts into found_, sorted by key.
    void FindContacts();
    void Deliver();
    static void RefreshHandlers(Collider2D& self, Rigidbody2D* body);
    void HandlePointer();

    Vector2 gravity_{0.0f, -9.81f};
    std::uint64_t creationCounter_ = 0;
    std::vector<ObjectId> colliders_;
    std::vector<ObjectId> bodies_;
    std::vector<Contact> contacts_;  // last step's, sorted by key
    // Working arrays kept across steps so a step allocates nothing once they have grown.
    std::vector<Contact> found_;
    std::vector<Entry> entries_;
    std::vector<Pending> events_;
    std::vector<Rigidbody2D*> moving_;
    std::vector<ObjectId> handlerIds_;
};

}  // namespace engine
