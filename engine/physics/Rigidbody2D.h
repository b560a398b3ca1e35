#pragma once

// A 2D body that moves its object under physics. Colliders on the object and below it (down to a
// collider that has a rigidbody of its own) are its shapes; a collider with no rigidbody above it
// is static. The settings below live in the component, so they hold while the body is switched
// off (`simulated` false, or the component disabled) and apply again when it comes back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);

    // Not simulated: no body at all, so the object neither falls nor collides, and its colliders
    // end their contacts.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body's mass whatever its shapes' areas (1 unless set).
    float mass() const { return mass_; }
    void SetMass(float mass);  // a mass that is not positive is logged and ignored
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Where the body is now (its transform's when it has no body).
    Vector2 position() const;
    float rotation() const;  // degrees

    // Force: newtons applied over the next step. Impulse: a change of momentum at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next step, sweeping (and colliding) on the way.
    void MovePosition(Vector2 position);

    bool IsAwake() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class Collider2D;

    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vector2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;

    PhysicsWorld2D* physics_ = nullptr;  // set while registered
    b2Body* body_ = nullptr;
    // The transform's pose as last written to or read from the body, to notice moves by others.
    Vector2 syncedPosition_;
    float syncedRotation_ = 0;
    bool hasMoveTarget_ = false;
    Vector2 moveTarget_;
};

}  // namespace engine
