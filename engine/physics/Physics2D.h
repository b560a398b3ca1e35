#pragma once

// 2D physics for the game's world objects, over Box2D.
//
// `PhysicsWorld2D` is a service of the World (made on first use) that steps in phase FixedStep,
// after every FixedUpdate. Around each step it keeps bodies and transforms in agreement:
//   before: moved transforms are pushed to their bodies (a teleport), changed shapes and scales
//           are rebuilt in place (touching contacts survive);
//   after:  dynamic bodies write their position and rotation back to their transforms.
// Contacts and trigger overlaps found during the step are queued and delivered right after it,
// because nothing may change the Box2D world from inside its callbacks. Removing a collider (by
// disabling it or its object, destroying it, or switching its body's `simulated` off) ends its
// contacts at once: the colliders it touched get their exit calls right away, while both still
// exist.
//
// Callbacks go to every enabled component on the collider's object (and on its rigidbody's
// object, when that is another one) that implements one of the interfaces below, e.g.
//
//   class MergeFlag : public Component, public ICollisionEnter2D {
//       void OnCollisionEnter2D(const Collision2D& collision) override {
//           if (collision.gameObject->CompareTag("MergeFlag3")) ...
//       }
//   };
//
// Enter calls are skipped for objects marked for destruction. World units, y-up, degrees.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class World;
class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;

// A contact as one side sees it: the other side's collider, object and body.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    GameObject* gameObject = nullptr;     // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null for a static one
    Vector2 point;                        // a contact point in world space (enter only)
    Vector2 normal;                       // from the other collider towards the receiver
    Vector2 relativeVelocity;             // the other's velocity minus the receiver's
};

class ICollisionEnter2D {
public:
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;

protected:
    ~ICollisionEnter2D() = default;
};

class ICollisionExit2D {
public:
    virtual void OnCollisionExit2D(const Collision2D& collision) = 0;

protected:
    ~ICollisionExit2D() = default;
};

class ITriggerEnter2D {
public:
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;

protected:
    ~ITriggerEnter2D() = default;
};

class ITriggerExit2D {
public:
    virtual void OnTriggerExit2D(Collider2D* other) = 0;

protected:
    ~ITriggerExit2D() = default;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vector2 point;
    Vector2 normal;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;  // the hit collider's transform, or null
};

class PhysicsWorld2D {
public:
    static constexpr int kPriority = 0;  // in phase FixedStep
    static constexpr int kAllLayers = ~0;

    // The world's physics, made (and hooked into FixedStep) the first time it is asked for.
    static PhysicsWorld2D& Of(World& world);
    // The current world's physics (made if needed); null without a world.
    static PhysicsWorld2D* Current();

    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);  // default (0, -9.81)

    // One step of `seconds`: sync, simulate, write back, deliver the step's events. The FixedStep
    // hook calls it with the fixed time step.
    void Step(float seconds);

    // The first collider along the ray within `distance`, for objects whose layer is in
    // `layerMask`. A ray that starts inside a collider hits it at distance 0; a zero direction is
    // a point query: the collider that contains `origin`, or nothing.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                         int layerMask = kAllLayers);
    // A collider that contains the point, or null.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // Every collider that contains the point, each once, in no particular order.
    void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                         int layerMask = kAllLayers);

    // Brings bodies and shapes up to date with transforms and settings now, rather than before
    // the next step (queries do this themselves).
    void SyncTransforms();

    int bodyCount() const;  // Box2D bodies alive, for tests and benchmarks

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    // Components join while enabled in an active object; leaving ends their contacts at once.
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body, bool deliver = true);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider, bool deliver = true);
    // Ends a body's contacts and frees it (simulated switched off, or leaving).
    void DropBody(Rigidbody2D& body, bool deliver);
    // Ends a collider's contacts and frees its fixtures (and its own static body).
    void DropShapes(Collider2D& collider);
    void DropFixtures(Collider2D& collider);

    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void BuildShapes(Collider2D& collider, b2Body* body);
    void WriteBack();
    // Calls the receivers of queued events, unless a delivery is already under way (it will
    // reach the new events too).
    void Deliver();

    std::unique_ptr<Impl> impl_;
};

// Static facade over the current world's physics.
class Physics2D {
public:
    static constexpr int kAllLayers = PhysicsWorld2D::kAllLayers;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                                int layerMask = kAllLayers);
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
};

}  // namespace engine
