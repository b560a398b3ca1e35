/*
 * Turns map shapes, given as points, triangles and rings, into world-space geometry: FillMesh
 * makes the textured surface, ColliderPaths the collider outlines, and OutlineMeshes the border
 * bands, sorted into tiles by TileGrid::TileOf. Points go through scale.ToWorld in each case.
 * Fills and colliders are relative to an origin, so both need the same one to line up, while
 * borders stay in plain world coordinates.
 */
#include "game/map/MapMeshes.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 At(Vector2 point) {
    return {point.x, point.y, 0};
}

}  // namespace

engine::MeshPtr FillMesh(const MapMesh& mesh, const MapBounds& uvBounds, MapScale scale,
                         Vector2 origin) {
    auto result = std::make_shared<engine::Mesh>();
    // At least 1, so that bounds with no extent do not divide by zero. With x bounds 100 to 300, a
    // point at 150 gets u = 50 / 200 = 0.25.
    const float width = static_cast<float>(std::max(1, uvBounds.max.x - uvBounds.min.x));
    const float height = static_cast<float>(std::max(1, uvBounds.max.y - uvBounds.min.y));
    result->vertices.reserve(mesh.points.size());
    result->uv.reserve(mesh.points.size());
    for (const MapPoint& point : mesh.points) {
        result->vertices.push_back(At(scale.ToWorld(point) - origin));
        // Kept on the picture: a part may reach a little past the bounds it was given.
        result->uv.push_back(
            {engine::Mathf::Clamp01(static_cast<float>(point.x - uvBounds.min.x) / width),
             engine::Mathf::Clamp01(static_cast<float>(point.y - uvBounds.min.y) / height)});
    }
    // The indices can be copied unchanged because the vertices keep the order of mesh.points.
    result->triangles.assign(mesh.triangles.begin(), mesh.triangles.end());
    return result;
}

std::vector<std::vector<Vector2>> ColliderPaths(const MapMesh& mesh, MapScale scale,
                                                Vector2 origin) {
    std::vector<std::vector<Vector2>> paths;
    paths.reserve(mesh.triangles.size() / 3);
    // One path per triangle, so the collider covers the same ground as the fill. An incomplete
    // last triple is left out: 7 indices give 2 paths.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        paths.push_back({scale.ToWorld(mesh.points[mesh.triangles[i]]) - origin,
                         scale.ToWorld(mesh.points[mesh.triangles[i + 1]]) - origin,
                         scale.ToWorld(mesh.points[mesh.triangles[i + 2]]) - origin});
    }
    return paths;
}

int TileGrid::TileOf(Vector2 point) const {
    auto index = [](float at, float from, float length, int count) {
        const int i =
            static_cast<int>(std::floor((at - from) / length * static_cast<float>(count)));
        // Points on the far edge or outside the area go to the nearest tile: with 4 columns over 0
        // to 100, 60 gives column 2, and 100 gives 4, clamped to 3.
        return std::clamp(i, 0, count - 1);
    };
    // Tiles are numbered row by row: column 2 of row 1 in a grid 4 wide is tile 6.
    return index(point.x, area.xMin(), area.width, columns) +
           index(point.y, area.yMin(), area.height, rows) * columns;
}

std::vector<engine::MeshPtr> OutlineMeshes(const std::vector<const MapMesh*>& meshes, float width,
                                           MapScale scale, const TileGrid& grid) {
    std::vector<engine::MeshPtr> tiles(static_cast<std::size_t>(grid.count()));
    // Each tile gets a mesh, even if no segment falls into it, so the result always matches the
    // grid's numbering.
    for (engine::MeshPtr& tile : tiles) tile = std::make_shared<engine::Mesh>();
    const float half = width / 2;
    for (const MapMesh* mesh : meshes) {
        std::size_t first = 0;
        for (const std::uint32_t size : mesh->ringSizes) {
            for (std::uint32_t i = 0; i < size; ++i) {
                const Vector2 a = scale.ToWorld(mesh->points[first + i]);
                // The modulo joins the last point of a ring to its first, closing the outline.
                const Vector2 b = scale.ToWorld(mesh->points[first + (i + 1) % size]);
                const Vector2 along = b - a;
                const float length = along.magnitude();
                // Repeated points have no direction, and the division by length below would fail.
                if (length <= 0)
                    continue;
                // The whole segment goes to the tile of its midpoint, so a band may reach past its
                // tile's edge.
                engine::Mesh& tile = *tiles[grid.TileOf((a + b) * 0.5f)];
                // Perpendicular to the segment and half the width long: along (3, 4) with width 2
                // gives (-0.8, 0.6).
                const Vector2 side = Vector2{-along.y, along.x} * (half / length);
                // Taken before the corners are added, so the indices point at this segment's own
                // four vertices within the tile.
                const int base = static_cast<int>(tile.vertices.size());
                for (const Vector2 corner : {a - side, a + side, b + side, b - side}) {
                    tile.vertices.push_back(At(corner));
                }
                tile.triangles.insert(tile.triangles.end(),
                                      {base, base + 1, base + 2, base, base + 2, base + 3});
            }
            // Rings lie one after another in points: sizes 4 and 3 start at 0 and 4.
            first += size;
        }
    }
    return tiles;
}

}  // namespace game
