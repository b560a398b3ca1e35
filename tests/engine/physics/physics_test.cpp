#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Counts every contact call its object gets.
class ContactProbe : public Component,
                     public ICollisionEnter2D,
                     public ICollisionExit2D,
                     public ITriggerEnter2D,
                     public ITriggerExit2D {
public:
    int enters = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    std::string lastOtherTag;
    Collision2D lastEnter;
    std::function<void()> onEnter;

    void OnCollisionEnter2D(const Collision2D& collision) override {
        ++enters;
        lastEnter = collision;
        lastOtherTag = collision.gameObject->tag();
        if (onEnter)
            onEnter();
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D* other) override {
        ++triggerEnters;
        lastOtherTag = other->gameObject()->tag();
    }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A static box (a collider without a rigidbody).
    GameObject* Box(const std::string& tag, Vector2 position, Vector2 size, bool trigger = false) {
        GameObject* object = GameObject::Create(tag);
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        object->AddComponent<ContactProbe>();
        return object;
    }
    GameObject* Ball(Vector2 position, float radius = 0.5f) {
        GameObject* object = GameObject::Create("ball");
        object->SetTag("Ball");
        object->transform()->SetPosition(position);
        object->AddComponent<Rigidbody2D>();
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        object->AddComponent<ContactProbe>();
        return object;
    }
    static ContactProbe& Probe(GameObject* object) { return *object->GetComponent<ContactProbe>(); }
    static Rigidbody2D& Body(GameObject* object) { return *object->GetComponent<Rigidbody2D>(); }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }

    static constexpr float kFrame = 1 / 60.0f;
    World world;
};

TEST_F(PhysicsTest, ADroppedBodyComesToRestOnTheFloorWithOneEnter) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* ball = Ball({0, 5});

    Run(3);

    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    EXPECT_EQ(Probe(ball).enters, 1);
    EXPECT_EQ(Probe(ball).exits, 0);
    EXPECT_EQ(Probe(ball).lastOtherTag, "Floor");
    EXPECT_NEAR(Probe(ball).lastEnter.point.y, 0.5f, 0.05f);
    EXPECT_GT(Probe(ball).lastEnter.normal.y, 0.99f);        // from the floor towards the ball
    EXPECT_GT(Probe(ball).lastEnter.relativeVelocity.y, 5);  // the floor rushing up at it
    EXPECT_EQ(Probe(floor).enters, 1);
    EXPECT_EQ(Probe(floor).lastEnter.rigidbody, &Body(ball));
}

TEST_F(PhysicsTest, ATriggerCountsEntersAndExits) {
    GameObject* zone = Box("Zone", {0, 5}, {10, 2}, true);
    Box("Floor", {0, 0}, {10, 1});
    GameObject* passing = Ball({0, 9});

    Run(3);
    EXPECT_EQ(Probe(zone).triggerEnters, 1);
    EXPECT_EQ(Probe(zone).triggerExits, 1);
    EXPECT_EQ(Probe(passing).triggerEnters, 1);
    EXPECT_EQ(Probe(passing).enters, 1);  // the floor; a trigger is no collision

    // One that stays in the zone, then goes away without moving: switched off, then destroyed.
    Box("Shelf", {3, 4.5f}, {2, 0.2f});
    GameObject* resting = Ball({3, 6}, 0.3f);
    GameObject* another = Ball({-3, 5}, 0.3f);
    another->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Run(1);
    EXPECT_EQ(Probe(zone).triggerEnters, 3);
    EXPECT_EQ(Probe(zone).triggerExits, 1);

    resting->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Probe(zone).triggerExits, 2);  // at once, not at the next step
    Object::Destroy(another);
    world.Step(kFrame);
    EXPECT_EQ(Probe(zone).triggerExits, 3);
    EXPECT_EQ(Probe(zone).triggerEnters, 3);
}

TEST_F(PhysicsTest, ABodyThatGrowsInsideATriggerStaysInside) {
    GameObject* zone = Box("Zone", {0, 0}, {10, 10}, true);
    GameObject* ball = Ball({0, 0});
    Body(ball).SetGravityScale(0);
    Run(0.1f);
    for (float scale = 0.4f; scale <= 1.0f; scale += 0.05f) {
        ball->transform()->SetLocalScale(scale);
        world.Step(kFrame);
    }
    EXPECT_EQ(Probe(zone).triggerEnters, 1);
    EXPECT_EQ(Probe(zone).triggerExits, 0);
    // The scaled shape is what the physics sees.
    EXPECT_NE(Physics2D::OverlapPoint({0.45f, 0}), nullptr);
}

TEST_F(PhysicsTest, ABodyThatIsNotSimulatedNeitherFallsNorCollides) {
    Box("Floor", {0, 0}, {10, 1});
    GameObject* held = Ball({0, 0.6f});
    Body(held).SetSimulated(false);
    Run(0.5f);
    EXPECT_EQ(held->transform()->position().y, 0.6f);
    EXPECT_EQ(Probe(held).enters, 0);

    // Moved by hand while held, then dropped: it falls from where it was put.
    held->transform()->SetPosition({2, 4});
    Body(held).SetSimulated(true);
    Run(2);
    EXPECT_NEAR(held->transform()->position().x, 2, 0.01f);
    EXPECT_NEAR(held->transform()->position().y, 1.0f, 0.05f);
    EXPECT_EQ(Probe(held).enters, 1);
}

TEST_F(PhysicsTest, ReceiversThatDestroyBothSidesStopTheOtherSidesCall) {
    GameObject* a = Ball({0, 0});
    GameObject* b = Ball({0, 1.2f});
    Body(a).SetGravityScale(0);
    Body(b).SetVelocity({0, -5});
    Body(b).SetGravityScale(0);
    int enters = 0;
    for (GameObject* self : {a, b}) {
        Probe(self).onEnter = [a, b, &enters] {
            ++enters;
            Object::Destroy(a);
            Object::Destroy(b);
        };
    }
    Run(0.5f);
    EXPECT_EQ(enters, 1);
}

TEST_F(PhysicsTest, ARayStopsAtTheFirstColliderWithinItsReach) {
    Box("Floor", {0, 0}, {10, 1});
    Box("Roof", {0, -5}, {10, 1});

    RaycastHit2D hit = Physics2D::Raycast({1, 10}, Vector2::down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Floor");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);

    EXPECT_FALSE(Physics2D::Raycast({1, 10}, Vector2::down, 5));
    EXPECT_FALSE(Physics2D::Raycast({1, 10}, Vector2::up));
    // A ray that starts inside a collider hits it at once.
    EXPECT_EQ(Physics2D::Raycast({1, 0}, Vector2::down).distance, 0);
}

// Two countries as the map gives them: triangles under a parent named after the country.
TEST_F(PhysicsTest, APointQueryFindsTheShapeUnderThePointAndNothingElsewhere) {
    auto country = [](const std::string& name, std::vector<std::vector<Vector2>> triangles) {
        GameObject* map = GameObject::Create(name);
        GameObject* shape = GameObject::Create("collider", map->transform());
        shape->AddComponent<PolygonCollider2D>()->SetPaths(std::move(triangles));
        return shape;
    };
    country("Square", {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 2}, {0, 2}}});
    // An L, given as one concave path: cut into triangles.
    GameObject* ell = country("Ell", {{{4, 0}, {8, 0}, {8, 1}, {5, 1}, {5, 4}, {4, 4}}});
    ell->SetLayer(3);

    struct Case {
        Vector2 point;
        const char* country;  // null: nothing
    };
    for (const Case& c : {Case{{1, 1}, "Square"}, Case{{0.1f, 1.9f}, "Square"},
                          Case{{7.5f, 0.5f}, "Ell"}, Case{{4.5f, 3.5f}, "Ell"},
                          Case{{6, 3}, nullptr}, Case{{3, 1}, nullptr}, Case{{-1, -1}, nullptr}}) {
        RaycastHit2D hit = Physics2D::Raycast(c.point, Vector2::zero, 10);
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << ", " << c.point.y);
        if (!c.country) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.transform()->parent()->gameObject()->GetName(), c.country);
    }
    EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 3.5f}, ~(1 << 3)), nullptr);

    // Every collider at a point, each once though the point lies on two of a shape's triangles.
    GameObject* dot = GameObject::Create("Dot");
    dot->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    dot->transform()->SetPosition({1, 1});
    std::vector<Collider2D*> all;
    Physics2D::OverlapPointAll({1, 1}, all);
    EXPECT_THAT(all, testing::UnorderedElementsAre(
                         GameObject::Find("Square")->GetComponentInChildren<PolygonCollider2D>(),
                         dot->GetComponent<CircleCollider2D>()));
    Physics2D::OverlapPointAll({6, 3}, all);
    EXPECT_TRUE(all.empty());

    // A moved and scaled map moves its shapes with it.
    GameObject::Find("Square")->transform()->SetLocalScale(2);
    EXPECT_TRUE(Physics2D::Raycast({3.5f, 3.5f}, Vector2::zero));
}

TEST_F(PhysicsTest, ACollidersShapesFollowItsBodyAndItsPlaceOnIt) {
    GameObject* floor = Box("Floor", {0, 0}, {10, 1});
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 3});
    cart->AddComponent<Rigidbody2D>();
    GameObject* wheel = GameObject::Create("wheel", cart->transform());
    wheel->transform()->SetLocalPosition({2, -1});
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

    Run(2);
    // The wheel carries the cart down to the floor: 0.5 (floor) + 0.5 (radius) + 1 (offset).
    EXPECT_NEAR(cart->transform()->position().y, 2.0f, 0.05f);
    EXPECT_EQ(Probe(floor).enters, 1);
    EXPECT_EQ(Probe(floor).lastEnter.rigidbody, cart->GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, ARigidbodyKeepsItsSettingsWhileItHasNoBody) {
    GameObject* ball = Ball({0, 0});
    Rigidbody2D& body = Body(ball);
    body.SetSimulated(false);
    body.SetVelocity({1, 0});
    body.SetGravityScale(0);
    {
        LogCapture log;
        body.SetMass(-1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "mass of 'ball'"));
    }
    EXPECT_EQ(body.mass(), 1);
    body.SetSimulated(true);
    Run(1);
    EXPECT_NEAR(ball->transform()->position().x, 1, 0.02f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-3f);
    EXPECT_EQ(PhysicsWorld2D::Of(world).bodyCount(), 1);

    Object::Destroy(ball);
    world.Step(kFrame);
    EXPECT_EQ(PhysicsWorld2D::Of(world).bodyCount(), 0);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByPositionSweepsAndPushes) {
    GameObject* pusher = GameObject::Create("pusher");
    auto* body = pusher->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    pusher->AddComponent<BoxCollider2D>();
    GameObject* ball = Ball({2, 0});
    Body(ball).SetGravityScale(0);
    world.Step(kFrame);

    for (int step = 1; step <= 25; ++step) {
        body->MovePosition({0.1f * step, 0});
        PhysicsWorld2D::Of(world).Step(0.02f);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-3f);
    EXPECT_EQ(body->velocity(), Vector2::zero);  // the move's velocity lasts one step
    EXPECT_GT(ball->transform()->position().x, 2.9f);
    EXPECT_EQ(Probe(ball).enters, 1);
}

}  // namespace
}  // namespace engine
