/*
 * Steps a Box2D world and keeps it in line with the engine's transforms in both directions. A step
 * syncs attachments, then bodies, then collider shapes, simulates, writes awake bodies back to
 * their transforms and delivers the queued contact events. Queries run the same sync first, so
 * they see current transforms, but they deliver nothing. Bodies and fixtures are made during a
 * sync and dropped at once when a component leaves or stops being simulated, which queues the exit
 * events. Components hold raw pointers into the Box2D world, so each drop must also clear them.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Ray lengths are capped here because the default distance is infinite, and an infinite end point
// cannot be used in the ray arithmetic.
constexpr float kLongestRay = 1e6f;
// Pieces smaller than this (after scaling) cannot be simulated and are left out.
constexpr float kSmallestArea = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// The pointer is the Collider2D* that BuildShapes stored in the fixture, so both places must use
// exactly that type.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A layer outside 0 to 31 is in no mask, not even kAllLayers; the range check also keeps the shift
// defined. Mask 4 (binary 100) accepts layer 2 only, since 4 >> 2 & 1 is 1.
bool InMask(const Collider2D* collider, int layerMask) {
    const int layer = collider->gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// Equality is exact, with no tolerance. That works for spotting moved transforms because the
// values compared were read from the transform itself, not converted back from Box2D's radians.
struct Pose {
    Vector2 position;
    float rotation = 0;  // degrees
    bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Transform& transform) {
    return {transform.position().xy(), transform.rotation()};
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Shoelace formula: positive for counter-clockwise points, negative for clockwise. A unit square
// gives 1 or -1, which is why UsablePolygon tests the absolute value.
float SignedArea(const std::vector<b2Vec2>& points) {
    float twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Box2D asserts on polygons it cannot use; this keeps to what it accepts.
bool UsablePolygon(std::vector<b2Vec2>& points) {
    // Drops points closer than half of b2_linearSlop to one already kept (the comparison is
    // squared, hence 0.25). The caller's list is replaced by the welded one, so the count checked
    // below is the count handed to Box2D.
    std::vector<b2Vec2> welded;
    for (const b2Vec2& p : points) {
        const bool near = std::ranges::any_of(welded, [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < 0.25f * b2_linearSlop * b2_linearSlop;
        });
        if (!near)
            welded.push_back(p);
    }
    points = std::move(welded);
    return points.size() >= 3 && points.size() <= b2_maxPolygonVertices &&
           std::abs(SignedArea(points)) >= kSmallestArea;
}

// A piece placed on its body: scaled, rotated and moved by the collider's placement.
struct BodyShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = false;

    // Points into this object, so the result is valid only while the BodyShape lives and stays
    // where it is.
    const b2Shape* shape() const {
        return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon;
    }
};

struct PlacedPiece {
    Vector2 scale;
    Pose pose;

    // The order is scale, rotate, move. Local (1, 0) with scale (2, 2), rotation 90 and position
    // (5, 0) goes to (2, 0), then (0, 2), then (5, 2).
    Vector2 Map(Vector2 local) const {
        return pose.position + Rotate(Vector2::Scale(local, scale), pose.rotation);
    }
};

// Returns false for a piece too small or degenerate to simulate; `out` may be partly written then
// and must not be used.
bool MakeShape(const ShapePiece& piece, const PlacedPiece& place, BodyShape& out) {
    if (piece.kind == ShapePiece::Kind::Circle) {
        out.isCircle = true;
        out.circle.m_p = ToB2(place.Map(piece.center));
        // A circle cannot become an ellipse, so the larger scale wins, and the absolute value lets
        // mirrored objects keep a positive radius: 0.5 at scale (2, -3) gives 1.5.
        out.circle.m_radius =
            piece.radius * std::max(std::abs(place.scale.x), std::abs(place.scale.y));
        return out.circle.m_radius * out.circle.m_radius * Mathf::PI >= kSmallestArea;
    }
    std::vector<b2Vec2> points;
    points.reserve(piece.points.size());
    for (Vector2 p : piece.points) points.push_back(ToB2(place.Map(p)));
    if (!UsablePolygon(points))
        return false;
    out.isCircle = false;
    // Set builds the convex hull itself, so points in clockwise order, for example after a
    // mirroring scale, are accepted too.
    out.polygon.Set(points.data(), static_cast<int32>(points.size()));
    return true;
}

// The value returned to Box2D steers the cast: -1 ignores the fixture and goes on, a fraction
// shortens the ray to that point. Fixtures arrive in no order of distance, so the last one
// accepted is the nearest.
class ClosestRay : public b2RayCastCallback {
public:
    explicit ClosestRay(int layerMask) : layerMask_(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!InMask(collider, layerMask_))
            return -1;  // look through it
        // The distance is filled in by Raycast, which knows the length that the fraction refers
        // to.
        hit = {collider, FromB2(point), FromB2(normal), 0};
        this->fraction = fraction;
        return fraction;  // only nearer hits from now on
    }

    RaycastHit2D hit;
    float fraction = 1;

private:
    int layerMask_;
};

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, int layerMask) : point_(point), layerMask_(layerMask) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(fixture);
        // The tree query reports fixtures whose bounding boxes overlap, so the exact test on the
        // shape is still needed. Triggers count as well, since nothing here looks at the sensor
        // flag.
        if (InMask(collider, layerMask_) && fixture->TestPoint(point_)) {
            found = collider;
            if (all == nullptr) {
                return false;  // one is enough
            }
            // A collider made of several pieces is listed once.
            if (std::find(all->begin(), all->end(), collider) == all->end()) {
                all->push_back(collider);
            }
        }
        return true;
    }

    Collider2D* found = nullptr;
    std::vector<Collider2D*>* all = nullptr;  // when every collider at the point is wanted

private:
    b2Vec2 point_;
    int layerMask_;
};

// A contact's beginning or end, queued during the step.
struct ContactEvent {
    bool enter;
    bool trigger;
    // Held through Ref because a collider can be destroyed between queueing and delivery; Deliver
    // skips the event when Get returns null.
    Ref<Collider2D> a, b;
    Vector2 point, normal, relativeVelocity;  // as A sees B; enter only
};

}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener {
    using Event = ContactEvent;

    b2World world{b2Vec2(0, -9.81f)};
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Event> events;
    // Set when a rigidbody joins or leaves, since any collider below it may now belong to another
    // body; the next SyncTransforms looks them all up again.
    bool attachmentsDirty = false;
    // True while Deliver walks the queue, so that a nested call returns and leaves its events to
    // the outer loop.
    bool delivering = false;

    Impl() { world.SetContactListener(this); }

    // Runs inside b2World::Step, while the Box2D world is locked, so it only records. A contact
    // with a sensor on either side is a trigger event and has no point or normal to compute.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Event event{true, fa->IsSensor() || fb->IsSensor(), ColliderOf(fa), ColliderOf(fb)};
        if (!event.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const b2Vec2 point = contact->GetManifold()->pointCount > 0
                                     ? manifold.points[0]
                                     : fa->GetBody()->GetWorldCenter();
            // Box2D's normal runs from A to B, and the velocity is B's minus A's at the contact
            // point. Tell flips the signs for whichever side needs it.
            event.point = FromB2(point);
            event.normal = FromB2(manifold.normal);
            event.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                            fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
        }
        events.push_back(event);
    }

    // Box2D calls this not only during a step but also when a touching fixture is destroyed. That
    // is how DropFixtures produces exit events, and why the collider behind the fixture must still
    // exist at that time.
    void EndContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        events.push_back({false, fa->IsSensor() || fb->IsSensor(), ColliderOf(fa), ColliderOf(fb)});
    }

    // The nearest enabled, active rigidbody on the collider's object or above it.
    static Rigidbody2D* FindRigidbody(const Collider2D& collider) {
        // Starts at the collider's own object, so a body there beats one on a parent. A disabled
        // or inactive body is passed over and the search goes on upwards.
        for (Transform* at = collider.transform(); at; at = at->parent()) {
            for (const auto& component : at->gameObject()->components()) {
                auto* body = dynamic_cast<Rigidbody2D*>(component.get());
                if (body && body->isActiveAndEnabled())
                    return body;
            }
        }
        return nullptr;
    }
};

namespace {

// The components that hear about a collider: those on its object, and on its body's object.
std::vector<Ref<Component>> ReceiversOf(const Collider2D& collider) {
    // A snapshot of references rather than a walk over the live lists, because a callback may add
    // or remove components while the receivers are being called.
    std::vector<Ref<Component>> receivers;
    auto add = [&](const GameObject* object) {
        for (const auto& component : object->components()) receivers.emplace_back(component.get());
    };
    add(collider.gameObject());
    const Rigidbody2D* body = collider.attachedRigidbody();
    // When the body sits on the collider's own object its components are already listed; adding
    // them again would call each one twice.
    if (body && body->gameObject() != collider.gameObject())
        add(body->gameObject());
    return receivers;
}

bool Gone(const Component* component) {
    return component->IsDestroyed() || component->gameObject()->IsDestroyed();
}

// Calls the receivers on one side of a contact. The normal must point from the other collider to
// the receiver, so A gets it negated; the stored velocity already is the other's minus the
// receiver's for A, so B gets that negated. With A at rest and B moving at (-3, 0), A sees (-3, 0)
// and B sees (3, 0).
void Tell(const Collider2D& self, Collider2D& other, const ContactEvent& event, bool selfIsA) {
    Collision2D collision{&other,
                          const_cast<Collider2D*>(&self),
                          other.gameObject(),
                          other.attachedRigidbody(),
                          event.point,
                          selfIsA ? -event.normal : event.normal,
                          selfIsA ? event.relativeVelocity : -event.relativeVelocity};
    for (const Ref<Component>& receiver : ReceiversOf(self)) {
        Component* component = receiver.Get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        // Checked for each receiver, since an earlier one may have destroyed this one. Exits are
        // still told to components marked for destruction, so they can undo what their enter call
        // did.
        if (event.enter && Gone(component))
            continue;
        if (event.trigger) {
            if (event.enter) {
                if (auto* r = dynamic_cast<ITriggerEnter2D*>(component))
                    r->OnTriggerEnter2D(&other);
            } else if (auto* r = dynamic_cast<ITriggerExit2D*>(component)) {
                r->OnTriggerExit2D(&other);
            }
        } else if (event.enter) {
            if (auto* r = dynamic_cast<ICollisionEnter2D*>(component))
                r->OnCollisionEnter2D(collision);
        } else if (auto* r = dynamic_cast<ICollisionExit2D*>(component)) {
            r->OnCollisionExit2D(collision);
        }
    }
}

}  // namespace

Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

PhysicsWorld2D& PhysicsWorld2D::Of(World& world) {
    if (PhysicsWorld2D* existing = world.GetService<PhysicsWorld2D>())
        return *existing;
    PhysicsWorld2D* physics = world.SetService(std::make_unique<PhysicsWorld2D>());
    // The hook looks the service up on every step instead of keeping the pointer, so it does
    // nothing once the service is gone.
    world.AddHook(FramePhase::FixedStep, kPriority, [&world] {
        if (PhysicsWorld2D* current = world.GetService<PhysicsWorld2D>())
            current->Step(Time::fixedDeltaTime());
    });
    return *physics;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    World* world = World::Current();
    return world ? &Of(*world) : nullptr;
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Objects normally leave first; any still here must not point at the freed Box2D world.
    for (Collider2D* collider : impl_->colliders) {
        collider->physics_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->fixtures_.clear();
    }
    for (Rigidbody2D* body : impl_->bodies) {
        body->physics_ = nullptr;
        body->body_ = nullptr;
    }
    // Members are destroyed in reverse order, so the event queue goes before the Box2D world; with
    // the listener detached, no callback can reach it.
    impl_->world.SetContactListener(nullptr);
}

Vector2 PhysicsWorld2D::gravity() const {
    return FromB2(impl_->world.GetGravity());
}
void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
}
int PhysicsWorld2D::bodyCount() const {
    return impl_->world.GetBodyCount();
}

// With zero or negative `seconds` nothing is simulated, but transforms are still synced and
// waiting events still delivered.
void PhysicsWorld2D::Step(float seconds) {
    SyncTransforms();
    if (seconds > 0) {
        // A pending MovePosition becomes the one velocity that gets there in this step.
        std::vector<std::pair<Rigidbody2D*, b2Vec2>> moved;
        for (Rigidbody2D* body : impl_->bodies) {
            if (!body->hasMoveTarget_ || !body->body_)
                continue;
            moved.emplace_back(body, body->body_->GetLinearVelocity());
            // Distance over time: a target 0.5 units away with a step of 0.02 s needs 25 units per
            // second. Going by velocity rather than teleporting lets the body meet others on its
            // way.
            body->body_->SetLinearVelocity(
                ToB2((body->moveTarget_ - FromB2(body->body_->GetPosition())) / seconds));
            body->body_->SetAwake(true);
            body->hasMoveTarget_ = false;
        }
        impl_->world.Step(seconds, 8, 3);
        // Puts back the velocity from before the move, so the body does not keep flying at the
        // speed that was needed only for this step.
        for (auto& [body, velocity] : moved)
            if (body->body_)
                body->body_->SetLinearVelocity(velocity);
    }
    // Written back before delivery, so receivers read transforms that match the step which caused
    // the contact.
    WriteBack();
    Deliver();
}

void PhysicsWorld2D::SyncTransforms() {
    Impl& impl = *impl_;
    if (impl.attachmentsDirty) {
        impl.attachmentsDirty = false;
        for (Collider2D* collider : impl.colliders) {
            Rigidbody2D* body = Impl::FindRigidbody(*collider);
            if (body == collider->attachedTo_)
                continue;
            // Must come before attachedTo_ changes: DropShapes also updates the mass of the body
            // being left. The exit events it queues wait for the next Deliver.
            DropShapes(*collider);
            collider->attachedTo_ = body;
        }
    }
    // Bodies go first because SyncCollider puts fixtures on the owner's Box2D body, which SyncBody
    // may only now create.
    for (Rigidbody2D* body : impl.bodies) SyncBody(*body);
    for (Collider2D* collider : impl.colliders) SyncCollider(*collider);
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& body) {
    if (!body.simulated_)
        return;
    const Pose pose = PoseOf(*body.transform());
    if (!body.body_) {
        b2BodyDef def;
        def.type = ToB2(body.bodyType_);
        def.position = ToB2(pose.position);
        def.angle = pose.rotation * Mathf::Deg2Rad;
        // DropBody saved these velocities, so a body whose simulation is switched off and on again
        // carries on at its old speed.
        def.linearVelocity = ToB2(body.velocity_);
        def.angularVelocity = body.angularVelocity_ * Mathf::Deg2Rad;
        def.gravityScale = body.gravityScale_;
        def.linearDamping = body.linearDrag_;
        def.angularDamping = body.angularDrag_;
        def.fixedRotation = body.freezeRotation_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
        body.body_ = impl_->world.CreateBody(&def);
        body.ApplyMass();
    } else if (pose != Pose{body.syncedPosition_, body.syncedRotation_}) {
        // Reached only when the transform differs from the pose last synced or written back,
        // meaning something other than physics moved it.
        body.body_->SetTransform(ToB2(pose.position), pose.rotation * Mathf::Deg2Rad);
        body.body_->SetAwake(true);
    }
    body.syncedPosition_ = pose.position;
    body.syncedRotation_ = pose.rotation;
}

// A collider without a rigidbody gets a body of its own, static by b2BodyDef's default, that
// follows its transform. With one, its shapes go on that body, placed relative to it.
void PhysicsWorld2D::SyncCollider(Collider2D& collider) {
    Rigidbody2D* owner = collider.attachedTo_;
    b2Body* body = owner ? owner->body_ : collider.ownBody_;
    if (!owner) {
        const Pose pose = PoseOf(*collider.transform());
        const b2Vec2 position = ToB2(pose.position);
        const float angle = pose.rotation * Mathf::Deg2Rad;
        if (!body) {
            b2BodyDef def;
            def.position = position;
            def.angle = angle;
            body = collider.ownBody_ = impl_->world.CreateBody(&def);
        } else if (body->GetPosition() != position || body->GetAngle() != angle) {
            body->SetTransform(position, angle);
        }
    }
    if (!body)
        return;  // its rigidbody is not simulated

    Collider2D::Placement placement{{}, 0, collider.transform()->lossyScale().xy()};
    if (owner && owner->gameObject() != collider.gameObject()) {
        const Pose self = PoseOf(*collider.transform());
        const Pose base = PoseOf(*owner->transform());
        // Turns the world offset back into the body's frame. With the body at (2, 0) rotated by 90
        // and the collider at (2, 3), the offset (0, 3) becomes (3, 0). Scale is not undone, as
        // the shapes are built with the full world scale.
        placement.position = Rotate(self.position - base.position, -base.rotation);
        placement.rotation = self.rotation - base.rotation;
    }
    // Nothing to do if the shapes are current. A collider without fixtures always goes on, so one
    // that was too small is tried again at each sync.
    if (!collider.fixtures_.empty() && !collider.shapeDirty_ && placement == collider.placement_)
        return;
    collider.placement_ = placement;
    collider.shapeDirty_ = false;
    BuildShapes(collider, body);
}

// Reshapes the collider's fixtures in place when the pieces still match, so that touching
// contacts go on (a growing flag stays in the lose zone); otherwise makes them anew.
void PhysicsWorld2D::BuildShapes(Collider2D& collider, b2Body* body) {
    std::vector<ShapePiece> pieces;
    collider.AppendPieces(pieces);
    const PlacedPiece place{collider.placement_.scale,
                            {collider.placement_.position, collider.placement_.rotation}};
    std::vector<BodyShape> shapes;
    for (const ShapePiece& piece : pieces) {
        BodyShape shape;
        if (MakeShape(piece, place, shape))
            shapes.push_back(shape);
    }

    // Fixtures can be reused only if the count matches and each position holds the same kind,
    // because the assignment below casts to the concrete shape type.
    auto sameKinds = [&] {
        if (shapes.size() != collider.fixtures_.size())
            return false;
        for (size_t i = 0; i < shapes.size(); ++i) {
            const bool circle = collider.fixtures_[i]->GetType() == b2Shape::e_circle;
            if (circle != shapes[i].isCircle)
                return false;
        }
        return true;
    };
    if (!collider.fixtures_.empty() && sameKinds()) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Fixture* fixture = collider.fixtures_[i];
            if (shapes[i].isCircle)
                *static_cast<b2CircleShape*>(fixture->GetShape()) = shapes[i].circle;
            else
                *static_cast<b2PolygonShape*>(fixture->GetShape()) = shapes[i].polygon;
            fixture->SetFriction(collider.friction_);
            fixture->SetRestitution(collider.bounciness_);
        }
        body->ResetMassData();
        // Moves the fixtures' broad-phase boxes to the new geometry.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        body->SetAwake(true);
    } else {
        DropFixtures(collider);
        for (const BodyShape& shape : shapes) {
            b2FixtureDef def;
            def.shape = shape.shape();
            // Box2D takes mass as density times area, so a 2 by 1 box adds 2 to its total before
            // ApplyMass runs.
            def.density = 1;
            def.friction = collider.friction_;
            def.restitution = collider.bounciness_;
            def.isSensor = collider.isTrigger_;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
            // CreateFixture clones the shape, so the local list may go out of scope afterwards.
            collider.fixtures_.push_back(body->CreateFixture(&def));
        }
    }
    if (collider.attachedTo_)
        collider.attachedTo_->ApplyMass();
}

// Asks each fixture for its body, so it works for an own static body and a rigidbody's alike.
// Touching contacts end here and queue their exits.
void PhysicsWorld2D::DropFixtures(Collider2D& collider) {
    for (b2Fixture* fixture : collider.fixtures_) fixture->GetBody()->DestroyFixture(fixture);
    collider.fixtures_.clear();
}

void PhysicsWorld2D::DropShapes(Collider2D& collider) {
    DropFixtures(collider);
    if (collider.ownBody_) {
        impl_->world.DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    // Makes the next sync build the shapes again if the collider is still registered.
    collider.shapeDirty_ = true;
    if (collider.attachedTo_)
        collider.attachedTo_->ApplyMass();
}

void PhysicsWorld2D::DropBody(Rigidbody2D& body, bool deliver) {
    if (!body.body_)
        return;
    body.velocity_ = FromB2(body.body_->GetLinearVelocity());
    body.angularVelocity_ = body.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // Shapes go while the Box2D body still exists; destroying the body first would leave dangling
    // fixture pointers in the colliders. attachedTo_ is kept, so colliders of a body that is not
    // simulated stay without shapes instead of turning static.
    for (Collider2D* collider : impl_->colliders)
        if (collider->attachedTo_ == &body)
            DropShapes(*collider);
    impl_->world.DestroyBody(body.body_);
    body.body_ = nullptr;
    if (deliver)
        Deliver();
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* body : impl_->bodies) {
        b2Body* b = body->body_;
        // Sleeping bodies have not moved, so their transforms are left alone. Kinematic bodies are
        // written back like dynamic ones.
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake())
            continue;
        Transform* transform = body->transform();
        const b2Vec2 p = b->GetPosition();
        // Physics knows only x and y; the transform's own z is kept.
        transform->SetPosition({p.x, p.y, transform->position().z});
        transform->SetRotation(b->GetAngle() * Mathf::Rad2Deg);
        // Read back what the transform made of it, so the next sync sees no move.
        const Pose written = PoseOf(*transform);
        body->syncedPosition_ = written.position;
        body->syncedRotation_ = written.rotation;
    }
}

void PhysicsWorld2D::Deliver() {
    Impl& impl = *impl_;
    if (impl.delivering)
        return;
    impl.delivering = true;
    // Receivers may add events (by removing colliders) while this runs: walk by index.
    for (size_t i = 0; i < impl.events.size(); ++i) {
        // A copy, not a reference: a receiver that removes a collider appends events, and the
        // vector may reallocate.
        const Impl::Event event = impl.events[i];
        Collider2D* a = event.a.Get();
        Collider2D* b = event.b.Get();
        if (!a || !b)
            continue;
        if (event.enter && (Gone(a) || Gone(b)))
            continue;
        Tell(*a, *b, event, true);
        // The first side's receivers may have destroyed either collider, so both references are
        // read again before the second side is told.
        a = event.a.Get();
        b = event.b.Get();
        if (a && b)
            Tell(*b, *a, event, false);
    }
    impl.events.clear();
    impl.delivering = false;
}

void PhysicsWorld2D::Add(Rigidbody2D& body) {
    body.physics_ = this;
    impl_->bodies.push_back(&body);
    impl_->attachmentsDirty = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& body, bool deliver) {
    // Delivery is put off until the end, so receivers are called only after the body has left
    // every list. The loop below is still needed because DropBody returns early, and never clears
    // attachedTo_.
    DropBody(body, false);
    std::erase(impl_->bodies, &body);
    for (Collider2D* collider : impl_->colliders)
        if (collider->attachedTo_ == &body)
            collider->attachedTo_ = nullptr;
    body.physics_ = nullptr;
    impl_->attachmentsDirty = true;
    if (deliver)
        Deliver();
}

void PhysicsWorld2D::Add(Collider2D& collider) {
    collider.physics_ = this;
    // Looked up right here, since adding a collider changes no other collider's attachment and so
    // does not raise attachmentsDirty.
    collider.attachedTo_ = Impl::FindRigidbody(collider);
    collider.shapeDirty_ = true;
    impl_->colliders.push_back(&collider);
}

void PhysicsWorld2D::Remove(Collider2D& collider, bool deliver) {
    // Comes first, while attachedTo_ is still set, so the body's mass is updated for the shapes it
    // loses.
    DropShapes(collider);
    std::erase(impl_->colliders, &collider);
    collider.physics_ = nullptr;
    collider.attachedTo_ = nullptr;
    if (deliver)
        Deliver();
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                     int layerMask) {
    const Vector2 unit = direction.normalized();
    // This call also syncs the transforms, which the cast below relies on. It is needed for the
    // start point too, as Box2D's ray cast does not report a shape that the ray starts inside.
    if (Collider2D* inside = OverlapPoint(origin, layerMask))
        return {inside, origin, -unit, 0};
    // Written as a negation so that a NaN distance is refused too.
    if (unit == Vector2::zero || !(distance > 0))
        return {};
    const float length = std::min(distance, kLongestRay);
    ClosestRay ray(layerMask);
    impl_->world.RayCast(&ray, ToB2(origin), ToB2(origin + unit * length));
    // The fraction is relative to the capped length: 0.25 of a ray of length 8 is a distance of 2.
    if (ray.hit)
        ray.hit.distance = ray.fraction * length;
    return ray.hit;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) {
    SyncTransforms();
    const b2Vec2 p = ToB2(point);
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    PointQuery query(p, layerMask);
    // The small margin only widens the search for candidates; PointQuery still tests the exact
    // point. When several colliders contain it, the first one reported is returned.
    impl_->world.QueryAABB(&query, {p - margin, p + margin});
    return query.found;
}

void PhysicsWorld2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                                     int layerMask) {
    results.clear();
    SyncTransforms();
    const b2Vec2 p = ToB2(point);
    const b2Vec2 margin(b2_linearSlop, b2_linearSlop);
    PointQuery query(p, layerMask);
    query.all = &results;
    impl_->world.QueryAABB(&query, {p - margin, p + margin});
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld2D* physics = PhysicsWorld2D::Current();
    return physics ? physics->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld2D* physics = PhysicsWorld2D::Current();
    return physics ? physics->OverlapPoint(point, layerMask) : nullptr;
}

void Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, int layerMask) {
    // Cleared here as well, so that the caller does not keep old results when there is no current
    // world.
    results.clear();
    if (PhysicsWorld2D* physics = PhysicsWorld2D::Current()) {
        physics->OverlapPointAll(point, results, layerMask);
    }
}

Vector2 Physics2D::gravity() {
    PhysicsWorld2D* physics = PhysicsWorld2D::Current();
    return physics ? physics->gravity() : Vector2::zero;
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld2D* physics = PhysicsWorld2D::Current())
        physics->SetGravity(gravity);
}

}  // namespace engine
