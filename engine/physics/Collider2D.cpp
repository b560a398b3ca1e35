/*
 * Turns collider settings into convex pieces for the physics world and keeps enabled colliders
 * registered with it. Setters for shape, offset, friction and bounciness store the value and raise
 * the dirty flag; the world sees the flag at its next sync and calls AppendPieces, so several
 * changes in a row cost one rebuild. SetTrigger and leaving the world act at once instead, because
 * they end contacts. Polygon paths that are not convex or have too many points are cut into
 * triangles.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

constexpr size_t kMostPolygonPoints = 8;  // Box2D's limit

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, negative
// for a clockwise one, zero when the points lie on a line. For (0,0), (1,0), (0,1) it is 1 * 1 - 0
// * 0 = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool IsConvex(const std::vector<Vector2>& path) {
    float sign = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const float turn = Cross(path[i], path[(i + 1) % path.size()], path[(i + 2) % path.size()]);
        // Points along a straight edge do not turn, so they neither set the sign nor break it.
        if (turn == 0)
            continue;
        if (sign != 0 && (turn > 0) != (sign > 0))
            return false;
        sign = turn;
    }
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon into triangles (counter-clockwise).
void AppendTriangles(std::vector<Vector2> path, std::vector<ShapePiece>& pieces) {
    // The ear test below takes a positive turn for a convex corner, which holds only in
    // counter-clockwise order.
    if (SignedArea(path) < 0)
        std::ranges::reverse(path);
    std::vector<size_t> left(path.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = i;
    // Counts corners refused in a row. When it reaches the number of vertices left, a whole round
    // found no ear, and the loop must give up or it would never end.
    size_t misses = 0;
    for (size_t at = 0; left.size() > 3 && misses < left.size();) {
        const size_t n = left.size();
        const Vector2 a = path[left[(at + n - 1) % n]], b = path[left[at % n]],
                      c = path[left[(at + 1) % n]];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const Vector2 p = path[left[k]];
            if (p != a && p != b && p != c && InTriangle(p, a, b, c))
                ear = false;
        }
        if (ear) {
            pieces.push_back({ShapePiece::Kind::Polygon, {}, 0, {a, b, c}});
            // `at` now names the vertex after the removed one; the modulo below brings it back to
            // 0 when the last was cut.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at % n));
            misses = 0;
        } else {
            ++at;
            ++misses;
        }
        at %= left.size();
    }
    if (left.size() == 3)
        pieces.push_back(
            {ShapePiece::Kind::Polygon, {}, 0, {path[left[0]], path[left[1]], path[left[2]]}});
    else
        Log::Warn("physics: a collider path crosses itself; part of it is left out");
}

}  // namespace

Collider2D::~Collider2D() {
    // Passing false keeps receivers from being called in the middle of destruction; the exits stay
    // queued for a later Deliver.
    if (physics_)
        physics_->Remove(*this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Current()->Add(*this);
}

void Collider2D::OnDisable() {
    if (physics_)
        physics_->Remove(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    // A contact that changes kind ends as the old kind and begins again as the new one.
    if (physics_) {
        // Needed because reshaping in place leaves a fixture's sensor flag as it was; after the
        // drop, the next sync makes new fixtures with the new flag.
        physics_->DropShapes(*this);
        physics_->Deliver();
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendPieces(std::vector<ShapePiece>& pieces) const {
    pieces.push_back({ShapePiece::Kind::Circle, offset(), radius_, {}});
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AppendPieces(std::vector<ShapePiece>& pieces) const {
    const Vector2 h = size_ / 2, o = offset();
    pieces.push_back({ShapePiece::Kind::Polygon,
                      {},
                      0,
                      {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                       o + Vector2{-h.x, h.y}}});
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> none;
    if (index < 0 || index >= pathCount()) {
        Log::Error("physics: '{}' has no path {}", GetName(), index);
        return none;
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> path) {
    if (index < 0) {
        Log::Error("physics: no path {} on '{}'", index, GetName());
        return;
    }
    // Setting path 3 when there is one path makes four; paths 1 and 2 stay empty, and AppendPieces
    // skips them.
    if (index >= pathCount())
        paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(path);
    ShapeChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

void PolygonCollider2D::AppendPieces(std::vector<ShapePiece>& pieces) const {
    for (const std::vector<Vector2>& path : paths_) {
        std::vector<Vector2> moved;
        moved.reserve(path.size());
        for (Vector2 p : path) moved.push_back(p + offset());
        if (moved.size() < 3)
            continue;
        if (moved.size() <= kMostPolygonPoints && IsConvex(moved))
            pieces.push_back({ShapePiece::Kind::Polygon, {}, 0, std::move(moved)});
        else
            AppendTriangles(std::move(moved), pieces);
    }
}

}  // namespace engine
