#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    if (physics_)
        physics_->Remove(*this, false);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Current()->Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_)
        physics_->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_)
        return;
    body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!simulated && physics_)
        physics_->DropBody(*this, true);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? Vector2{body_->GetLinearVelocity().x, body_->GetLinearVelocity().y} : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_)
        body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_)
        body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    if (!(mass > 0)) {
        Log::Error("physics: the mass of '{}' must be positive, not {}", GetName(), mass);
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_)
        body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_)
        body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_)
        body_->SetFixedRotation(freeze);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? Vector2{body_->GetPosition().x, body_->GetPosition().y}
                 : transform()->position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_)
        return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_)
        body_->SetAwake(true);
}

// Box2D derives mass from the shapes' areas; the game sets a mass per body instead, so the
// derived mass and inertia are scaled to it.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float offCentre = b2Dot(data.center, data.center);
    if (data.mass > 0) {
        const float centralInertia = data.I - data.mass * offCentre;
        data.I = centralInertia * (mass_ / data.mass) + mass_ * offCentre;
    }
    data.mass = mass_;
    body_->SetMassData(&data);
}

}  // namespace engine
