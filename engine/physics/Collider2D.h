#pragma once

// Shapes for 2D physics. A collider belongs to the nearest enabled Rigidbody2D on its object or
// above it; without one it is static (it gets a static body of its own at its transform). Shapes
// follow the transform's scale; a circle takes the larger of the x and y scales.
//
// A trigger (`isTrigger`) only reports overlaps (ITriggerEnter2D / ITriggerExit2D); a solid
// collider collides and reports contacts (ICollisionEnter2D / ICollisionExit2D). Contacts need at
// least one dynamic body, as usual.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// One convex piece of a collider, in the collider's local space (offset included).
struct ShapePiece {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center;               // circle
    float radius = 0;             // circle
    std::vector<Vector2> points;  // polygon, at most 8, counter-clockwise or clockwise
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or null when it is static (as of the last step or query).
    Rigidbody2D* attachedRigidbody() const { return attachedTo_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The collider's convex pieces in local space; called when a setting or the scale changes.
    virtual void AppendPieces(std::vector<ShapePiece>& pieces) const = 0;
    // Subclasses call it when their shape's settings change.
    void ShapeChanged() { shapeDirty_ = true; }

private:
    friend class PhysicsWorld2D;

    // Where the collider sits on its body, and at what scale; a change rebuilds the shapes.
    struct Placement {
        Vector2 position;
        float rotation = 0;
        Vector2 scale;
        bool operator==(const Placement&) const = default;
    };

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    PhysicsWorld2D* physics_ = nullptr;  // set while registered
    Rigidbody2D* attachedTo_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    std::vector<b2Fixture*> fixtures_;
    Placement placement_;
    bool shapeDirty_ = true;
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AppendPieces(std::vector<ShapePiece>& pieces) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void AppendPieces(std::vector<ShapePiece>& pieces) const override;

private:
    Vector2 size_{1, 1};
};

// One or more closed paths. A convex path of up to eight points is one piece; any other simple
// path is cut into triangles. Country shapes arrive already as triangles.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> path);  // grows the path list as needed
    void SetPaths(std::vector<std::vector<Vector2>> paths);

protected:
    void AppendPieces(std::vector<ShapePiece>& pieces) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
