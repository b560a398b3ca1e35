#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine::ui {
namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The point where a ray from `from` (inside the unit square or on its edge) leaves it.
Vector2 ExitPoint(Vector2 from, float degrees) {
    Vector2 dir{std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
    float t = Mathf::Infinity;
    if (dir.x > 1e-6f)
        t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < -1e-6f)
        t = std::min(t, -from.x / dir.x);
    if (dir.y > 1e-6f)
        t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < -1e-6f)
        t = std::min(t, -from.y / dir.y);
    return {Mathf::Clamp01(from.x + dir.x * t), Mathf::Clamp01(from.y + dir.y * t)};
}

// The sector of the unit square seen from `centre` between two angles (degrees, either order of
// sweep), as a fan: the centre, where the first edge leaves the square, the corners passed,
// where the second edge leaves.
void Sector(Vector2 centre, float start, float sweep, Polygon& fan) {
    fan.assign({centre, ExitPoint(centre, start)});
    const Vector2 corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Passed {
        float along;  // degrees from start in the direction of the sweep
        Vector2 point;
    };
    Passed passed[4];
    int count = 0;
    for (Vector2 corner : corners) {
        Vector2 d = corner - centre;
        if (d.sqrMagnitude() < 1e-12f)
            continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = Mathf::Repeat((angle - start) * Mathf::Sign(sweep), 360);
        if (!(along > 0 && along < std::abs(sweep)))
            continue;
        // At most four: kept in order as they come.
        int at = count++;
        for (; at > 0 && passed[at - 1].along > along; --at) passed[at] = passed[at - 1];
        passed[at] = {along, corner};
    }
    for (int i = 0; i < count; ++i) fan.push_back(passed[i].point);
    fan.push_back(ExitPoint(centre, start + sweep));
}

struct Pivot {
    Vector2 centre;
    float low;  // the sweep covers low..low + range degrees
    float range;
};

Pivot RadialPivot(FillMethod method, int origin) {
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr Pivot kCorners[] = {
                {{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
            return kCorners[origin & 3];
        }
        case FillMethod::Radial180: {
            static constexpr Pivot kEdges[] = {{{0.5f, 0}, 0, 180},
                                               {{0, 0.5f}, -90, 180},
                                               {{0.5f, 1}, 180, 180},
                                               {{1, 0.5f}, 90, 180}};
            return kEdges[origin & 3];
        }
        default: {
            static constexpr float kStart[] = {-90, 0, 90, 180};
            return {{0.5f, 0.5f}, kStart[origin & 3], 360};
        }
    }
}

}  // namespace

Quad Quad::Of(const RectTransform& rect) {
    Vector3 world[4];
    rect.GetWorldCorners(world);
    return Quad{{world[0].xy(), world[1].xy(), world[2].xy(), world[3].xy()}};
}

Vector2 Quad::At(Vector2 uv) const {
    return corners[0] + (corners[3] - corners[0]) * uv.x + (corners[1] - corners[0]) * uv.y;
}

bool Quad::ToLocal(Vector2 point, Vector2& uv) const {
    Vector2 across = corners[3] - corners[0];
    Vector2 up = corners[1] - corners[0];
    float det = Cross(across, up);
    if (std::abs(det) < 1e-9f)
        return false;
    Vector2 d = point - corners[0];
    uv = {Cross(d, up) / det, Cross(across, d) / det};
    return true;
}

Quad Quad::Part(const Rect& part) const {
    return Quad{{At({part.xMin(), part.yMin()}), At({part.xMin(), part.yMax()}),
                 At({part.xMax(), part.yMax()}), At({part.xMax(), part.yMin()})}};
}

Rect Quad::Bounds() const {
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool Quad::IsAxisAligned() const {
    constexpr float kEpsilon = 1e-3f;
    Vector2 across = corners[3] - corners[0];
    Vector2 up = corners[1] - corners[0];
    return std::abs(across.y) < kEpsilon && std::abs(up.x) < kEpsilon;
}

void ClipPolygon(std::span<const Vector2> polygon, const Rect& clip, Polygon& out) {
    // Main thread only, like all drawing: the scratch half of each pass is shared.
    static Polygon next;
    Polygon& current = out;
    current.assign(polygon.begin(), polygon.end());
    // Each edge of the clip rectangle as "inside" test and the crossing point with it.
    auto clipEdge = [&](auto inside, auto cross) {
        next.clear();
        for (std::size_t i = 0; i < current.size(); ++i) {
            Vector2 a = current[i];
            Vector2 b = current[(i + 1) % current.size()];
            bool aIn = inside(a);
            bool bIn = inside(b);
            if (aIn)
                next.push_back(a);
            if (aIn != bIn)
                next.push_back(cross(a, b));
        }
        std::swap(current, next);
    };
    auto atX = [](float x) {
        return [x](Vector2 a, Vector2 b) {
            float t = (x - a.x) / (b.x - a.x);
            return Vector2{x, a.y + (b.y - a.y) * t};
        };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) {
            float t = (y - a.y) / (b.y - a.y);
            return Vector2{a.x + (b.x - a.x) * t, y};
        };
    };
    clipEdge([&](Vector2 p) { return p.x >= clip.xMin(); }, atX(clip.xMin()));
    clipEdge([&](Vector2 p) { return p.x <= clip.xMax(); }, atX(clip.xMax()));
    clipEdge([&](Vector2 p) { return p.y >= clip.yMin(); }, atY(clip.yMin()));
    clipEdge([&](Vector2 p) { return p.y <= clip.yMax(); }, atY(clip.yMax()));
    if (current.size() < 3)
        current.clear();
}

bool FanContains(std::span<const Vector2> fan, Vector2 point) {
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
        if (std::abs(Cross(b - a, c - a)) < 1e-12f)
            continue;  // a sliver covers nothing
        float d1 = Cross(b - a, point - a);
        float d2 = Cross(c - b, point - b);
        float d3 = Cross(a - c, point - c);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
        bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos))
            return true;
    }
    return false;
}

void FillShape(const FillSettings& fill, Polygon& out) {
    float amount = Mathf::Clamp01(fill.amount);
    out.clear();
    if (amount <= 0)
        return;
    switch (fill.method) {
        case FillMethod::Horizontal: {
            float lo = fill.origin == 1 ? 1 - amount : 0;
            out.assign({{lo, 0}, {lo, 1}, {lo + amount, 1}, {lo + amount, 0}});
            return;
        }
        case FillMethod::Vertical: {
            float lo = fill.origin == 1 ? 1 - amount : 0;
            out.assign({{0, lo}, {0, lo + amount}, {1, lo + amount}, {1, lo}});
            return;
        }
        default:
            break;
    }
    Pivot pivot = RadialPivot(fill.method, fill.origin);
    float sweep = pivot.range * amount;
    if (fill.method == FillMethod::Radial360) {
        Sector(pivot.centre, pivot.low, fill.clockwise ? -sweep : sweep, out);
        return;
    }
    // A turn about an edge or a corner covers low..low + range: clockwise from its far end.
    if (fill.clockwise) {
        Sector(pivot.centre, pivot.low + pivot.range, -sweep, out);
    } else {
        Sector(pivot.centre, pivot.low, sweep, out);
    }
}

}  // namespace engine::ui
