#pragma once
// Turns the map's shapes (MapShapes.h) into what the engine draws and collides with. World units
// are degrees: one map unit is 1 / unitsPerDegree of a world unit, so the whole map spans about
// 360 x 180 units and the camera's orthographic size of 1 to 120 runs from a city to a continent.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/map/MapShapes.h"

namespace game {

struct MapScale {
    float unitsPerDegree = 100;
    engine::Vector2 ToWorld(MapPoint point) const {
        return {static_cast<float>(point.x) / unitsPerDegree,
                static_cast<float>(point.y) / unitsPerDegree};
    }
};

// The mesh's triangles in world units about `origin` (where its object stands), with uvs that lay
// a picture over `uvBounds` (a flag over its country's bounding box).
engine::MeshPtr FillMesh(const MapMesh& mesh, const MapBounds& uvBounds, MapScale scale,
                         engine::Vector2 origin);

// The triangles as collider paths, in world units about `origin`: joined where they share an edge
// into convex paths of up to eight corners, which cover the same ground in fewer pieces.
std::vector<std::vector<engine::Vector2>> ColliderPaths(const MapMesh& mesh, MapScale scale,
                                                        engine::Vector2 origin);

// A grid of equal tiles over an area of the world, numbered row by row from the bottom-left.
struct TileGrid {
    engine::Rect area;
    int columns = 1;
    int rows = 1;

    int count() const { return columns * rows; }
    // The tile a point lies in; a point outside the area counts to the nearest tile.
    int TileOf(engine::Vector2 point) const;
};

// Every ring of the meshes as a band `width` world units wide, centred on the ring: the borders,
// cut into one mesh per tile of `grid` (each piece goes to the tile its middle lies in), so that
// drawing a part of the world visits only the borders near it. A tile without borders has an
// empty mesh.
std::vector<engine::MeshPtr> OutlineMeshes(const std::vector<const MapMesh*>& meshes, float width,
                                           MapScale scale, const TileGrid& grid);

}  // namespace game
