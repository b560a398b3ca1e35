#include "game/map/MapMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 At(Vector2 point) {
    return {point.x, point.y, 0};
}

// The most corners a physics shape takes as one piece.
constexpr std::size_t kPieceCorners = 8;

using Loop = std::vector<std::uint32_t>;  // point indices, counter-clockwise

std::int64_t Turn(const MapPoint& o, const MapPoint& a, const MapPoint& b) {
    return static_cast<std::int64_t>(a.x - o.x) * (b.y - o.y) -
           static_cast<std::int64_t>(a.y - o.y) * (b.x - o.x);
}

// Every corner turns left: no two corners coincide and no three stand in a line.
bool StrictlyConvex(const Loop& loop, const std::vector<MapPoint>& points) {
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(points[loop[i]], points[loop[(i + 1) % n]], points[loop[(i + 2) % n]]) <= 0)
            return false;
    }
    return true;
}

std::uint64_t EdgeKey(std::uint32_t from, std::uint32_t to) {
    return static_cast<std::uint64_t>(from) << 32 | to;
}

// The mesh's triangles joined across the edges they share into convex pieces of at most
// kPieceCorners corners, covering exactly what the triangles cover. Each piece is a shape of the
// physics world (a shape, its fixture and its tree node whatever its corners): a country in a
// third as many pieces takes a third of the memory. Integer points, so convexity is exact.
std::vector<Loop> ConvexPieces(const MapMesh& mesh) {
    const std::vector<MapPoint>& points = mesh.points;
    std::vector<Loop> pieces;
    pieces.reserve(mesh.triangles.size() / 3);
    std::unordered_map<std::uint64_t, std::uint32_t> owner;  // directed edge -> piece
    owner.reserve(mesh.triangles.size());
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        Loop triangle{mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
        if (triangle[0] >= points.size() || triangle[1] >= points.size() ||
            triangle[2] >= points.size())
            continue;
        if (Turn(points[triangle[0]], points[triangle[1]], points[triangle[2]]) < 0)
            std::swap(triangle[1], triangle[2]);
        const auto index = static_cast<std::uint32_t>(pieces.size());
        if (StrictlyConvex(triangle, points)) {  // a flat one is left as it is
            for (std::size_t k = 0; k < 3; ++k)
                owner[EdgeKey(triangle[k], triangle[(k + 1) % 3])] = index;
        }
        pieces.push_back(std::move(triangle));
    }
    for (std::uint32_t p = 0; p < pieces.size(); ++p) {
        for (bool joined = true; joined && pieces[p].size() >= 3;) {
            joined = false;
            Loop& piece = pieces[p];
            const std::size_t m = piece.size();
            for (std::size_t i = 0; i < m && !joined; ++i) {
                const std::uint32_t a = piece[i], b = piece[(i + 1) % m];
                const auto across = owner.find(EdgeKey(b, a));
                if (across == owner.end() || across->second == p)
                    continue;
                const std::uint32_t q = across->second;
                Loop& other = pieces[q];
                const std::size_t n = other.size();
                if (m + n - 2 > kPieceCorners)
                    continue;
                // Where the other piece runs from b to a.
                std::size_t at = 0;
                while (at < n && !(other[at] == a && other[(at + n - 1) % n] == b)) ++at;
                if (at == n)
                    continue;
                // This piece from b round to a, then the other's corners from after a to before b.
                Loop both;
                both.reserve(m + n - 2);
                for (std::size_t k = 0; k < m; ++k) both.push_back(piece[(i + 1 + k) % m]);
                for (std::size_t k = 1; k + 1 < n; ++k) both.push_back(other[(at + k) % n]);
                if (!StrictlyConvex(both, points))
                    continue;
                owner.erase(EdgeKey(a, b));
                owner.erase(EdgeKey(b, a));
                for (std::size_t k = 0; k < n; ++k) {
                    const auto edge = owner.find(EdgeKey(other[k], other[(k + 1) % n]));
                    if (edge != owner.end() && edge->second == q)
                        edge->second = p;
                }
                other.clear();
                piece = std::move(both);
                joined = true;
            }
        }
    }
    std::erase_if(pieces, [](const Loop& piece) { return piece.empty(); });
    return pieces;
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
    for (const Loop& piece : ConvexPieces(mesh)) {
        std::vector<Vector2>& path = paths.emplace_back();
        path.reserve(piece.size());
        for (std::uint32_t index : piece)
            path.push_back(scale.ToWorld(mesh.points[index]) - origin);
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

namespace {

// Calls `edge(a, b)` for every edge of the meshes' rings that has a length, in world units.
template <class Edge>
void ForEachEdge(const std::vector<const MapMesh*>& meshes, MapScale scale, Edge&& edge) {
    for (const MapMesh* mesh : meshes) {
        std::size_t first = 0;
        for (const std::uint32_t size : mesh->ringSizes) {
            for (std::uint32_t i = 0; i < size; ++i) {
                const Vector2 a = scale.ToWorld(mesh->points[first + i]);
                const Vector2 b = scale.ToWorld(mesh->points[first + (i + 1) % size]);
                if ((b - a).magnitude() > 0)
                    edge(a, b);
            }
            first += size;
        }
    }
}

}  // namespace

std::vector<engine::MeshPtr> OutlineMeshes(const std::vector<const MapMesh*>& meshes, float width,
                                           MapScale scale, const TileGrid& grid) {
    std::vector<engine::MeshPtr> tiles(static_cast<std::size_t>(grid.count()));
    for (engine::MeshPtr& tile : tiles) tile = std::make_shared<engine::Mesh>();
    // Each tile's edges counted first, so that its mesh is made at its size: grown edge by edge
    // it would keep up to twice that for as long as the zoom lasts.
    std::vector<std::size_t> edges(tiles.size());
    ForEachEdge(meshes, scale, [&](Vector2 a, Vector2 b) { ++edges[grid.TileOf((a + b) * 0.5f)]; });
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        tiles[t]->vertices.reserve(edges[t] * 4);
        tiles[t]->triangles.reserve(edges[t] * 6);
    }
    const float half = width / 2;
    ForEachEdge(meshes, scale, [&](Vector2 a, Vector2 b) {
        const Vector2 along = b - a;
        engine::Mesh& tile = *tiles[grid.TileOf((a + b) * 0.5f)];
        const Vector2 side = Vector2{-along.y, along.x} * (half / along.magnitude());
        const int base = static_cast<int>(tile.vertices.size());
        for (const Vector2 corner : {a - side, a + side, b + side, b - side}) {
            tile.vertices.push_back(At(corner));
        }
        tile.triangles.insert(tile.triangles.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    return tiles;
}

}  // namespace game
